/*
 * Pins down the texts shown for times, volume, balance, seeking and titles, and the report for
 * messengers. Each check passes plain values to a formatting function and compares the whole
 * string, with most of the values chosen at a limit.
 */
#include "Host/PlaybackTexts.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

TEST(PlaybackTexts, Times)
{
    // Part seconds are cut off, not rounded, and hours appear only from 3,600,000 ms.
    EXPECT_EQ(FormatMilliseconds(59'999), L"00:59");
    EXPECT_EQ(FormatMilliseconds(3'599'999), L"59:59");
    EXPECT_EQ(FormatMilliseconds(3'600'000), L"01:00:00");

    EXPECT_EQ(FormatPosition(30'000, 180'000, TimeDisplayMode::Elapsed), L"00:30");
    // 180,000 - 30,000 leaves 150,000 ms, or 2:30. At the very end the full length is shown
    // instead, and with a length of 0 the elapsed time.
    EXPECT_EQ(FormatPosition(30'000, 180'000, TimeDisplayMode::Remaining), L"-02:30");
    EXPECT_EQ(FormatPosition(180'000, 180'000, TimeDisplayMode::Remaining), L"03:00");
    EXPECT_EQ(FormatPosition(30'000, 0, TimeDisplayMode::Remaining), L"00:30");
    EXPECT_EQ(FormatPosition(-1, 0, TimeDisplayMode::Elapsed), L"00:00");
}

TEST(PlaybackTexts, Feedback)
{
    // 63/64 is 98.4%, cut to 98.
    EXPECT_EQ(FormatVolumeStatus(63.0f / 64), L"Volume: 98%");
    EXPECT_EQ(FormatBalanceStatus(-0.25f), L"Balance: 25% Left");
    EXPECT_EQ(FormatBalanceStatus(1.0f), L"Balance: 100% Right");
    // 0.9% is cut to 0, which counts as the centre.
    EXPECT_EQ(FormatBalanceStatus(-0.009f), L"Balance: Center");
    // 50,000,000 times 100 does not fit in 32 bits, so the percentage needs wider arithmetic.
    EXPECT_EQ(FormatSeekStatus(50'000'000, 100'000'000), L"Seek: 13:53:20/27:46:40 (50%)");
    EXPECT_EQ(FormatSeekStatus(5000, 0), L"Seek: 00:05/00:00 (0%)");
}

TEST(PlaybackTexts, Titles)
{
    const OvraTagInfo tags{.title = L" Song\t", .artist = L"Band "};
    EXPECT_EQ(FormatWindowTitle(PlayMode::Playing, tags), L"Band - Song");
    EXPECT_EQ(FormatWindowTitle(PlayMode::Paused, tags), L"[paused] Band - Song");
    EXPECT_EQ(FormatWindowTitle(PlayMode::Stopped, {}), L"[stopped]  - ");
    EXPECT_EQ(FormatTrayTooltip(PlayMode::Playing, L"Song"), L"Ovra\nSong");
    EXPECT_EQ(FormatTrayTooltip(PlayMode::Paused, L"Song"), L"Ovra [paused]\nSong");

    EXPECT_EQ(TitleFromName(L"C:\\Music\\v1.2\\Song.remix.mp3"), L"Song.remix");
    EXPECT_EQ(TitleFromName(L"C:\\Music\\Song"), L"Song");
    // The dot in the host name starts no extension, so the address stays whole.
    EXPECT_EQ(TitleFromName(L"http://radio.example/live"), L"http://radio.example/live");
    EXPECT_EQ(TitleFromName(L"http://radio.example/music/live.mp3"), L"http://radio.example/music/live");
}

TEST(PlaybackTexts, MessengerReport)
{
    const OvraTagInfo tags{.title = L"Song", .artist = L"Band", .album = std::wstring(200, L'a')};
    // The separators are a backslash and a zero as two characters, not null characters. The album
    // of 200 letters is cut to 128.
    EXPECT_EQ(FormatNowPlayingReport(PlayMode::Playing, tags),
              L"Ovra\\0Music\\01\\0{0} - {1}\\0Song\\0Band\\0" + std::wstring(128, L'a') + L"\\0");
    EXPECT_EQ(FormatNowPlayingReport(PlayMode::Playing, {.title = L"Song"}), L"Ovra\\0Music\\01\\0{0}\\0Song\\0\\0\\0");
    EXPECT_EQ(FormatNowPlayingReport(PlayMode::Paused, tags), L"Ovra\\0Music\\00\\0");
}

} // namespace
} // namespace ovra::test
