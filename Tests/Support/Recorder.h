// Listens to the test desktop's sound device.
#pragma once

#include "Support/HostTools.h"
#include "Support/Sound.h"
#include "Support/Wait.h"

namespace ovra::test {

// Records for as long as it lives, from the moment its constructor returns. The device delivers silence too, so
// recorded time keeps up with real time.
class Recorder
{
public:
    Recorder();

    // Everything so far.
    Sound Recorded() const;

    // Waits for the next stretch of sound and returns it.
    Sound Listen(double seconds) const;

    // Listens to one short stretch after another until one passes the test.
    [[nodiscard]] bool WaitFor(const std::function<bool(const Sound&)>& test,
                               std::chrono::milliseconds timeout = kPatience) const;
    [[nodiscard]] bool WaitForPitch(double pitch) const; // within 2 %
    [[nodiscard]] bool WaitForSilence() const;

private:
    std::size_t Size() const;
    Sound Read(std::size_t from, std::size_t to) const;

    BackgroundTool m_capture;
    std::size_t m_start = 0; // like all positions here, in bytes of the capture
};

} // namespace ovra::test
