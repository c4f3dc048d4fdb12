// The real player on the test desktop's sound device, with a heartbeat that beats while the test waits or listens.
#pragma once

#include "Player/OvraPlayerBASS.h"
#include "Support/Recorder.h"

#include <gtest/gtest.h>

namespace ovra::test {

class PlayerFixture : public testing::Test
{
protected:
    PlayerFixture();
    ~PlayerFixture() override;

    std::wstring MakeTone(double pitch, double seconds) const;
    void Play(const std::wstring& path);
    [[nodiscard]] bool WaitForPosition(int milliseconds) const;

    // The display title, as the core would ask for it; and the same once the file's own has come, as the interface
    // thread waits for a reading a quarter of a second at most.
    std::wstring Title(const std::wstring& path) const;
    std::wstring TitleOnceRead(const std::wstring& path) const;

    // Ends the heartbeat, for a test that calls Update itself.
    void StopHeartbeat();

    TempFolder m_folder;
    OvraPlayerBASS m_player;
    std::function<void()> m_afterHeartbeat;

private:
    UINT_PTR m_timer;
};

} // namespace ovra::test
