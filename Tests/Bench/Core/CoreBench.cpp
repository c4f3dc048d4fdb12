// What the interface's polling and the heartbeat cost while nothing plays.
#include "Bench/Report.h"
#include "Core/OvraCore.h"
#include "Framework/Messages/CoreMessages.h"
#include "Support/Sound.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

namespace ovra::bench {
namespace {

constexpr int kRounds = 1000;

// One call is too short to time well, so a batch of kRounds is timed and divided: a best batch of
// 0.002 s gives 2 µs a call.
double MicrosecondsOf(const std::function<void()>& work)
{
    const auto rounds = [&] {
        for (int round = 0; round < kRounds; ++round)
            work();
    };
    return BestSeconds(5, rounds) * 1e6 / kRounds;
}

// Makes 25 requests: the file name, six tags, seventeen plain values and the length. The test
// reports that number in its text, so the two must change together.
void AskForOneFrame(const HostClient& host)
{
    using namespace msg;
    // Comes first, because each question about a tag carries this name.
    PathText file = host.Ask(kGetLoadedFileName);
    // T is deduced for each action, and its empty T{} goes along as the value of the message. That
    // temporary lives until the sends are done.
    const auto askTags = [&]<typename... T>(const ValueAction<T>&... actions) {
        (host.Send(actions, Tags::kFileName(file), actions.value(T{})), ...);
    };
    askTags(Tags::kGetTitle, Tags::kGetArtist, Tags::kGetAlbum, Tags::kGetGenre, Tags::kGetComment,
            Tags::kGetUserString);

    const auto ask = [&](const auto&... actions) { (host.Ask(actions), ...); };
    ask(kGetTrack, kGetTime, kGetTimeString, kGetPlayMode, kGetVolume, kGetBalance, kGetMute, kGetCrossfade, kGetStereo,
        kGetMono, kGetWebStream, kGetCdStream, kGetBitrate, kGetFrequency, kGetLevelLeft, kGetLevelRight,
        kGetEqualizerEnabled);
    host.Send(GetLength::kAction, GetLength::kLength(0));
}

TEST(CoreBench, Polling)
{
    const test::TempFolder folder;
    const std::wstring path = folder.Path().wstring() + L'\\';
    OvraCore core{GetModuleHandleW(nullptr), {path, path, path}};
    core.CreateComponents(OvraCore::Run::Normal);
    const HostClient host{&core};
    // Loads a tone but does not start it, so the questions concern a real file while the player
    // stays idle.
    host.Tell(msg::kLoadFile, test::WriteTone(folder / "tone.wav").wstring());

    ReportAtMost("Core: the 25 questions of one frame", MicrosecondsOf([&] { AskForOneFrame(host); }), 100, "µs");
    ReportAtMost("Core: an idle heartbeat", MicrosecondsOf([&] { host.Send(msg::kPlayerUpdate); }), 25, "µs");
}

} // namespace
} // namespace ovra::bench
