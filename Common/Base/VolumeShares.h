// How the threads that may wait for a file for good are shared out among the volumes of the files: the player's
// readers, its openings, the album-art searches and the bounded calls each keep one of these, under their own lock.
//
// A share that stops answering usually stops for all of its files, while a single file that answers late (a cloud file
// being fetched, a disk spinning up) says nothing of the others beside it. So a volume is judged by its answers: work
// out for kLateAfter with no answer of its volume since it began hangs, and a volume with work that hangs is late. A
// late volume begins no more work but one at a time to try it, and holds no more than ofAVolume + 1 threads that hang
// until one of them answers; a volume whose work still answers keeps taking threads beside its slow ones, ofAVolume
// fresh ones at most. A volume that has not answered yet begins one piece of work at a time until it does.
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

class VolumeShares
{
public:
    using Clock = std::chrono::steady_clock;

    // Work out this long with no answer of its volume since it began hangs.
    static constexpr std::chrono::milliseconds kLateAfter{250};

    struct Limits
    {
        std::size_t threads;   // in all
        std::size_t held;      // of them, what work that is not urgent may take
        std::size_t ofAVolume; // fresh work of one volume at once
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
        if (counts.hanging > 0) // one at a time tries it, and the threads that hang stay few
            return counts.fresh == 0 && counts.hanging <= m_limits.ofAVolume;
        const std::size_t fresh = (m_answered.contains(volume) ? m_limits.ofAVolume : 1) + urgent;
        return counts.fresh < fresh && (counts.total < 2 * m_limits.ofAVolume || counts.fresh == 0);
    }

    // Whether the volume has work that hangs: its further work is not worth waiting for.
    bool IsLate(std::wstring_view volume, Clock::time_point now) const
    {
        return !volume.empty() && CountOf(volume, now).hanging > 0;
    }

    // Whether all the work that is out has been out for kLateAfter or longer, so that no thread is expected soon.
    bool AllSlow(Clock::time_point now) const
    {
        return std::ranges::all_of(m_out, [&](const Work& work) { return now - work.since >= kLateAfter; });
    }

    std::size_t Running() const { return m_out.size(); }

    // A thread has begun work for the volume; it tells End with what this returns.
    std::uint64_t Begin(std::wstring_view volume, Clock::time_point now)
    {
        m_out.push_back({++m_made, std::wstring{volume}, now});
        return m_made;
    }

    // The work has answered, though its thread is not free yet. Any answer counts, an error as well: the volume is
    // there to give it.
    void Answered(std::uint64_t id, Clock::time_point now)
    {
        if (const auto work = std::ranges::find(m_out, id, &Work::id); work != m_out.end() && !work->volume.empty())
            m_answered[work->volume] = now;
    }

    // The work has ended, which is an answer too, and its thread is free.
    void End(std::uint64_t id, Clock::time_point now)
    {
        const auto work = std::ranges::find(m_out, id, &Work::id);
        if (work == m_out.end())
            return;
        if (!work->volume.empty())
            m_answered[work->volume] = now;
        m_out.erase(work);
    }

private:
    struct Work
    {
        std::uint64_t id;
        std::wstring volume;
        Clock::time_point since;
    };

    struct Counts
    {
        std::size_t total = 0;
        std::size_t fresh = 0;
        std::size_t hanging = 0;
    };

    Counts CountOf(std::wstring_view volume, Clock::time_point now) const
    {
        const auto answered = m_answered.find(volume);
        Counts counts;
        for (const Work& work : m_out)
        {
            if (!EqualsNoCase(work.volume, volume))
                continue;
            ++counts.total;
            if (now - work.since < kLateAfter)
                ++counts.fresh;
            else if (answered == m_answered.end() || answered->second <= work.since)
                ++counts.hanging;
        }
        return counts;
    }

    Limits m_limits;
    std::vector<Work> m_out;
    std::map<std::wstring, Clock::time_point, LessNoCase> m_answered; // each volume's last answer; volumes are few
    std::uint64_t m_made = 0;
};

} // namespace ovra
