/*
 * Writes small archives, changes their bytes where a damaged or oversized one is needed, and
 * unpacks them into a temporary folder to see which files arrive and what is reported. The
 * expected message boxes have to exist before the call to Unpack. Installing without
 * administrator's rights is checked by the command noted by PlainUser.
 */
#include "Base/File.h"
#include "Base/Zip.h"
#include "PlainUser.h"
#include "Shell/PluginPackage.h"
#include "Support/MessageBoxes.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace ovra::test {
namespace {

using namespace std::string_literals;

class PluginPackage : public testing::Test
{
protected:
    // Unpacks one level below m_target, so a member that climbs out of Plugins by one folder would
    // still show up in Written.
    void Unpack() const { UnpackPluginPackage(m_package, (m_target / L"Plugins").wstring() + L'\\', nullptr); }

    std::set<std::wstring> Written() const
    {
        std::set<std::wstring> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator{m_target.Path()})
            names.insert(entry.path().lexically_relative(m_target.Path()));
        return names;
    }

    TempFolder m_source;
    TempFolder m_target;
    const std::wstring m_package = m_source / L"Эхо 音.opf";
    const ByteView m_code = AsBytes("code");
};

TEST_F(PluginPackage, OnlyFilesWithPlainNamesAreListedAndWritten)
{
    std::vector<ZipContent> members = {{L"a.dll", m_code}, {L"Data/b.txt", m_code}, {L"Empty/"}, {L"nothing.txt"}};
    // Each name could lead somewhere other than a plain file below the target: up, to the root, to
    // a full path, into a stream of a.dll or to the NUL device. Windows drops the blank after the
    // dots in ".. ", and 300 letters are more than a file name may have.
    for (const std::wstring& name :
         {L"..\\up.dll"s, L"Data/../../up.dll"s, L".. /up.dll"s, L"/root.dll"s, (m_target / L"whole.dll").wstring(),
          L"a.dll:stream"s, L"Data/NUL.txt"s, std::wstring(300, L'x')})
        members.push_back({name, m_code});
    ASSERT_TRUE(WriteZip(m_package, members));

    EXPECT_EQ(ListPluginPackage(m_package), (std::vector<std::wstring>{L"a.dll", L"Data/b.txt"}));
    Unpack();
    EXPECT_EQ(Written(), (std::set<std::wstring>{L"Plugins", L"Plugins\\a.dll", L"Plugins\\Data",
                                                 L"Plugins\\Data\\b.txt", L"Plugins\\Empty"}));
}

TEST_F(PluginPackage, ADamagedMemberOrALockedFileIsReportedAndTheOldFileKept)
{
    ASSERT_TRUE(WriteZip(m_package, {{L"damaged.dll", m_code}, {L"locked.dll", m_code}, {L"good.dll", m_code}}));
    std::string archive = ReadBytes(m_package);
    constexpr std::size_t kChecksum = 14;
    // The checksum is held twice, at 14 in the member's own header and at 16 in the central
    // directory. The same bit is flipped in both, so they agree with each other but not with the
    // contents.
    archive[kChecksum] ^= 1;
    archive[archive.find("PK\1\2") + kChecksum + 2] ^= 1;
    WriteBytes(m_package, archive);

    const auto damaged = m_target.Write(L"Plugins/damaged.dll", "old");
    const auto locked = m_target.Write(L"Plugins/locked.dll", "old");
    // Sharing for reading alone keeps others from writing to or deleting the file while this
    // handle is open. good.dll is still written after both failures.
    const UniqueHandle lock{CreateFileW(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, {})};
    const ExpectedMessageBox inUse{L"locked.dll'.\nFile may be in use."};
    const ExpectedMessageBox broken{L"is damaged"};
    Unpack();
    EXPECT_EQ(ReadBytes(damaged) + ReadBytes(locked), "oldold");
    EXPECT_EQ(ReadBytes(m_target / L"Plugins/good.dll"), "code");
}

// Every file is held in memory before any is written, so a package whose files would hold too much together is turned
// away before any is read, though each of them alone is small enough.
TEST_F(PluginPackage, OneWhoseFilesHoldTooMuchTogetherIsReportedAndNothingWritten)
{
    ASSERT_TRUE(WriteZip(m_package, {{L"first.dll", m_code}, {L"second.dll", m_code}, {L"small.dll", m_code}}));
    std::string archive = ReadBytes(m_package);
    const auto claim = [&](std::string_view header, std::size_t sizeAt) {
        std::size_t at = 0;
        for (int member = 0; member < 2; ++member)
        {
            at = archive.find(header, at + 1);
            // One such size is within the limit, but two of them exceed it. The number alone is
            // changed, and the contents stay four bytes long.
            const std::uint32_t size = kMaxPluginPackageSize / 2 + 1;
            std::memcpy(&archive[at + sizeAt], &size, sizeof size);
        }
    };
    claim("PK\3\4", 22);
    claim("PK\1\2", 24);
    WriteBytes(m_package, archive);

    const ExpectedMessageBox tooLarge{L"is too large"};
    Unpack();
    // Not even the Plugins folder may have been made.
    EXPECT_TRUE(Written().empty());
}

TEST_F(PluginPackage, APlainUserHasItInstalledByItsFullPath)
{
    const PlainUser user;
    // A relative name would depend on the current folder of the elevated program, so the command
    // must hold the full path. The file itself need not exist here.
    InstallPluginFile(L"my echo.opf", nullptr);
    EXPECT_EQ(user.commands, std::vector{ProgramFile() + L" /InstPlugin=" + FullPathOf(L"my echo.opf")});
}

} // namespace
} // namespace ovra::test
