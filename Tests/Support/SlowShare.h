// Folders of the build machine that answer as a network share does while it spins up or after it has gone: late, or
// not at all. A program started with the shares' environment waits in each look-up, opening and read of a path in a
// share for as long as the share is held; the test program itself and every other program go on.
//
//     SlowShares shares;
//     SlowShare music{shares, L"music"};
//     const std::filesystem::path song = music.AddSong("Title");
//     music.Hold();
//     OvraApp app{{.environment = shares.ProgramEnvironment()}};
//     ASSERT_TRUE(app.Start({song}));
//     music.LiftAfter(6s);  // a share that wakes late; never lifted, one that is dead; held again, one that dies
//
// The program sees a share under Wine's drive Z:, a volume apart from the profile's C:. MapDrive gives it a drive
// letter of its own and MapUnc a \\server\share path, for tests that need several volumes.
//
// Only the programs that a test starts with the environment wait. Wine's CreateProcess would not hand LD_PRELOAD on
// to a program's Unix side, so Process starts a program with an environment through a starter that the build machine
// starts with it (see Process.h); the program's own later processes inherit it. The test program and the Wine server,
// which Tools/desktop started before, never carry it. The Wine server opens a file for CreateFileW itself, so the wait
// is in the program's look-up before it; a read waits in the program, on the descriptor that it was handed.
#pragma once

#include "Support/Process.h"
#include "Support/TempFolder.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace ovra::test {

// The folder that holds the shares, and what a program needs to see them as shares.
class SlowShares
{
public:
    SlowShares();

    // For AppOptions::environment or Process: the library that makes the calls wait, and where the shares are.
    Environment ProgramEnvironment() const;

private:
    friend class SlowShare;

    TempFolder m_root;
    // The same folder as the build machine knows it, without links: "/.../shares".
    std::string m_hostRoot;
};

struct SongTags
{
    std::string artist = "Band";
    std::string album = "Album";
    int track = 1;
    int seconds = 10;
};

// One share: a folder of its own under the shares' folder, which answers until it is held.
class SlowShare
{
public:
    // The name is a plain folder name.
    SlowShare(const SlowShares& shares, const std::wstring& name);
    // Lifts the hold and takes away the drive or UNC path that it was given.
    ~SlowShare();
    SlowShare(const SlowShare&) = delete;
    SlowShare& operator=(const SlowShare&) = delete;

    // The share's folder as the program sees it: Z:\...\NAME, or the drive or UNC path that it was given.
    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path operator/(std::filesystem::path name) const { return m_folder / name.make_preferred(); }

    // A tagged MP3 of a tone, made in the share whether it is held or not; returns its path as the program sees it.
    std::filesystem::path AddSong(const std::string& title, const SongTags& tags = {}) const;
    // Makes a file, and the folders that lead to it.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const;

    // From now on the program's calls on the share wait, until Lift. Either cancels a LiftAfter that is pending.
    void Hold();
    // Holds only the reads of its files' contents: its folders list and its files are named at once.
    void HoldContents();
    void Lift();
    bool IsHeld() const;
    // Lifts the hold that much later, while the test goes on.
    void LiftAfter(std::chrono::milliseconds delay);

    // The share becomes the drive LETTER: of the test's Wine prefix, or \\SERVER\SHARE; Folder() is that from now
    // on. Returns it.
    const std::filesystem::path& MapDrive(wchar_t letter);
    const std::filesystem::path& MapUnc(const std::wstring& server, const std::wstring& share);

    // How many calls of programs started with the shares' environment have reached this share, held or not; and how
    // many of them found it held, and so waited. A test of what a held share does checks that the hold reached the
    // program: otherwise it would pass as well with a share that answers.
    int Calls() const;
    int HeldCalls() const;

private:
    int CountCalls(bool heldOnly) const;
    void CancelLift();
    void MapAs(const std::string& link, std::filesystem::path folder);

    const SlowShares& m_shares;
    // The share's folder as the test program writes to it, which needs no drive of the share's.
    std::filesystem::path m_local;
    std::filesystem::path m_hold;
    std::string m_hostFolder;
    std::filesystem::path m_folder;
    // The link in the prefix's devices that names the share's drive or UNC path, if it has one.
    std::string m_link;

    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_liftCancelled = false;
    std::thread m_lifter;
};

} // namespace ovra::test
