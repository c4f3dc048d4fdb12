// The sound of one playback channel on its way from the decoder to the listener.
//
// One ring holds it all, at the output's frequency. Indices only grow:
//
//     ... heard | queued at the device | decoded ahead | free ...
//            m_heard                m_mixed        m_written
//
// The effects run in place as frames are mixed, so a change is heard at once, and what lies behind m_mixed is the
// material for levels and spectra.
#pragma once

#include "Audio/Decode/TagList.h"
#include "Audio/Mix/Effects.h"
#include "Audio/Wakeup.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace ovra::audio {

using Clock = std::chrono::steady_clock;

class Voice
{
public:
    static constexpr std::size_t kLongestSnapshot = 8192;

    // The effects and the master volume must outlive the voice's time in the mixer. A voice may outlive its channel,
    // with a feeder that was left behind, but it is not mixed again.
    Voice(int frequency, EffectChain& effects, const std::atomic<float>& masterVolume);

    // ---- For the channel ----

    void SetVolume(float volume) { m_volume = volume; }
    void SetPan(float pan) { m_pan = pan; }
    float Volume() const { return m_volume; }
    float Pan() const { return m_pan; }

    // Drops what was decoded ahead and asks the feeder to go on from a frame of the source.
    void Restart(std::int64_t sourceFrame);

    struct Progress
    {
        std::int64_t heard; // frames since the latest restart
        std::int64_t ahead; // decoded but not yet mixed
        bool dry;           // all that could be mixed has been heard
        bool ended;         // and there is no more
    };
    Progress GetProgress();

    std::vector<TagChange> TakeHeardTags();

    // The frames around the one being heard.
    void Snapshot(std::span<Frame> frames);

    // ---- For the feeder. Between a restart and TakeRestart, what it brings is out of date and is dropped. ----

    std::optional<std::int64_t> TakeRestart();
    std::size_t Append(std::span<const Frame> frames); // answers how many were taken
    void AppendTags(TagChange tags);
    void Finish();
    Wakeup& Demand() { return m_demand; } // notified when there is room or a restart

    // ---- For the mixer ----

    // Enough is decoded to begin or go on.
    bool IsReady() const { return m_ready; }

    // Adds the next frames to a block whose first frame will be heard at the time given.
    void MixInto(std::span<Frame> block, Clock::time_point heardAt);

    // Adds a fade-out instead, to follow what was mixed last. Mixing fades in when it goes on.
    void FadeOutInto(std::span<Frame> tail);

private:
    struct Cue
    {
        std::int64_t index;
        TagChange tags;
    };

    Frame TargetGain() const;
    void Glide(Frame target, std::size_t frames);
    std::size_t Mix(std::span<Frame> block);
    std::span<Frame> Stretch(std::int64_t index, std::size_t count);
    std::int64_t Heard();
    Clock::duration Duration(std::size_t frames) const;

    const int m_frequency;
    EffectChain& m_effects;
    const std::atomic<float>& m_masterVolume;
    std::atomic<float> m_volume = 1.0f;
    std::atomic<float> m_pan = 0.0f;
    std::atomic<bool> m_ready = false; // written under the lock
    Wakeup m_demand;

    std::mutex m_mutex;
    std::vector<Frame> m_ring;
    std::int64_t m_origin; // where the latest restart began
    std::int64_t m_heard;
    std::int64_t m_mixed;
    std::int64_t m_written;
    Clock::time_point m_mixedUntil; // when the frame at m_mixed would be heard
    std::vector<Cue> m_cues;
    std::optional<std::int64_t> m_restart;
    bool m_finished = false;   // the feeder has brought the last frame
    bool m_sounding = false;   // the latest block was filled to its end
    bool m_atBeginning = true; // the next frame is the source's first, whose attack must not be faded
    Frame m_gain{};
    Frame m_gainTarget{};
    Frame m_gainStep{};
    std::size_t m_glideFrames = 0; // until the gain reaches its target
};

} // namespace ovra::audio
