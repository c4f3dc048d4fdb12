/*
 * Runs SettingsDocument against real files in a temporary folder: loading, saving, and what
 * becomes of a file that is locked, missing, damaged, oversized or in another encoding. The
 * document remembers how its last load went, and a later save depends on that: after a failed read
 * it refuses, after a damaged one it first puts a copy aside. The tests therefore load and save in
 * a fixed order and compare the bytes on disk as well as the values in memory.
 */
#include "Base/Encoding.h"
#include "Base/Handles.h"
#include "Framework/Settings/SettingsDocument.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

constexpr std::string_view kStored = "<A B=\"precious\" />";

// Share mode 0 keeps others from opening the file while the handle lives. OPEN_EXISTING means that
// the file must be there already.
UniqueHandle Lock(const std::wstring& path)
{
    return UniqueHandle{CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
}

TEST(SettingsFile, SurvivesAFailedSave)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"Settings.dat", kStored);
    SettingsDocument document;
    ASSERT_TRUE(document.Load(path));
    document.SetValue(L"A.B", L"changed");

    UniqueHandle lock = Lock(path);
    EXPECT_FALSE(document.Save(path));
    // The lock has to go before the file is read back, since it shuts out this test's own reads
    // too.
    lock.reset();
    EXPECT_EQ(ReadBytes(path), kStored);

    // The failed save has not cost the document its change, so a second attempt can still store
    // it.
    ASSERT_TRUE(document.Save(path));
    ASSERT_TRUE(document.Load(path));
    EXPECT_EQ(document.GetValue(L"A.B"), L"changed");
}

TEST(SettingsFile, OneThatCouldNotBeReadIsNotSavedOverButAMissingOneIsCreated)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"Settings.dat", kStored);
    SettingsDocument document;

    UniqueHandle lock = Lock(path);
    EXPECT_FALSE(document.Load(path));
    EXPECT_TRUE(document.CouldNotRead());
    lock.reset();
    // The file is free again here, so it is the remembered failure that makes the save refuse.
    EXPECT_FALSE(document.Save(path));
    EXPECT_EQ(ReadBytes(path), kStored);

    // Loading a missing file fails as well, but it does not count as unreadable. That difference
    // is what lets the next save create it.
    EXPECT_FALSE(document.Load(folder / L"New.dat"));
    EXPECT_FALSE(document.CouldNotRead());
    EXPECT_TRUE(document.Save(folder / L"New.dat"));
}

// Far larger than any that the program writes, its tree would take gigabytes, and saved back it would only grow: it is
// taken as damaged, so that it is kept aside once and then replaced, and saving goes on.
TEST(SettingsFile, OneFarLargerThanAnyWrittenIsKeptAsideAndReplaced)
{
    const TempFolder folder;
    std::string huge;
    // Three million elements of four bytes make about 12 MB.
    for (int i = 0; i < 3'000'000; ++i)
        huge += "<a/>";
    const std::wstring large = folder.Write(L"Settings.dat", huge);
    SettingsDocument document;
    EXPECT_FALSE(document.Load(large));
    EXPECT_FALSE(document.CouldNotRead());
    EXPECT_TRUE(document.ReadWithDamage());

    document.SetValue(L"A.B", L"new");
    ASSERT_TRUE(document.Save(large));
    EXPECT_EQ(ReadBytes(folder / L"Settings.damaged.dat"), huge);
    ASSERT_TRUE(document.Load(large));
    EXPECT_EQ(document.GetValue(L"A.B"), L"new");
}

// As editors and converters leave it: UTF-8 without its mark, UTF-16 after a UTF-8 mark, UTF-16 of few NULs.
TEST(SettingsFile, IsReadInTheEncodingThatItsTextShows)
{
    const std::wstring value = L"M\u00FCsic \u0416\u0430\u043D\u0440 \u97F3\u697D";
    const std::string utf8 = "<Ovra Genre=\"" + WideToUtf8(value) + "\" />\r\n";
    std::string utf16;
    // Each unit is split into its low and then its high byte, which gives little-endian text.
    for (const wchar_t unit : Utf8ToWide(utf8))
        utf16 += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    const std::pair<const char*, std::string> cases[] = {
        {"UTF-8 without its mark", utf8},
        {"UTF-16 after a UTF-8 mark", std::string{kUtf8Mark} + "\xFF\xFE" + utf16},
        {"UTF-16 without a mark", utf16},
    };
    const TempFolder folder;
    for (const auto& [name, contents] : cases)
    {
        SettingsDocument document;
        ASSERT_TRUE(document.Load(folder.Write(L"Settings.dat", contents)));
        EXPECT_EQ(document.GetValue(L"Ovra.Genre"), value) << name;
    }
}

TEST(SettingsFile, OneReadWithDamageIsKeptOnceBeforeItIsFirstReplaced)
{
    const TempFolder folder;
    // The text ends inside the value of C, so B can be read but C cannot.
    const std::wstring damaged = folder.Write(L"Settings.dat", "<A B=\"kept\" C=\"cut");
    const std::wstring whole = folder.Write(L"Whole.dat", kStored);
    SettingsDocument document;
    ASSERT_TRUE(document.Load(whole));
    EXPECT_FALSE(document.ReadWithDamage());
    ASSERT_TRUE(document.Save(whole));

    ASSERT_TRUE(document.Load(damaged));
    EXPECT_TRUE(document.ReadWithDamage());
    EXPECT_EQ(document.GetValue(L"A.B"), L"kept");
    // Two saves after one damaged load: the second must not make another copy, which would be
    // called "Settings.damaged-2.dat".
    for (const wchar_t* value : {L"first", L"second"})
    {
        document.SetValue(L"A.B", value);
        ASSERT_TRUE(document.Save(damaged));
    }
    EXPECT_EQ(ReadBytes(folder / L"Settings.damaged.dat"), "<A B=\"kept\" C=\"cut");
    EXPECT_FALSE(std::filesystem::exists(folder / L"Settings.damaged-2.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder / L"Whole.damaged.dat"));
    ASSERT_TRUE(document.Load(damaged));
    EXPECT_FALSE(document.ReadWithDamage());
    EXPECT_EQ(document.GetValue(L"A.B"), L"second");

    // Once every name for a copy is taken the oldest copy gives way, here the only one that is a file.
    WriteBytes(folder / L"Settings.dat", "<A B=\"again\"");
    ASSERT_TRUE(document.Load(damaged));
    // Folders take the numbers 2 to 99, and the copy made above holds the name without a number.
    for (int number = 2; number <= 99; ++number)
        std::filesystem::create_directory(folder / (L"Settings.damaged-" + std::to_wstring(number) + L".dat"));
    EXPECT_TRUE(document.Save(damaged));
    EXPECT_EQ(ReadBytes(folder / L"Settings.damaged.dat"), "<A B=\"again\"");

    // Without its copy the damaged file is not replaced.
    std::filesystem::remove(folder / L"Settings.damaged.dat");
    // A folder under the copy's name cannot give way as a file would, so no copy can be made.
    std::filesystem::create_directory(folder / L"Settings.damaged.dat");
    WriteBytes(folder / L"Settings.dat", "<A B=\"once more\"");
    ASSERT_TRUE(document.Load(damaged));
    EXPECT_FALSE(document.Save(damaged));
    EXPECT_EQ(ReadBytes(damaged), "<A B=\"once more\"");
}

} // namespace
} // namespace ovra::test
