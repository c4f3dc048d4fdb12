/*
 * Sums the added voices into one block for the output, begins it with the fades of voices that
 * were removed, and limits the result to between -1 and 1.
 */
#include "Audio/Mix/Mixer.h"

#include <algorithm>

namespace ovra::audio {

void Mixer::Add(Voice& voice)
{
    const std::lock_guard lock{m_mutex};
    if (std::ranges::count(m_voices, &voice) == 0)
        m_voices.push_back(&voice);
    m_supply.Notify();
}

void Mixer::Remove(Voice& voice)
{
    const std::lock_guard lock{m_mutex};
    // The fade is added to what the tail already holds, so several voices can go between two
    // blocks.
    if (std::erase(m_voices, &voice) > 0)
        voice.FadeOutInto(m_tail);
}

bool Mixer::HasSound()
{
    const std::lock_guard lock{m_mutex};
    return std::ranges::any_of(m_voices, &Voice::IsReady);
}

void Mixer::Render(std::span<Frame> block, Clock::time_point heardAt)
{
    {
        const std::lock_guard lock{m_mutex};
        const auto tail = std::span{m_tail}.first(std::min(m_tail.size(), block.size()));
        std::fill(std::ranges::copy(tail, block.begin()).out, block.end(), Frame{});
        // What did not fit moves to the front: after a block of 200 frames, 312 of the 512 wait
        // for the next.
        std::fill(std::shift_left(m_tail.begin(), m_tail.end(), std::ssize(tail)), m_tail.end(), Frame{});
        for (Voice* voice : m_voices)
            voice->MixInto(block, heardAt);
    }

    for (Frame& frame : block)
    {
        if (m_mono)
            frame.left = frame.right = (frame.left + frame.right) / 2;
        frame = {std::clamp(frame.left, -1.0f, 1.0f), std::clamp(frame.right, -1.0f, 1.0f)};
    }
}

} // namespace ovra::audio
