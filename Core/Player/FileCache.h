// Remembers something that was read from a file, until the file changes. It is for the interface, which asks about one
// file many times a frame while a worker goes through thousands, asking several things of each: a file that is asked
// about again a while after it was read is kept apart from those that pass by. Any thread may use it, and no lock is
// held while the disk is touched.
//
// Whatever touches the file runs on a reader (Player/FileReaders.h), and the caller waits for it for at most
// kReadPatience from the moment that the file's reading began, the interface thread kInterfacePatience. A file is read
// by one reader at a time: a file whose reading has not ended by then is answered at once as not known yet, with what
// was known of it before, until the reading ends. What the reading finds is then kept as though it had come in time,
// and the next question takes it. A file whose last reading came late is not waited for when it is looked at again, so
// that it holds up its caller once.
//
// A reading that could not read the file, as a share that answers with a network error or a cloud file while offline
// gives, is no answer either: the file is answered as not known yet, with what was known of it before, and is read
// again when it is asked about kTrustedFor or more after that.
#pragma once

#include "Base/File.h"
#include "Base/Text.h"
#include "Base/VolumeShares.h"
#include "Base/Win32.h"
#include "Player/FileReaders.h"
#include "Player/SystemCondition.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace ovra {

template <typename T>
struct FileAnswer
{
    std::shared_ptr<const T> value; // never null
    bool pending = false;           // the file's reading is still under way, and `value` is only what was known before
    bool failed = false;            // with `pending`: the last reading could not read the file
};

template <typename T>
class FileCache
{
public:
    // Any value answers a question that asks nothing in particular.
    struct AnyValue
    {
        bool operator()(const T&) const { return true; }
    };

    // `read` makes a std::shared_ptr<const T> from the path: read(path), or read(path, known) to add to what is known
    // of the file as it is now (null when nothing is). It runs on a reader, which may outlive this cache, so it owns
    // what it uses, and returns null when it could not read the file. `answers` tells whether a value holds what this
    // question asks for; a known one that does not is read again, to add that. A file of which nothing is known yet
    // gives T{}.
    template <typename Read, typename Answers = AnyValue>
    FileAnswer<T> Get(const std::wstring& path, Read read, Answers answers = {})
    {
        const Clock::time_point now = Clock::now();
        // A share, as a question may outlast the cache: a worker's question begun just before the end, for one.
        const std::shared_ptr<State> state = m_state;
        std::unique_lock lock{state->lock};
        Entry* const entry = state->Find(path, now);
        if (entry && (entry->unasked || now - entry->checked < kTrustedFor) && answers(*entry->value))
        {
            if (std::exchange(entry->unasked, false))
                entry->checked = now;
            return {entry->value, false};
        }
        if (entry && entry->failed && now - entry->checked < kTrustedFor)
            return {entry->value, true, true};

        const Entry known = entry ? *entry : Entry{};
        const FileAnswer<T> meanwhile{entry ? known.value : state->unknown, true};
        const Clock::time_point deadline = known.late ? now : now + ReadPatienceOfThisThread();
        std::shared_ptr<Reading> begun; // by this question, and so for what it asks
        for (;;)
        {
            std::shared_ptr<Reading> reading = state->FindReading(path);
            if (reading)
            {
                // It may be one that waits for a reader, and a worker's that the user now looks at.
                if (IsInterfaceThread())
                    RaiseQueuedReading(path);
                HandQueuedReadings();
            }
            else if (!(reading = begun = Begin(state, lock, known, path, read, answers, deadline)))
                return meanwhile;
            ++reading->waiting;
            const bool ended = WaitForEnd(*state, lock, *reading, std::min(reading->deadline, deadline));
            --reading->waiting;
            if (!ended)
            {
                reading->unanswered = true;
                return meanwhile;
            }
            if (reading->failed)
                return {meanwhile.value, true, true};
            // A reading that another request began may have seen the file as it was before it was forgotten, or have
            // read something else of it: the file is read again.
            const bool fresh = reading->began >= now || !reading->forgotten;
            if (reading == begun || (fresh && answers(*reading->value)))
                return {reading->value, false};
        }
    }

    // The next request for this file reads it again, and a reading of it that is under way is not kept, unless the
    // reading is to stand: then the next request joins it.
    enum class Under
    {
        Forgotten,
        Kept,
    };
    void Forget(const std::wstring& path, Under reading = Under::Forgotten)
    {
        const std::lock_guard lock{m_state->lock};
        for (Entry* entry : {&m_state->polled, &m_state->passing})
        {
            if (entry->Holds(path))
                *entry = {};
        }
        std::erase_if(m_state->arrived, [&](const Entry& entry) { return entry.Holds(path); });
        if (const std::shared_ptr<Reading> out = m_state->FindReading(path); out && reading == Under::Forgotten)
            out->forgotten = true;
    }

    // What is known of the file, however long ago it was read, or null; for a display that asks on every frame, and
    // so asks nothing of the disk. Nothing is read for this.
    std::shared_ptr<const T> Peek(const std::wstring& path) const
    {
        const std::lock_guard lock{m_state->lock};
        for (const Entry* entry : {&m_state->polled, &m_state->passing})
        {
            if (entry->Holds(path))
                return entry->value;
        }
        const auto late = std::ranges::find_if(m_state->arrived, [&](const Entry& entry) { return entry.Holds(path); });
        return late == m_state->arrived.end() ? nullptr : late->value;
    }

    // How many readings of files of the path's volume have read their file so far, to tell a volume that answers again
    // from one that does not; it may wrap around. A reading counts once what it found can be had. Nothing is read for
    // this.
    unsigned CountAnswersOfVolume(std::wstring_view path) const
    {
        const std::lock_guard lock{m_state->lock};
        const auto found = m_state->volumeAnswers.find(ToLower(VolumeOf(path)));
        return found == m_state->volumeAnswers.end() ? 0 : found->second;
    }

    // Whether the last reading of the file could not read it. Nothing is read for this.
    bool HasFailed(const std::wstring& path) const
    {
        const std::lock_guard lock{m_state->lock};
        const auto failed = [&](const Entry& entry) { return entry.Holds(path) && entry.failed; };
        return failed(m_state->polled) || failed(m_state->passing) || std::ranges::any_of(m_state->arrived, failed);
    }

private:
    using Clock = std::chrono::steady_clock;
    using Stamp = std::tuple<DWORD, DWORD, DWORD, DWORD>; // size and time of writing; zeros for a missing file

    // How long a change made by another program may go unnoticed.
    static constexpr std::chrono::milliseconds kTrustedFor{500};

    // A file that is asked about again this long after it was read is one that somebody polls, not one that passes by.
    static constexpr std::chrono::milliseconds kPolledAfter{40};

    // How many readings that came late are kept for the file's next question, besides the two entries.
    static constexpr std::size_t kMostArrived = 256;

    struct Entry
    {
        std::wstring path;
        Stamp stamp;
        Clock::time_point checked; // when it was last known to be right
        std::shared_ptr<const T> value;
        bool late = false;    // its reading took longer than its callers waited
        bool unasked = false; // it came late, and nobody has been given it yet
        bool failed = false;  // its last reading could not read the file, and `value` is what was known before

        bool Holds(const std::wstring& file) const { return value && IsSamePath(path, file); }
    };

    // A file's reading, from the request that began it until its reader has ended it.
    struct Reading
    {
        std::wstring path;
        Clock::time_point began;
        Clock::time_point deadline; // until which those who ask about the file wait for it
        bool forgotten = false;
        bool unanswered = false; // somebody stopped waiting for it: it comes late
        int waiting = 0;         // those who wait for it now, and take what it finds
        bool ended = false;
        bool failed = false;            // once ended: the file could not be read
        std::shared_ptr<const T> value; // once ended
    };

    // Shared with the readers, which may end their work after this cache has gone.
    struct State
    {
        RecursiveMutex lock;   // a critical section, which the conditions wait on
        SystemCondition ended; // a reading has ended
        Entry polled;
        Entry passing;
        std::deque<Entry> arrived; // readings that came late, and that nobody has asked for since
        std::unordered_map<std::wstring, std::shared_ptr<Reading>> readings; // those under way, by KeyOf
        std::unordered_map<std::wstring, unsigned> volumeAnswers;            // by volume, in lower case
        const std::shared_ptr<const T> unknown = std::make_shared<const T>();

        static std::wstring KeyOf(const std::wstring& path) { return ToLower(path); }

        std::shared_ptr<Reading> FindReading(const std::wstring& path) const
        {
            const auto found = readings.find(KeyOf(path));
            return found == readings.end() ? nullptr : found->second;
        }

        // The entry that knows the file, or null.
        Entry* Find(const std::wstring& path, Clock::time_point now)
        {
            if (polled.Holds(path))
                return &polled;
            if (const auto late = std::ranges::find_if(arrived, [&](const Entry& entry) { return entry.Holds(path); });
                late != arrived.end())
            {
                passing = std::move(*late);
                arrived.erase(late);
            }
            if (!passing.Holds(path))
                return nullptr;
            if (now - passing.checked < kPolledAfter)
                return &passing;
            std::swap(passing, polled);
            return &polled;
        }

        // Called by the reader; what is kept is what the next request will see. An entry that failed keeps what was
        // known before.
        void End(const std::shared_ptr<Reading>& reading, Entry entry)
        {
            {
                const std::lock_guard guard{lock};
                readings.erase(KeyOf(reading->path));
                reading->ended = true;
                reading->failed = entry.failed;
                if (!entry.failed)
                    ++volumeAnswers[ToLower(VolumeOf(reading->path))];
                if (!entry.value)
                    entry.value = unknown;
                reading->value = entry.value;
                if (!reading->forgotten)
                    Keep(std::move(entry), *reading);
            }
            ended.NotifyAll();
        }

        void Keep(Entry entry, const Reading& reading)
        {
            entry.checked = Clock::now();
            entry.late = reading.unanswered || entry.checked - reading.began > kReadPatience;
            entry.unasked = entry.late && !entry.failed && reading.waiting == 0;
            if (polled.Holds(entry.path))
                polled = std::move(entry);
            else if (!entry.late || passing.Holds(entry.path))
                passing = std::move(entry);
            else
            {
                // Those who asked have been answered meanwhile, and will ask again: it waits for them.
                std::erase_if(arrived, [&](const Entry& old) { return old.Holds(entry.path); });
                arrived.push_back(std::move(entry));
                if (arrived.size() > kMostArrived)
                    arrived.pop_front();
            }
        }
    };

    // Whether the reading ended before the deadline. A reading that has been out for a while is not waited for once
    // its volume is late, as the reading itself may make it; and one that waits for a reader may be handed one
    // meanwhile, as a volume that has become late tries one more file.
    static bool WaitForEnd(State& state, std::unique_lock<RecursiveMutex>& lock, const Reading& reading,
                           Clock::time_point deadline)
    {
        constexpr std::chrono::milliseconds kLookAgainEvery{50};
        for (;;)
        {
            const Clock::time_point now = Clock::now();
            if (state.ended.WaitUntil(lock, std::min(deadline, now + kLookAgainEvery), [&] { return reading.ended; }))
                return true;
            if (Clock::now() >= deadline ||
                (Clock::now() - reading.began >= VolumeShares::kLateAfter && IsVolumeLate(reading.path)))
                return false;
            HandQueuedReadings();
        }
    }

    // The reading of a file that nobody reads, or null when no reader could take it. The lock is let go meanwhile.
    template <typename Read, typename Answers>
    static std::shared_ptr<Reading> Begin(const std::shared_ptr<State>& state, std::unique_lock<RecursiveMutex>& lock,
                                          Entry known, const std::wstring& path, Read read, Answers answers,
                                          Clock::time_point deadline)
    {
        auto reading = std::make_shared<Reading>(Reading{.path = path, .began = Clock::now(), .deadline = deadline});
        std::function<void()> work = [state, reading, read, answers, known = std::move(known)]() noexcept {
            Entry entry;
            try
            {
                entry = {reading->path, GetStamp(reading->path), {}};
                const bool unchanged = known.value && known.stamp == entry.stamp;
                if (unchanged && answers(*known.value))
                    entry.value = known.value;
                else if constexpr (std::is_invocable_v<const Read&, const std::wstring&,
                                                       const std::shared_ptr<const T>&>)
                    entry.value = read(reading->path, unchanged ? known.value : nullptr);
                else
                    entry.value = read(reading->path);
            }
            catch (...)
            {
                entry.value = nullptr;
            }
            if (!entry.value)
            {
                // Could not read: what was known stays, and so does the stamp that it was known under.
                entry = known;
                entry.path = reading->path;
                entry.failed = true;
            }
            state->End(reading, std::move(entry));
        };
        state->readings.emplace(State::KeyOf(path), reading);
        lock.unlock();

        const Handed handed = RunOnReader(std::move(work), path);
        lock.lock();
        if (handed == Handed::Dropped)
        {
            state->readings.erase(State::KeyOf(path));
            return nullptr;
        }
        // A reading that waits for stuck readers will not come in time.
        if (handed == Handed::Stalled)
            reading->deadline = reading->began;
        return reading;
    }

    static Stamp GetStamp(const std::wstring& path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
            return {};
        return {data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime.dwHighDateTime,
                data.ftLastWriteTime.dwLowDateTime};
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace ovra
