#include "Base/File.h"
#include "Base/FolderWalk.h"
#include "Base/Handles.h"
#include "Base/Zip.h"
#include "Support/HostTools.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

TEST(File, AReplacedFileKeepsItsAttributesAndLeavesNoSibling)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"\u0416.dat", "old");
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);

    ASSERT_TRUE(ReplaceFileContents(path, AsBytes("new")));
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(ListFolder(folder / L"*").size(), 1u);
}

TEST(File, AFailedReplacementLeavesTheOldFileAlone)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"a.dat", "old");
    {
        const UniqueHandle inUse{CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
        EXPECT_FALSE(ReplaceFileContents(path, AsBytes("new")));
    }
    EXPECT_FALSE(ReplaceWithCopy(path, folder / L"missing.dat"));
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(ReplaceFileContents(path, AsBytes("new")));
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(ListFolder(folder / L"*").size(), 1u);
}

TEST(File, ADamagedFileIsKeptOnceBesideItWithoutOverwritingAnEarlierCopy)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"Settings.dat", "first");
    ASSERT_TRUE(KeepDamagedCopy(path));
    ASSERT_TRUE(ReplaceFileContents(path, AsBytes("second")));
    ASSERT_TRUE(KeepDamagedCopy(path));
    ASSERT_TRUE(KeepDamagedCopy(path)) << "one kept already counts";

    EXPECT_EQ(ReadBytes(folder / L"Settings.damaged.dat"), "first");
    EXPECT_EQ(ReadBytes(folder / L"Settings.damaged-2.dat"), "second");
    EXPECT_FALSE(std::filesystem::exists(folder / L"Settings.damaged-3.dat"));
    EXPECT_EQ(ReadBytes(path), "second");
    EXPECT_FALSE(KeepDamagedCopy(folder / L"missing.dat"));

    // One that cannot be read leaves no copy behind.
    const UniqueHandle held{CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
    ASSERT_TRUE(held);
    EXPECT_FALSE(KeepDamagedCopy(path));
    EXPECT_EQ(ListFolder(folder / L"*").size(), 3u);
}

TEST(File, OnceEveryNameForACopyIsTakenTheOldestGivesWay)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"Library.dat", "new");
    const auto copy = [&](int number) {
        return folder / (number == 1 ? std::wstring{L"Library.damaged.dat"}
                                     : L"Library.damaged-" + std::to_wstring(number) + L".dat");
    };
    const auto now = std::filesystem::file_time_type::clock::now();
    for (int number = 1; number <= 99; ++number)
    {
        WriteBytes(copy(number), "copy " + std::to_string(number));
        std::filesystem::last_write_time(copy(number), now - std::chrono::hours(number == 40 ? 2 : 1));
    }
    ASSERT_TRUE(KeepDamagedCopy(path));
    EXPECT_EQ(ReadBytes(copy(40)), "new");
    EXPECT_EQ(ReadBytes(copy(39)), "copy 39");
    EXPECT_EQ(ListFolder(folder / L"*").size(), 100u);
}

// Only a name that is not there, on a volume that is, counts as missing; a file that cannot be read now is not one.
TEST(File, OnlyANameThatIsNotThereOnAVolumeThatIsIsMissing)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"a.dat", "x");
    const std::wstring empty = folder.Write(L"empty.dat", "");
    const UniqueHandle inUse{CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
    const std::wstring gone = folder / L"gone.dat";
    const std::wstring unplugged = L"Q:\\Music\\a.dat"; // a drive letter that names nothing now
    struct Case
    {
        std::wstring path;
        DWORD error;
        bool missing;
    };
    for (const auto& [file, error, missing] :
         {Case{empty, ERROR_SUCCESS, false}, Case{path, ERROR_SHARING_VIOLATION, false},
          Case{gone, ERROR_FILE_NOT_FOUND, true}, Case{folder / L"none/gone.dat", ERROR_PATH_NOT_FOUND, true},
          Case{unplugged, ERROR_PATH_NOT_FOUND, false}})
    {
        const DWORD found = TryReadingFile(file);
        EXPECT_EQ(found, error) << file;
        EXPECT_EQ(IsMissingError(file, found), missing) << file;
    }
    EXPECT_FALSE(IsMissingError(gone, ERROR_BAD_NETPATH));
    EXPECT_FALSE(IsMissingError(gone, ERROR_ACCESS_DENIED));
}

// A listing is final when the folder is not there on a volume that is, is a file, or refuses to be listed (as a drive's
// System Volume Information does); any other error, such as a dead share's, leaves what it holds unknown.
TEST(File, AFolderListsAsEmptyOnlyWhenItsErrorSaysAllThereIs)
{
    const TempFolder folder;
    const std::wstring file = folder.Write(L"mix.m3u", "");
    ASSERT_TRUE(CreateFolders(folder / L"empty/"));
    RunTool({"ln", "-s", "loop", folder / L"loop"});
    struct Case
    {
        std::wstring folder;
        std::optional<std::size_t> entries;
    };
    for (const auto& [listed, entries] :
         {Case{folder / L"", 2}, Case{folder / L"empty", 0}, Case{folder / L"gone", 0}, Case{file, 0},
          Case{folder / L"loop", std::nullopt}, Case{L"Q:\\Music", std::nullopt}})
    {
        const std::optional<std::vector<FolderEntry>> children = TryListingFolder(listed);
        EXPECT_EQ(children ? std::optional{children->size()} : std::nullopt, entries) << listed;
    }
    for (const auto& [error, final] : {std::pair{ERROR_ACCESS_DENIED, true},
                                       {ERROR_DIRECTORY, true},
                                       {ERROR_FILE_NOT_FOUND, true},
                                       {ERROR_BAD_NETPATH, false},
                                       {ERROR_NETNAME_DELETED, false}})
        EXPECT_EQ(IsFinalListingError(folder / L"", error), final) << error;
    // Nothing matched on a drive that is not there says nothing of the folder.
    EXPECT_FALSE(IsFinalListingError(L"Q:\\Music", ERROR_FILE_NOT_FOUND));
}

TEST(FolderWalk, AFolderIsEnteredOnceByWhateverPath)
{
    const TempFolder folder;
    ASSERT_TRUE(CreateFolders(folder / L"a/b/"));
    VisitedFolders visited;
    EXPECT_TRUE(visited.Enter(folder / L"a"));
    EXPECT_TRUE(visited.Enter(folder / L"a/b"));
    EXPECT_FALSE(visited.Enter(folder / L"A/b/../"));

    // A folder whose attributes could not be read is no link that leads back.
    EXPECT_FALSE(VisitedFolders::IdentityOf(folder / L"gone").link);
    EXPECT_FALSE(VisitedFolders::IdentityOf(L"Q:\\unplugged").link);
}

// An error, such as a share's that answered its listing a moment before, is no sign of a link that leads back.
TEST(FolderWalk, AFolderWhoseIdentityCannotBeReadIsWalked)
{
    const TempFolder folder;
    const std::wstring unread = folder / L"not yet";
    VisitedFolders visited;
    EXPECT_TRUE(visited.Enter(unread));
    EXPECT_TRUE(visited.Enter(unread)) << "nothing of it is known, so nothing of it is kept";
    ASSERT_TRUE(CreateFolders(unread + L"\\"));
    EXPECT_TRUE(visited.Enter(unread));
    EXPECT_FALSE(visited.Enter(unread));
}

TEST(Zip, OnlyWholeMembersWithinTheBudgetAreRead)
{
    const TempFolder folder;
    const std::wstring path = folder / L"\u0416.zip";
    const std::string large(3'000'000, 'x');
    ASSERT_TRUE(WriteZip(path, {{L"Gro\u00df.bin", AsBytes(large)}, {L"empty", {}}}));
    {
        ZipReader archive{path};
        ASSERT_TRUE(archive.IsListedWhole());
        const ZipMember* member = archive.Find(L"GRO\u00df.BIN");
        ASSERT_NE(member, nullptr);
        EXPECT_TRUE(AsText(archive.Read(*member, large.size()).value()) == large);
        EXPECT_FALSE(archive.Read(*member, large.size() - 1));
        EXPECT_EQ(archive.Read(archive.GetMembers().at(1), 0), Bytes{});
    }

    // The checksum stands in the member's header and again in the directory.
    std::string bytes = ReadBytes(path);
    bytes[14] ^= 1;
    bytes[bytes.find("PK\1\2") + 16] ^= 1;
    ZipReader damaged{folder.Write(L"damaged.zip", bytes)};
    EXPECT_FALSE(damaged.Read(damaged.GetMembers().at(0), large.size()));
    EXPECT_FALSE(ZipReader{folder.Write(L"text.zip", "no archive")}.IsOpen());
}

} // namespace
} // namespace ovra::test
