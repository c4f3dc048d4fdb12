// The small icons of file types and drives. The shell is asked for them in the background, since its first answer takes
// a tenth of a second or more.
#pragma once

#include "Base/Handles.h"
#include "Base/OnDemandThread.h"
#include "Base/Text.h"
#include "Shelf/LibraryEntry.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>

namespace ovra {

class TypeIcons
{
public:
    TypeIcons();

    // Null until the icon has arrived, and when the shell has none.
    HICON Find(const LibraryEntry& entry);

    // Whether any has arrived since the last call.
    bool TakeArrived() { return m_arrived.exchange(false); }

private:
    struct Request
    {
        std::wstring path;
        UniqueIcon* icon; // in m_icons
    };

    void Fetch(const std::stop_token& stop);

    std::mutex m_lock;
    std::map<std::wstring, UniqueIcon, LessNoCase> m_icons; // by extension, or by drive
    std::deque<Request> m_requests;

    std::atomic<bool> m_arrived = false;
    OnDemandThread m_thread; // last, so that it is joined first
};

} // namespace ovra
