// How the threads that may wait for a file for good are shared out among the volumes of the files: the player's
// readers, its openings, the album-art searches and the bounded calls each keep one of these, under their own lock.
// Each piece of work is known by its path, a file's or a folder's: its volume (Base/Path.h VolumeOf) and its folder.
//
// A share that stops answering stops for all of its files, while a file that answers late (a cloud file being
// fetched, a disk spinning up) says nothing of the others beside it, and little of those of other folders. So each
// piece of work first asks its volume itself whether it is there (AskVolume), which costs nothing on a volume that
// answers, and tells that answer apart from the answer of its work:
//   - a volume begins no further work while a piece of it is still asking it. On a volume that is there that lasts
//     microseconds; a volume that dies holds what was out then, and the one piece that found it dead;
//   - work out for kLateAfter without an answer of its own is late, of whatever volume. Late work is stuck while no
//     work of its folder has answered since it began: its folder then tries one more piece at a time, until
//     ofAVolume of them are stuck, while work of the volume's other folders goes on beside it, until the volume has
//     `stuck` pieces stuck in all. Else its late work is slow files, and ofAVolume fresh pieces of the volume go
//     beside them;
//   - a volume with late work, or whose root has never answered (in any of the shares of the process: KnownVolumes),
//     may begin more only while the work of all such volumes together is under a cap: `held - ofAVolume` for work
//     that is not urgent, `threads - ofAVolume` for urgent work. So whatever the late and the unknown volumes do,
//     ofAVolume threads are left for the volumes that have answered and answer at once; and as one volume's stuck
//     work stays below the cap, it leaves the others, unknown ones too, a share of it;
//   - work that may not begin until late work ends is late itself, and not worth waiting for.
//
// Of `threads` in all, the last `threads - held` are kept for urgent work, what the user looks at or plays, which also
// goes one ahead of its own volume's backlog and skips the one-at-a-time rule of a stuck folder: however many volumes
// hang, what answers is reached.
#pragma once

#include "Base/Path.h"
#include "Base/Text.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ovra {

// The volumes whose root has answered, now or before: a volume that has never answered may be dead.
class KnownVolumes
{
public:
    bool Contains(std::wstring_view volume) const
    {
        const std::lock_guard lock{m_mutex};
        return m_volumes.contains(volume);
    }

    void Add(std::wstring_view volume)
    {
        const std::lock_guard lock{m_mutex};
        if (!volume.empty() && !m_volumes.contains(volume))
        {
            m_volumes.emplace(volume);
            ++m_added;
        }
    }

    // How many have been added, which tells whether what was learnt from them may have changed.
    std::uint64_t Added() const
    {
        const std::lock_guard lock{m_mutex};
        return m_added;
    }

private:
    mutable std::mutex m_mutex;
    std::set<std::wstring, LessNoCase> m_volumes;
    std::uint64_t m_added = 0;
};

// Those of the process, which every question to a volume teaches: a drive whose settings or skin were read is known
// to the readers, the openings and the album-art searches alike.
KnownVolumes& TheKnownVolumes();

// Asks the volume (a drive "C:", or a share "\\server\share") whether its root is there, and returns when it has
// answered, whatever the answer, which it then adds to TheKnownVolumes: a volume that is there answers at once, a dead
// one never. Nothing for an empty one.
void AskVolume(std::wstring_view volume);

class VolumeShares
{
public:
    using Clock = std::chrono::steady_clock;

    // Work out this long without an answer of its own is late, as above.
    static constexpr std::chrono::milliseconds kLateAfter{250};

    struct Limits
    {
        std::size_t threads;   // in all
        std::size_t held;      // of them, what work that is not urgent may take
        std::size_t ofAVolume; // fresh work of one volume at once
        std::size_t stuck;     // stuck work of a volume that is there, after which it begins no more; a folder of it
                               // begins no more after ofAVolume
    };

    // What the volumes have answered is learnt from `known`, which all the shares of the process have in common.
    explicit VolumeShares(Limits limits, KnownVolumes& known = TheKnownVolumes()) : m_limits(limits), m_known(&known) {}

    // Whether work on the path may begin on a thread now. Work of no volume, as a net stream, is limited in number
    // alone.
    bool MayBegin(std::wstring_view path, bool urgent, Clock::time_point now) const
    {
        return TurnOf(path, urgent, now) == Turn::Now;
    }

    // Whether work on the path may not begin now for a reason that holds for every folder of its volume: a folder with
    // no work out is held by no rule of its own, though a folder with stuck work may try one more beside the fresh work
    // that holds it.
    bool HoldsItsVolume(std::wstring_view path, bool urgent, Clock::time_point now) const
    {
        const Counts counts = CountOf(VolumeOf(path), FolderOf(path), now);
        if (counts.stuckOfFolder > 0 || counts.freshOfFolder > 0)
            return false;
        const Turn turn = TurnOf(path, urgent, now);
        return turn == Turn::Late || (turn == Turn::Soon && counts.stuck == 0);
    }

    // Whether work on the path is not worth waiting for: its volume has work that hangs asking it, or its folder has
    // work that is stuck, or it may not begin as the late work of its volume or of all the late volumes holds all it
    // may. A bare volume is late for the stuck work of any folder of it.
    bool IsLate(std::wstring_view path, Clock::time_point now) const
    {
        const std::wstring_view volume = VolumeOf(path);
        if (volume.empty())
            return false;
        const Counts counts = CountOf(volume, FolderOf(path), now);
        return counts.hanging > 0 || (path.size() > volume.size() ? counts.stuckOfFolder : counts.stuck) > 0 ||
               TurnOf(path, false, now) == Turn::Late;
    }

    // Whether a piece of the path's volume's work is asking it whether it is there, so that its further work waits
    // for that.
    bool IsAsking(std::wstring_view path, Clock::time_point now) const
    {
        const std::wstring_view volume = VolumeOf(path);
        return !volume.empty() && CountOf(volume, {}, now).asking > 0;
    }

    // Whether all the work that is out has been out for kLateAfter or longer, so that no thread is expected soon.
    bool AllSlow(Clock::time_point now) const
    {
        return std::ranges::all_of(m_out, [&](const Work& work) { return now - work.since >= kLateAfter; });
    }

    std::size_t Running() const { return m_out.size(); }

    // A thread has begun work on the path; it tells the rest with what this returns.
    std::uint64_t Begin(std::wstring_view path, Clock::time_point now)
    {
        const std::wstring_view volume = VolumeOf(path);
        m_out.push_back({++m_made, std::wstring{volume}, std::wstring{volume.empty() ? volume : FolderOf(path)}, now});
        ++m_changes;
        return m_made;
    }

    // The work's volume has answered AskVolume: it is there.
    void VolumeAnswered(std::uint64_t id, Clock::time_point)
    {
        if (Work* const work = Find(id); work && work->asking)
        {
            work->asking = false;
            m_known->Add(work->volume);
            ++m_changes;
        }
    }

    // What a thread does first with work that it has begun: it asks the work's volume whether it is there, with the
    // mutex that guards these shares not held, then tells them under it, and does `then` while it still holds it.
    template <class Mutex, class Then>
    void AskVolumeOf(std::uint64_t id, std::wstring_view path, Mutex& mutex, Then then)
    {
        // The volume answers first, or not at all: so work of it that answers late is told from a dead share.
        AskVolume(VolumeOf(path));
        const std::lock_guard lock{mutex};
        VolumeAnswered(id, Clock::now());
        then();
    }

    // The work has answered, though its thread is not free yet. Any answer counts, an error as well: the volume is
    // there to give it, and so is the folder.
    void Answered(std::uint64_t id, Clock::time_point now)
    {
        Work* const work = Find(id);
        if (!work || work->answered)
            return;
        VolumeAnswered(id, now);
        work->answered = true;
        ++m_changes;
        for (Work& other : m_out)
            other.folderAnswered |= !work->volume.empty() && EqualsNoCase(other.folder, work->folder);
    }

    // The work has ended, which is an answer too, and its thread is free.
    void End(std::uint64_t id, Clock::time_point now)
    {
        Answered(id, now);
        std::erase_if(m_out, [&](const Work& work) { return work.id == id; });
        ++m_changes;
    }

private:
    enum class Turn
    {
        Now,  // it may begin
        Soon, // after work that is expected to end soon
        Late, // not before late work ends: its volume's, or all the late volumes'
    };

    Turn TurnOf(std::wstring_view path, bool urgent, Clock::time_point now) const
    {
        if (m_out.size() >= m_limits.threads || (!urgent && m_out.size() >= m_limits.held))
            return Turn::Soon;
        const std::wstring_view volume = VolumeOf(path);
        if (volume.empty())
            return Turn::Now;
        const Counts counts = CountOf(volume, FolderOf(path), now);
        if (counts.asking > 0) // what it holds is asking it whether it is there
            return counts.hanging > 0 ? Turn::Late : Turn::Soon;
        const std::size_t fresh = m_limits.ofAVolume + urgent;
        if (counts.late == 0 && IsKnown(volume))
            return counts.fresh < fresh ? Turn::Now : Turn::Soon;
        const std::size_t cap = (urgent ? m_limits.threads : m_limits.held) - m_limits.ofAVolume;
        // What is fresh beside stuck work may get stuck too, so it counts with it.
        const std::size_t stuck = m_limits.stuck + urgent;
        const std::size_t stuckOfFolder = m_limits.ofAVolume + urgent;
        if (counts.stuck >= stuck || counts.stuckOfFolder >= stuckOfFolder || WorkOfLateVolumes(now) >= cap)
            return Turn::Late;
        if (counts.stuck > 0 && counts.stuck + counts.fresh >= stuck)
            return Turn::Soon;
        if (counts.stuckOfFolder > 0) // one at a time tries a file beside the stuck ones
            return counts.freshOfFolder < std::size_t{1} + urgent &&
                           counts.stuckOfFolder + counts.freshOfFolder < stuckOfFolder
                       ? Turn::Now
                       : Turn::Soon;
        return counts.fresh < fresh ? Turn::Now : Turn::Soon;
    }

    struct Work
    {
        std::uint64_t id;
        std::wstring volume;
        std::wstring folder; // with its volume
        Clock::time_point since;
        bool asking = true;          // its volume has not answered it yet
        bool answered = false;       // it has answered itself
        bool folderAnswered = false; // work of its folder has answered since it began
    };

    struct Counts
    {
        std::size_t fresh = 0;         // out for less than kLateAfter, without an answer
        std::size_t late = 0;          // out for kLateAfter or longer, without an answer
        std::size_t asking = 0;        // its volume has not answered it yet
        std::size_t hanging = 0;       // of those, out for kLateAfter or longer
        std::size_t stuck = 0;         // late, and no work of its folder has answered since it began
        std::size_t freshOfFolder = 0; // of the folder asked about
        std::size_t stuckOfFolder = 0;
    };

    Work* Find(std::uint64_t id)
    {
        const auto work = std::ranges::find(m_out, id, &Work::id);
        return work != m_out.end() ? &*work : nullptr;
    }

    bool IsLate(const Work& work, Clock::time_point now) const
    {
        return !work.answered && now - work.since >= kLateAfter;
    }

    // Whether the volume's root has answered, now or before: a volume that has never answered may be dead.
    bool IsKnown(std::wstring_view volume) const { return m_known->Contains(volume); }

    Counts CountOf(std::wstring_view volume, std::wstring_view folder, Clock::time_point now) const
    {
        Counts counts;
        for (const Work& work : m_out)
        {
            if (!EqualsNoCase(work.volume, volume))
                continue;
            const bool late = IsLate(work, now);
            const bool fresh = !late && !work.answered;
            const bool stuck = late && !work.asking && !work.folderAnswered;
            const bool ofFolder = EqualsNoCase(work.folder, folder);
            counts.asking += work.asking;
            counts.hanging += work.asking && late;
            counts.late += late;
            counts.fresh += fresh;
            counts.stuck += stuck;
            counts.freshOfFolder += ofFolder && fresh;
            counts.stuckOfFolder += ofFolder && stuck;
        }
        return counts;
    }

    // All the work of the volumes that have late work, or that have never answered. The threads are few, so this
    // looks at each pair of them, once for each moment and state: a queue asks about many folders at one moment.
    std::size_t WorkOfLateVolumes(Clock::time_point now) const
    {
        const LateWork key{now, m_changes, m_known->Added()};
        if (m_lateWork && m_lateWork->now == key.now && m_lateWork->changes == key.changes &&
            m_lateWork->known == key.known)
            return m_lateWork->count;
        m_lateWork = key;
        m_lateWork->count = static_cast<std::size_t>(std::ranges::count_if(m_out, [&](const Work& work) {
            return !work.volume.empty() && (!IsKnown(work.volume) || std::ranges::any_of(m_out, [&](const Work& other) {
                return IsLate(other, now) && EqualsNoCase(other.volume, work.volume);
            }));
        }));
        return m_lateWork->count;
    }

    struct LateWork
    {
        Clock::time_point now;
        std::uint64_t changes;
        std::uint64_t known;
        std::size_t count = 0;
    };

    Limits m_limits;
    std::vector<Work> m_out;
    KnownVolumes* m_known;
    std::uint64_t m_changes = 0;                // to the work out
    mutable std::optional<LateWork> m_lateWork; // as last counted
    std::uint64_t m_made = 0;
};

} // namespace ovra
