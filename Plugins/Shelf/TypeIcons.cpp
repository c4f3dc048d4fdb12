/*
 * Keeps one small icon for each extension or drive and has a thread ask the shell the first time
 * one is wanted. Find makes an empty slot, queues a request that points at it and wakes the
 * thread; Fetch fills the slot, and later calls of Find return its handle. One mutex guards slots
 * and queue.
 */
#include "Shelf/TypeIcons.h"

#include "Base/ComApartment.h"
#include "Base/Handles.h"
#include "Base/Path.h"
#include "Base/Text.h"

#include <shellapi.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>

namespace ovra {

// All that the thread touches, shared with it.
struct TypeIcons::State
{
    struct Request
    {
        std::wstring path;
        // Stays valid without the lock, since a std::map does not move its elements and none is
        // erased.
        UniqueIcon* icon; // in icons
    };

    void Fetch(const std::stop_token& stop);

    std::mutex mutex;
    std::map<std::wstring, UniqueIcon, LessNoCase> icons; // by extension, or by drive
    std::deque<Request> requests;
    std::atomic<bool> arrived = false;
};

TypeIcons::TypeIcons()
    : m_state(std::make_shared<State>()),
      m_thread([state = m_state](const std::stop_token& stop) { state->Fetch(stop); })
{}

HICON TypeIcons::Find(const LibraryEntry& entry)
{
    const std::lock_guard lock{m_state->mutex};
    // A second .mp3 finds the slot of the first, even while it is empty, so each key is asked for
    // once.
    const auto [known, isNew] =
        m_state->icons.try_emplace(entry.isDrive ? entry.path : std::wstring{ExtensionOf(entry.path)});
    if (isNew)
    {
        m_state->requests.push_back({entry.path, &known->second});
        m_thread.Wake();
    }
    return known->second.get();
}

bool TypeIcons::TakeArrived()
{
    return m_state->arrived.exchange(false);
}

void TypeIcons::State::Fetch(const std::stop_token& stop)
{
    const ComApartment apartment;
    std::unique_lock lock{mutex};
    while (!requests.empty() && !stop.stop_requested())
    {
        const Request request = std::move(requests.front());
        requests.pop_front();
        // The shell may be slow, so Find must not wait for the lock meanwhile.
        lock.unlock();
        SHFILEINFOW info{};
        // SHGFI_USEFILEATTRIBUTES goes by the name alone and does not touch the file.
        SHGetFileInfoW(request.path.c_str(), 0, &info, sizeof info,
                       SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
        lock.lock();
        request.icon->reset(info.hIcon);
        if (!stop.stop_requested())
            arrived = true;
    }
}

} // namespace ovra
