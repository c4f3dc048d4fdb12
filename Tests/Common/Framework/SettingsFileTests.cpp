#include "Base/Handles.h"
#include "Framework/Settings/SettingsDocument.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

constexpr std::string_view kStored = "<A B=\"precious\" />";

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
    lock.reset();
    EXPECT_EQ(ReadBytes(path), kStored);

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
    lock.reset();
    EXPECT_FALSE(document.Save(path));
    EXPECT_EQ(ReadBytes(path), kStored);

    EXPECT_FALSE(document.Load(folder / L"New.dat"));
    EXPECT_TRUE(document.Save(folder / L"New.dat"));
}

} // namespace
} // namespace ovra::test
