/*
 * Keeps one channel's decoded frames in a ring between the side that appends them and the mixing
 * that uses them up, and works out which frame is being heard. Positions are running frame
 * numbers, taken modulo the ring size, in the order heard, mixed, written. Restart leaves a
 * request that the appending side collects with TakeRestart; until then Append discards what it is
 * given. A single mutex guards the positions, and the demand wakeup asks for more frames.
 */
#include "Audio/Mix/Voice.h"

#include <algorithm>
#include <utility>

namespace ovra::audio {
namespace {

constexpr std::int64_t kHistory = 2 * Voice::kLongestSnapshot; // covers the device's queue and half a snapshot
constexpr std::int64_t kMostAhead = 32768;
// Room for the history behind m_mixed and the stock ahead of it, so that appending never
// overwrites frames that Snapshot may still read.
constexpr std::int64_t kRingSize = kHistory + kMostAhead;
// This much must fit into kMostAhead, or Append could never declare the voice ready. At 48000 Hz
// it is 9600 of the 32768 frames.
constexpr int kReadyMs = 200; // more than the device takes at once
constexpr int kGlideMs = 20;

} // namespace

// Counting starts at kHistory so that m_mixed - kHistory, the oldest index a snapshot reads, is
// never negative.
Voice::Voice(int frequency, EffectChain& effects, const std::atomic<float>& masterVolume)
    : m_frequency(frequency), m_effects(effects), m_masterVolume(masterVolume), m_ring(kRingSize), m_origin(kHistory),
      m_heard(kHistory), m_mixed(kHistory), m_written(kHistory)
{}

void Voice::Restart(std::int64_t sourceFrame)
{
    const std::lock_guard lock{m_mutex};
    // Drops the frames not yet mixed. Those already mixed are still to be heard, so GetProgress
    // reports position 0 until the new origin is reached.
    m_origin = m_written = m_mixed;
    // Tags still waiting would otherwise refer to frames that were just dropped.
    for (Cue& cue : m_cues)
        cue.index = m_origin;
    m_restart = sourceFrame;
    m_atBeginning = sourceFrame == 0;
    m_ready = m_finished = m_sounding = false;
    m_demand.Notify();
}

Voice::Progress Voice::GetProgress()
{
    const std::lock_guard lock{m_mutex};
    const std::int64_t heard = Heard();
    // Dry means that everything mixed has been heard and no more is ready. It is the end only if
    // Finish was called too.
    const bool dry = heard == m_mixed && !m_ready;
    return {std::max<std::int64_t>(heard - m_origin, 0), m_written - m_mixed, dry, dry && m_finished};
}

std::vector<TagChange> Voice::TakeHeardTags()
{
    const std::lock_guard lock{m_mutex};
    std::vector<TagChange> heard;
    // The cues are in ascending order, so the first one not yet due ends the search.
    while (!m_cues.empty() && m_cues.front().index <= Heard())
    {
        heard.push_back(std::move(m_cues.front().tags));
        m_cues.erase(m_cues.begin());
    }
    return heard;
}

void Voice::Snapshot(std::span<Frame> frames)
{
    const std::lock_guard lock{m_mutex};
    const std::int64_t heard = Heard();
    if (heard == m_mixed)
    {
        std::ranges::fill(frames, Frame{});
        return;
    }
    // Centres the stretch on the frame being heard: with heard at 10000 and 1024 frames it runs
    // from 9488 to 10512. It shifts back if mixing has not got that far.
    const std::int64_t end = std::min(heard + std::ssize(frames) / 2, m_mixed);
    std::int64_t index = std::max(end - std::ssize(frames), m_mixed - kHistory);
    while (!frames.empty())
    {
        const std::span<const Frame> stretch = Stretch(index, frames.size());
        std::ranges::copy(stretch, frames.begin());
        frames = frames.subspan(stretch.size());
        index += std::ssize(stretch);
    }
}

std::optional<std::int64_t> Voice::TakeRestart()
{
    const std::lock_guard lock{m_mutex};
    return std::exchange(m_restart, std::nullopt);
}

std::size_t Voice::Append(std::span<const Frame> frames)
{
    const std::lock_guard lock{m_mutex};
    // These frames were read before the seek. Answering the full count makes the caller let go of
    // them.
    if (m_restart)
        return frames.size();

    // May be 0 when the stock is full; the caller keeps the rest and offers it again.
    const std::size_t count = std::min(frames.size(), static_cast<std::size_t>(kMostAhead - (m_written - m_mixed)));
    for (frames = frames.first(count); !frames.empty();)
    {
        const std::span<Frame> stretch = Stretch(m_written, frames.size());
        std::ranges::copy(frames.first(stretch.size()), stretch.begin());
        frames = frames.subspan(stretch.size());
        m_written += std::ssize(stretch);
    }
    if (m_written - m_mixed >= m_frequency * kReadyMs / 1000)
        m_ready = true;
    return count;
}

void Voice::AppendTags(TagChange tags)
{
    const std::lock_guard lock{m_mutex};
    m_cues.push_back({m_written, std::move(tags)});
}

void Voice::Finish()
{
    const std::lock_guard lock{m_mutex};
    // Even with nothing left, one more round of mixing is what brings the end to the channel's notice.
    if (!m_restart && !m_finished)
        m_finished = m_ready = true;
}

void Voice::MixInto(std::span<Frame> block, Clock::time_point heardAt)
{
    const std::lock_guard lock{m_mutex};
    if (!m_ready)
        return;

    const Frame target = TargetGain();
    // Sound from the very beginning starts at full gain, so its attack is kept. After a seek or a
    // gap it starts from zero and glides up, which avoids a click.
    if (!m_sounding)
    {
        m_gain = m_gainTarget = std::exchange(m_atBeginning, false) ? target : Frame{};
        m_glideFrames = 0;
    }
    if (target.left != m_gainTarget.left || target.right != m_gainTarget.right)
        Glide(target, static_cast<std::size_t>(m_frequency * kGlideMs / 1000));

    const std::size_t count = Mix(block);
    if (count > 0)
        m_mixedUntil = heardAt + Duration(count);
    // A short block means that the stock ran out. The voice then stays silent until Append has
    // gathered kReadyMs again or Finish is called, rather than stuttering on scraps.
    m_ready = m_sounding = count == block.size();
    if (!m_finished && m_written - m_mixed < kMostAhead / 2)
        m_demand.Notify();
}

void Voice::FadeOutInto(std::span<Frame> tail)
{
    const std::lock_guard lock{m_mutex};
    if (!std::exchange(m_sounding, false))
        return;
    // The fade takes the next frames of the stock, right after the last block, so the end time is
    // extended and not set anew.
    Glide({}, tail.size());
    m_mixedUntil += Duration(Mix(tail));
}

Frame Voice::TargetGain() const
{
    const float volume = m_volume * m_masterVolume;
    const float pan = m_pan;
    // Panning only lowers the far side: 0.25 gives 0.75 on the left and leaves the right at full
    // volume.
    return {volume * std::min(1.0f - pan, 1.0f), volume * std::min(1.0f + pan, 1.0f)};
}

void Voice::Glide(Frame target, std::size_t frames)
{
    const auto steps = static_cast<float>(frames);
    m_gainTarget = target;
    m_gainStep = {(target.left - m_gain.left) / steps, (target.right - m_gain.right) / steps};
    m_glideFrames = frames;
}

// Answers how many frames there were to add.
std::size_t Voice::Mix(std::span<Frame> block)
{
    const std::size_t count = std::min(block.size(), static_cast<std::size_t>(m_written - m_mixed));
    for (std::size_t done = 0; done < count;)
    {
        const std::span<Frame> stretch = Stretch(m_mixed, count - done);
        // Works in place, so a later Snapshot shows the sound after the effects but before volume
        // and pan.
        m_effects.Process(stretch);
        for (const Frame& frame : stretch)
        {
            // The last step takes the target itself, so no rounding error stays in the gain.
            if (m_glideFrames > 0)
                m_gain = --m_glideFrames == 0 ? m_gainTarget
                                              : Frame{m_gain.left + m_gainStep.left, m_gain.right + m_gainStep.right};
            block[done].left += frame.left * m_gain.left;
            block[done].right += frame.right * m_gain.right;
            ++done;
        }
        m_mixed += std::ssize(stretch);
    }
    return count;
}

// Up to `count` frames from an index on, as far as they lie in one piece.
std::span<Frame> Voice::Stretch(std::int64_t index, std::size_t count)
{
    // At the end of the ring the piece is shorter than asked for, so callers loop until they have
    // everything.
    const std::span<Frame> rest = std::span{m_ring}.subspan(static_cast<std::size_t>(index % kRingSize));
    return rest.first(std::min(count, rest.size()));
}

// Never goes back, whatever gaps or jitter the device's timing has.
std::int64_t Voice::Heard()
{
    // With 50 ms still queued at 48000 Hz, the heard frame lies 2400 behind m_mixed. The lower
    // limit of zero keeps it from passing m_mixed.
    const std::chrono::duration<double> queued = std::max(m_mixedUntil - Clock::now(), Clock::duration::zero());
    m_heard = std::max(m_heard, m_mixed - static_cast<std::int64_t>(queued.count() * m_frequency));
    return m_heard;
}

Clock::duration Voice::Duration(std::size_t frames) const
{
    // Multiplies before it divides, so little is lost to whole ticks: 480 frames at 48000 Hz are
    // 10 ms.
    return Clock::duration{std::chrono::seconds{frames}} / m_frequency;
}

} // namespace ovra::audio
