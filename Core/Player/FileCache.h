// Remembers something that was read from a file, until the file changes. It is for the interface, which asks about one
// file many times a frame while a worker goes through thousands: a file that is asked about twice is kept apart from
// those that pass by. Any thread may use it, and no lock is held while the disk is touched.
#pragma once

#include "Base/File.h"
#include "Base/Win32.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

namespace ovra {

template <typename T>
class FileCache
{
public:
    // `read` makes a std::shared_ptr<const T> from the path.
    template <typename Read>
    std::shared_ptr<const T> Get(const std::wstring& path, Read read)
    {
        const Clock::time_point now = Clock::now();
        std::unique_lock lock{m_mutex};
        if (m_passing.Holds(path))
            std::swap(m_passing, m_polled);
        if (m_polled.Holds(path) && now - m_polled.checked < kTrustedFor)
            return m_polled.value;

        const Entry known = m_polled.Holds(path) ? m_polled : Entry{};
        const unsigned generation = m_generation;
        lock.unlock();

        Entry entry{path, GetStamp(path), now};
        entry.value = known.value && known.stamp == entry.stamp ? known.value : read(path);

        lock.lock();
        if (generation == m_generation)
            (m_polled.Holds(path) ? m_polled : m_passing) = entry;
        return entry.value;
    }

    void Forget(const std::wstring& path)
    {
        const std::lock_guard lock{m_mutex};
        ++m_generation;
        for (Entry* entry : {&m_polled, &m_passing})
        {
            if (entry->Holds(path))
                *entry = {};
        }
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

    static Stamp GetStamp(const std::wstring& path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
            return {};
        return {data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime.dwHighDateTime,
                data.ftLastWriteTime.dwLowDateTime};
    }

    std::mutex m_mutex;
    Entry m_polled;
    Entry m_passing;
    unsigned m_generation = 0; // a reading that began before the last Forget is not kept
};

} // namespace ovra
