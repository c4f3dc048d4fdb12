// Remembers something that was read from a file, until the file changes. It is for the interface, which asks about one
// file many times a frame while a worker goes through thousands: a file that is asked about twice is kept apart from
// those that pass by. Any thread may use it, and no lock is held while the disk is touched.
//
// Whatever touches the file runs on a reader (Player/FileReaders.h), and the caller waits for it for at most
// kReadPatience from the moment that the file's reading began. A file is read by one reader at a time: a file whose
// reading has not ended by then is answered at once from what was known of it, until the reading ends, and what it read
// is then kept as though it had come in time.
#pragma once

#include "Base/File.h"
#include "Base/Win32.h"
#include "Player/FileReaders.h"
#include "Player/SystemCondition.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace ovra {

template <typename T>
class FileCache
{
public:
    // `read` makes a std::shared_ptr<const T> from the path. It runs on a reader, which may outlive this cache, so it
    // owns what it uses. A file that could not be read in time gives what was last known of it, else T{}.
    template <typename Read>
    std::shared_ptr<const T> Get(const std::wstring& path, Read read)
    {
        const Clock::time_point now = Clock::now();
        State& state = *m_state;
        std::unique_lock lock{state.lock};
        if (state.passing.Holds(path))
            std::swap(state.passing, state.polled);
        if (state.polled.Holds(path) && now - state.polled.checked < kTrustedFor)
            return state.polled.value;

        const std::shared_ptr<const T> known = state.polled.Holds(path) ? state.polled.value : state.unknown;
        const Clock::time_point deadline = now + kReadPatience;
        for (;;)
        {
            std::shared_ptr<Reading> reading = state.FindReading(path);
            if (!reading && !(reading = Begin(lock, path, read, deadline)))
                return known;
            if (!state.ended.WaitUntil(lock, std::min(reading->deadline, deadline), [&] { return reading->ended; }))
                return known;
            // A reading that another request began, and that was forgotten since, may have seen the file as it was
            // before: it is read again.
            if (!reading->forgotten || reading->began >= now)
                return reading->value;
        }
    }

    // The next request for this file reads it again, and a reading of it that is under way is not kept.
    void Forget(const std::wstring& path)
    {
        const std::lock_guard lock{m_state->lock};
        for (Entry* entry : {&m_state->polled, &m_state->passing})
        {
            if (entry->Holds(path))
                *entry = {};
        }
        if (const std::shared_ptr<Reading> reading = m_state->FindReading(path))
            reading->forgotten = true;
    }

private:
    using Clock = std::chrono::steady_clock;
    using Stamp = std::tuple<DWORD, DWORD, DWORD, DWORD>; // size and time of writing; zeros for a missing file

    // How long a change made by another program may go unnoticed.
    static constexpr std::chrono::milliseconds kTrustedFor{500};

    struct Entry
    {
        std::wstring path;
        Stamp stamp;
        Clock::time_point checked;
        std::shared_ptr<const T> value;

        bool Holds(const std::wstring& file) const { return value && IsSamePath(path, file); }
    };

    // A file's reading, from the request that began it until its reader has ended it.
    struct Reading
    {
        std::wstring path;
        Clock::time_point began;
        Clock::time_point deadline; // until which those who ask about the file wait for it
        bool forgotten = false;
        bool ended = false;
        std::shared_ptr<const T> value; // once ended
    };

    // Shared with the readers, which may end their work after this cache has gone.
    struct State
    {
        RecursiveMutex lock;   // a critical section, which the conditions wait on
        SystemCondition ended; // a reading has ended
        Entry polled;
        Entry passing;
        std::vector<std::shared_ptr<Reading>> readings; // those under way, one a file at most
        const std::shared_ptr<const T> unknown = std::make_shared<const T>();

        std::shared_ptr<Reading> FindReading(const std::wstring& path) const
        {
            const auto found = std::ranges::find_if(
                readings, [&](const std::shared_ptr<Reading>& reading) { return IsSamePath(reading->path, path); });
            return found == readings.end() ? nullptr : *found;
        }

        // Called by the reader; what is kept is what the next request will see.
        void End(const std::shared_ptr<Reading>& reading, Entry entry)
        {
            {
                const std::lock_guard guard{lock};
                std::erase(readings, reading);
                reading->ended = true;
                reading->value = entry.value ? entry.value : unknown;
                if (entry.value && !reading->forgotten)
                    (polled.Holds(entry.path) ? polled : passing) = std::move(entry);
            }
            ended.NotifyAll();
        }
    };

    // The reading of a file that nobody reads, or null when no reader was free in time. The lock is let go meanwhile.
    template <typename Read>
    std::shared_ptr<Reading> Begin(std::unique_lock<RecursiveMutex>& lock, const std::wstring& path, Read read,
                                   Clock::time_point deadline)
    {
        State& state = *m_state;
        auto reading = std::make_shared<Reading>(Reading{.path = path, .began = Clock::now(), .deadline = deadline});
        std::function<void()> work = [state = m_state, reading, read,
                                      known = state.polled.Holds(path) ? state.polled : Entry{}]() noexcept {
            Entry entry;
            try
            {
                entry = {reading->path, GetStamp(reading->path), Clock::now()};
                entry.value = known.value && known.stamp == entry.stamp ? known.value : read(reading->path);
            }
            catch (...)
            {
                entry.value = nullptr; // nothing is known, and nothing is kept
            }
            state->End(reading, std::move(entry));
        };
        state.readings.push_back(reading);
        lock.unlock();

        const bool begun = RunOnReader(std::move(work), path, deadline);
        lock.lock();
        if (begun)
            return reading;
        std::erase(state.readings, reading);
        return nullptr;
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
