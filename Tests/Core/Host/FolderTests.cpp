/*
 * Runs the migration of user data and the helpers that create and delete folders against a
 * temporary tree. Tests put files under "program" or "data", migrate, and read back what has
 * arrived in "documents" and "data". Where a question or an error is due, an ExpectedMessageBox
 * gives the text and the answer. Several tests migrate more than once on the same tree, so the
 * later runs meet what the earlier ones left.
 */
#include "Base/File.h"
#include "Host/FolderOperations.h"
#include "Host/Migration.h"
#include "Support/MessageBoxes.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

class Folders : public testing::Test
{
protected:
    std::wstring Make(const char* name) const
    {
        std::filesystem::create_directories(m_root / name);
        return (m_root / name).wstring() + L'\\';
    }

    // Creates whichever of the three folders is absent first, so a test may delete "documents" and
    // migrate again.
    void Migrate() const { MigrateUserData({Make("program"), Make("documents"), Make("data")}, GetDesktopWindow()); }
    std::string Read(const char* name) const { return ReadBytes(m_root / name); }
    bool Has(const char* name) const { return PathExists(m_root / name); }

    TempFolder m_root;
};

TEST_F(Folders, ShippedDefaultsAreInstalledOnceAndTheSkinAndPresetsWhenTheyChange)
{
    for (const char* file : {"Settings.dat", "Ovra.m3u8", "Interfaces/Default.zip", "Equalizer Presets/Rock.oep",
                             "Interfaces/Previews/Default.zip.otn"})
        m_root.Write(std::filesystem::path{"program"} / file, "shipped");
    Migrate();
    for (const char* file : {"data/Settings.dat", "data/Ovra.m3u8", "documents/Interfaces/Default.zip",
                             "data/Equalizer Presets/Rock.oep", "data/Interfaces/Previews/Default.zip.otn"})
        EXPECT_EQ(Read(file), "shipped") << file;
    EXPECT_FALSE(Has("data/Library.dat"));
    EXPECT_TRUE(Has("documents/Playlists"));

    // Otherwise the skin would be copied at every start.
    EXPECT_EQ(FileFingerprint(m_root / "program/Interfaces/Default.zip"),
              FileFingerprint(m_root / "documents/Interfaces/Default.zip"));

    // 1000 bytes against the 7 of "shipped", so the new files differ in length as well as in
    // content.
    const std::string newer(1000, 'n');
    m_root.Write("data/Settings.dat", "mine");
    m_root.Write("data/Equalizer Presets/Mine.oep", "mine");
    m_root.Write("program/Interfaces/Default.zip", newer);
    m_root.Write("program/Equalizer Presets/Rock.oep", newer);
    Migrate();
    EXPECT_EQ(Read("data/Settings.dat"), "mine");
    EXPECT_EQ(Read("data/Equalizer Presets/Mine.oep"), "mine");
    EXPECT_EQ(Read("documents/Interfaces/Default.zip"), newer);
    EXPECT_EQ(Read("data/Equalizer Presets/Rock.oep"), newer);
}

TEST_F(Folders, OldSkinsAreCopiedWhenThereAreSeveralAndTheUserAgrees)
{
    for (const char* file : {"Interfaces/a.zip", "Interfaces/b.zip", "Interfaces/States/a.ost", "Stations/radio.pls"})
        m_root.Write(std::filesystem::path{"data"} / file, "old");
    Migrate();
    // Two skins are left where they are without a question, while stations are copied unasked. The
    // third skin added below brings the question.
    EXPECT_FALSE(Has("documents/Interfaces/a.zip"));
    EXPECT_EQ(Read("documents/Stations/radio.pls"), "old");

    m_root.Write("data/Interfaces/c.zip", "old");
    for (const int answer : {IDNO, IDYES})
    {
        std::filesystem::remove_all(m_root / "documents");
        const ExpectedMessageBox question{L"copy your existing skins", answer};
        Migrate();
        Migrate();
        EXPECT_EQ(Has("documents/Interfaces/a.zip"), answer == IDYES);
    }
    EXPECT_FALSE(Has("documents/Interfaces/States"));
    EXPECT_TRUE(Has("data/Interfaces/States/a.ost"));
}

TEST_F(Folders, AFileInTheWayIsDeletedOnlyWithTheUsersConsent)
{
    // The refusal has to come first in the loop: the file must survive it to be read again in the
    // second round, where consent replaces it with a folder.
    const std::filesystem::path path = m_root.Write("Ovra", "precious");
    for (const int answer : {IDNO, IDYES})
    {
        EXPECT_EQ(Read("Ovra"), "precious");
        const ExpectedMessageBox question{L"A file exists with the same name", answer};
        EXPECT_EQ(EnsureFolder(path), answer == IDYES);
    }
    EXPECT_TRUE(FolderExists(path));

    // The parent "missing" does not exist, so the folder cannot be made; the user is told and the
    // result is false.
    const ExpectedMessageBox refusal{L"Please check that you have permissions", IDCANCEL};
    EXPECT_FALSE(EnsureFolder(m_root / "missing/parent"));
}

TEST_F(Folders, AreDeletedWholeButNeverByAnEmptyPath)
{
    m_root.Write("tree/branch/leaf", "x");
    const std::filesystem::path before = std::filesystem::current_path();
    // Makes the tree the current folder, so an empty path taken as relative would hit the leaf.
    // The old folder is restored before the real deletion, since Windows does not remove a
    // process's current folder.
    std::filesystem::current_path(m_root / "tree");
    EXPECT_FALSE(DeleteFolder(L""));
    std::filesystem::current_path(before);
    EXPECT_TRUE(Has("tree/branch/leaf"));

    EXPECT_TRUE(DeleteFolder(Make("tree")));
    EXPECT_FALSE(Has("tree"));
}

} // namespace
} // namespace ovra::test
