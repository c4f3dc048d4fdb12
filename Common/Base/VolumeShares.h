// How the threads that may wait for a file for good are shared out among the volumes of the files: the player's
// readers, its openings, the album-art searches and the bounded calls each keep one of these, under their own lock.
//
// A share that stops answering stops for all of its files, while a single file that answers late (a cloud file being
// fetched, a disk spinning up) says nothing of the others beside it. So each piece of work first asks its volume
// itself whether it is there (AskVolume), which costs nothing on a volume that answers, and tells that answer apart
// from the answer of its work:
//   - work out for kLateAfter whose volume has not answered since it began hangs: the volume is dead, and begins no
//     more work until it answers. A volume that has been silent for kPatience begins one piece of work at a time until
//     it answers, so a dead one holds one thread;
//   - work out for kLateAfter whose volume is there but none of whose work has answered since it began is stuck: the
//     volume is late, and keeps one thread beside its stuck work, one at a time, until `stuck` of them are stuck (one
//     more for urgent work); the first work that answers shows the stuck ones to be slow files;
//   - work out for kLateAfter of a volume whose work has answered since it began is slow, and the volume keeps
//     ofAVolume fresh threads beside it, one once 2 * ofAVolume are out.
//
// Of `threads` in all, the last `threads - held` are kept for urgent work, what the user looks at or plays, which also
// goes one ahead of its own volume's backlog: however many volumes hang, what answers is reached.
#pragma once

#include "Base/Text.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ovra {

// Asks the volume (a drive "C:", or a share "\\server\share") whether its root is there, and returns when it has
// answered, whatever the answer: a volume that is there answers at once, a dead one never. Nothing for an empty one.
void AskVolume(std::wstring_view volume);

class VolumeShares
{
public:
    using Clock = std::chrono::steady_clock;

    // Work out this long without an answer hangs, or is stuck or slow, as above.
    static constexpr std::chrono::milliseconds kLateAfter{250};
    // A volume that has not answered for this long is tried with one piece of work before it is given more.
    static constexpr std::chrono::milliseconds kPatience{1000};

    struct Limits
    {
        std::size_t threads;   // in all
        std::size_t held;      // of them, what work that is not urgent may take
        std::size_t ofAVolume; // fresh work of one volume at once
        std::size_t stuck;     // stuck work of a volume that is there, after which it begins no more
    };

    explicit VolumeShares(Limits limits) : m_limits(limits) {}

    // Whether work for the volume may begin on a thread now. Work of no volume, as a net stream, is limited in number
    // alone.
    bool MayBegin(std::wstring_view volume, bool urgent, Clock::time_point now) const
    {
        if (m_out.size() >= m_limits.threads || (!urgent && m_out.size() >= m_limits.held))
            return false;
        if (volume.empty())
            return true;
        const Counts counts = CountOf(volume, now);
        if (counts.hanging > 0) // the volume itself does not answer: what it holds is asking it
            return false;
        if (counts.stuck > 0) // one at a time tries a file beside the stuck ones
            return counts.fresh == 0 && counts.stuck < m_limits.stuck + urgent;
        const std::size_t fresh = (counts.there ? m_limits.ofAVolume + urgent : 1);
        return counts.fresh < fresh && (counts.total < 2 * m_limits.ofAVolume || counts.fresh == 0);
    }

    // Whether the volume has work that hangs or is stuck: its further work is not worth waiting for.
    bool IsLate(std::wstring_view volume, Clock::time_point now) const
    {
        if (volume.empty())
            return false;
        const Counts counts = CountOf(volume, now);
        return counts.hanging > 0 || counts.stuck > 0;
    }

    // Whether all the work that is out has been out for kLateAfter or longer, so that no thread is expected soon.
    bool AllSlow(Clock::time_point now) const
    {
        return std::ranges::all_of(m_out, [&](const Work& work) { return now - work.since >= kLateAfter; });
    }

    std::size_t Running() const { return m_out.size(); }

    // A thread has begun work for the volume; it tells the rest with what this returns.
    std::uint64_t Begin(std::wstring_view volume, Clock::time_point now)
    {
        m_out.push_back({++m_made, std::wstring{volume}, now});
        return m_made;
    }

    // The work's volume has answered AskVolume: it is there.
    void VolumeAnswered(std::uint64_t id, Clock::time_point now)
    {
        if (const auto work = std::ranges::find(m_out, id, &Work::id); work != m_out.end() && !work->volume.empty())
            m_answers[work->volume].there = now;
    }

    // The work has answered, though its thread is not free yet. Any answer counts, an error as well: the volume is
    // there to give it.
    void Answered(std::uint64_t id, Clock::time_point now)
    {
        if (const auto work = std::ranges::find(m_out, id, &Work::id); work != m_out.end() && !work->volume.empty())
            m_answers[work->volume] = {now, now};
    }

    // The work has ended, which is an answer too, and its thread is free.
    void End(std::uint64_t id, Clock::time_point now)
    {
        Answered(id, now);
        if (const auto work = std::ranges::find(m_out, id, &Work::id); work != m_out.end())
            m_out.erase(work);
    }

private:
    struct Work
    {
        std::uint64_t id;
        std::wstring volume;
        Clock::time_point since;
    };

    struct Answers
    {
        Clock::time_point there = Clock::time_point::min(); // the volume's last answer, to AskVolume or to its work
        Clock::time_point work = Clock::time_point::min();  // the last answer of its work
    };

    struct Counts
    {
        bool there = false; // the volume has answered within kPatience
        std::size_t total = 0;
        std::size_t fresh = 0;
        std::size_t hanging = 0;
        std::size_t stuck = 0;
    };

    Counts CountOf(std::wstring_view volume, Clock::time_point now) const
    {
        const auto found = m_answers.find(volume);
        const bool answered = found != m_answers.end();
        Counts counts{.there = answered && now - found->second.there < kPatience};
        for (const Work& work : m_out)
        {
            if (!EqualsNoCase(work.volume, volume))
                continue;
            ++counts.total;
            if (now - work.since < kLateAfter)
                ++counts.fresh;
            else if (!answered || found->second.there < work.since)
                ++counts.hanging;
            else if (found->second.work < work.since)
                ++counts.stuck;
        }
        return counts;
    }

    Limits m_limits;
    std::vector<Work> m_out;
    std::map<std::wstring, Answers, LessNoCase> m_answers; // of each volume; volumes are few
    std::uint64_t m_made = 0;
};

} // namespace ovra
