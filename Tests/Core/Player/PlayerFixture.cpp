/*
 * Drives the player from a Windows timer that has no window, so its callback runs only while the
 * test's thread dispatches messages. The callback receives no pointer to the fixture and goes
 * through one global function instead, which therefore serves one fixture at a time.
 */
#include "PlayerFixture.h"

namespace ovra::test {
namespace {

constexpr UINT kHeartbeatMs = 25;

std::function<void()> g_heartbeat;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    // Empty until the constructor has set it and again after StopHeartbeat; KillTimer leaves a
    // timer message that is already queued.
    if (g_heartbeat)
        g_heartbeat();
}

} // namespace

PlayerFixture::PlayerFixture() : m_timer(SetTimer(nullptr, 0, kHeartbeatMs, OnTimer))
{
    m_player.Initialise();
    g_heartbeat = [this] {
        m_player.Update();
        if (m_afterHeartbeat)
            m_afterHeartbeat();
    };
}

PlayerFixture::~PlayerFixture()
{
    // The heartbeat captures this fixture, so it must go before the members do.
    StopHeartbeat();
}

void PlayerFixture::StopHeartbeat()
{
    KillTimer(nullptr, m_timer);
    g_heartbeat = nullptr;
}

std::wstring PlayerFixture::MakeTone(double pitch, double seconds) const
{
    // The name comes from the pitch alone: two tones of 440 in one test share 440.000000.wav,
    // whatever their lengths.
    return WriteTone(m_folder / (std::to_string(pitch) + ".wav"), {.pitch = pitch, .seconds = seconds, .level = 0.4});
}

void PlayerFixture::Play(const std::wstring& path)
{
    m_player.SetFile(path, {}, true);
    m_player.Play();
}

bool PlayerFixture::WaitForPosition(int milliseconds) const
{
    return WaitUntil([&] { return m_player.GetPosition() >= milliseconds; });
}

std::wstring PlayerFixture::Title(const std::wstring& path) const
{
    OvraTagInfo tags{.path = path};
    OvraServerInfo server;
    return m_player.GetTrackInfo(path, tags, server) ? tags.formattedTitle : L"(no tags)";
}

std::wstring PlayerFixture::TitleOnceRead(const std::wstring& path) const
{
    std::wstring title;
    const bool read = WaitUntil([&] {
        OvraTagInfo tags{.path = path};
        OvraServerInfo server;
        bool pending = true;
        title = m_player.GetTrackInfo(path, tags, server, &pending) ? tags.formattedTitle : L"(no tags)";
        return !pending;
    });
    EXPECT_TRUE(read) << "The tags of " << testing::PrintToString(path) << " did not come.";
    return title;
}

} // namespace ovra::test
