// Waiting in tests. On Windows the calling thread's messages are dispatched meanwhile, so its windows and timers live.
#pragma once

#include <chrono>
#include <functional>

namespace ovra::test {

using namespace std::chrono_literals;

// Long enough for a loaded machine; only a failing test ever waits it out.
inline constexpr std::chrono::milliseconds kPatience = 20s;

// Whether the condition came true in time: ASSERT_TRUE(WaitUntil([&] { return player.IsPlaying(); })).
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kPatience);

// Lets time pass, for a test which shows that something does not happen.
void PumpFor(std::chrono::milliseconds duration);

// Dispatches the messages that are waiting now.
void PumpMessages();

} // namespace ovra::test
