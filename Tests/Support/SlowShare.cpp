/*
 * Keeps each share in a folder below one root and marks a hold by a file beside it, NAME.hold. The
 * program's preloaded library learns the root and the log file from the environment. A share has
 * three paths: m_local for the test's own writing, m_hostFolder for links and for matching the
 * log, and m_folder for the program.
 */
#include "Support/SlowShare.h"

#include "Base/Encoding.h"
#include "Support/HostTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace ovra::test {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kLibrary[] = L"slow-share.so";
constexpr char kCallsFile[] = "calls.log";

std::string Trimmed(std::string text)
{
    // realpath ends its answer with a newline, which would otherwise get into each path built from
    // it.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Wine's drive Z: is the build machine's root folder.
fs::path AsDriveZ(const std::string& hostPath)
{
    std::wstring path = L"Z:" + fs::path{hostPath}.wstring();
    std::ranges::replace(path, L'/', L'\\');
    return path;
}

// Wine keeps its drives here as links such as "s:", and UNC shares as unc/SERVER/SHARE.
std::string PrefixDevices()
{
    wchar_t prefix[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH))
        ADD_FAILURE() << "A share's drive is made only under Tools/desktop, which names the Wine prefix.";
    return WideToUtf8(prefix) + "/dosdevices/";
}

} // namespace

SlowShares::SlowShares() : m_hostRoot(Trimmed(RunTool({"realpath", m_root.Path()}))) {}

Environment SlowShares::ProgramEnvironment() const
{
    const fs::path library = BuildFolder() / kLibrary;
    EXPECT_TRUE(fs::exists(library)) << library << " is built with the win64 tests.";
    // The values are read on the program's Unix side, so they are host paths and not Wine ones.
    return {{L"LD_PRELOAD", fs::path{HostPath(library)}.wstring()},
            {L"OVRA_SLOW_SHARES", fs::path{m_hostRoot}.wstring()},
            {L"OVRA_SLOW_SHARES_TRACE", fs::path{m_hostRoot + "/" + kCallsFile}.wstring()}};
}

// m_folder is made from m_hostFolder, so it must stay declared after it.
SlowShare::SlowShare(const SlowShares& shares, const std::wstring& name)
    : m_shares(shares), m_local(shares.m_root / name), m_hold(shares.m_root / (name + L".hold")),
      m_hostFolder(shares.m_hostRoot + "/" + fs::path{name}.string()), m_folder(AsDriveZ(m_hostFolder))
{
    fs::create_directories(m_local);
}

SlowShare::~SlowShare()
{
    // Also joins the lifting thread, which uses this object's members.
    Lift();
    if (!m_link.empty())
        RunTool({"rm", "-f", m_link});
}

fs::path SlowShare::AddSong(const std::string& title, const SongTags& tags) const
{
    const fs::path name = title + ".mp3";
    Ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=" + std::to_string(tags.seconds), "-ac", 2, "-b:a",
            "128k", "-metadata", "title=" + title, "-metadata", "artist=" + tags.artist, "-metadata",
            "album=" + tags.album, "-metadata", "track=" + std::to_string(tags.track), m_local / name});
    return *this / name;
}

fs::path SlowShare::Write(const fs::path& name, std::string_view bytes) const
{
    WriteBytes(m_local / fs::path{name}.make_preferred(), bytes);
    return *this / name;
}

void SlowShare::Hold()
{
    // Comes first, or a pending lift could remove the new hold.
    CancelLift();
    WriteBytes(m_hold, "");
}

void SlowShare::HoldContents()
{
    CancelLift();
    // The text in the file tells this hold from a full one, whose file is empty.
    WriteBytes(m_hold, "contents");
}

void SlowShare::Lift()
{
    CancelLift();
    std::error_code ignored;
    fs::remove(m_hold, ignored);
}

bool SlowShare::IsHeld() const
{
    return fs::exists(m_hold);
}

void SlowShare::LiftAfter(std::chrono::milliseconds delay)
{
    CancelLift();
    // The deadline is fixed in the caller, so the delay counts from this call and not from the
    // thread's start.
    m_lifter = std::thread{[this, until = std::chrono::steady_clock::now() + delay] {
        std::unique_lock lock{m_lock};
        // False means that the deadline passed without a cancel. The flag is checked before
        // waiting too, so a cancel that comes before the wait is not lost.
        if (!m_changed.wait_until(lock, until, [this] { return m_liftCancelled; }))
        {
            std::error_code ignored;
            fs::remove(m_hold, ignored);
        }
    }};
}

// Needed even after the lift has happened: the finished thread stays joinable, and assigning a new
// one to m_lifter would then end the program.
void SlowShare::CancelLift()
{
    if (!m_lifter.joinable())
        return;
    {
        // Released before the join, since the thread needs the lock to wake up and finish.
        const std::scoped_lock lock{m_lock};
        m_liftCancelled = true;
    }
    m_changed.notify_all();
    m_lifter.join();
    // Reset only after the join, when no thread reads it, so that the next LiftAfter can wait.
    m_liftCancelled = false;
}

const fs::path& SlowShare::MapDrive(wchar_t letter)
{
    const char name[] = {static_cast<char>(std::tolower(letter)), ':', '\0'};
    // For 's' or 'S' the link is "s:" and the folder becomes S:\.
    MapAs(PrefixDevices() + name, std::wstring{static_cast<wchar_t>(std::toupper(letter)), L':', L'\\'});
    return m_folder;
}

const fs::path& SlowShare::MapUnc(const std::wstring& server, const std::wstring& share)
{
    const std::string servers = PrefixDevices() + "unc/" + fs::path{server}.string();
    RunTool({"mkdir", "-p", servers});
    MapAs(servers + "/" + fs::path{share}.string(), L"\\\\" + server + L"\\" + share);
    return m_folder;
}

void SlowShare::MapAs(const std::string& link, fs::path folder)
{
    // With -n and -T, an existing link to a folder is replaced, instead of the new link being put
    // inside that folder.
    RunTool({"ln", "-sfnT", m_hostFolder, link});
    m_link = link;
    m_folder = std::move(folder);
}

int SlowShare::Calls() const
{
    return CountCalls(false);
}

int SlowShare::HeldCalls() const
{
    return CountCalls(true);
}

// Each line is "FUNCTION PATH", the function marked "FUNCTION*" when the call waited.
int SlowShare::CountCalls(bool heldOnly) const
{
    std::istringstream calls{ReadBytes(m_shares.m_root / kCallsFile)};
    int count = 0;
    for (std::string line; std::getline(calls, line);)
    {
        // Only the first space divides the line, so paths may contain spaces. In "open* /r/music/a
        // b.mp3" it is at 5, and the star at 4 marks a held call.
        const std::size_t space = line.find(' ');
        const std::string path = line.substr(space + 1);
        const bool held = space != std::string::npos && space > 0 && line[space - 1] == '*';
        // The character after the folder must be a slash: /r/music counts /r/music/a, but neither
        // /r/music2/a nor /r/music.hold.
        count += (held || !heldOnly) && path.starts_with(m_hostFolder) &&
                 (path.size() == m_hostFolder.size() || path[m_hostFolder.size()] == '/');
    }
    return count;
}

} // namespace ovra::test
