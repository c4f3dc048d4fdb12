#include "Shelf/TypeIcons.h"

#include "Base/ComApartment.h"
#include "Base/Path.h"

#include <shellapi.h>

namespace ovra {

TypeIcons::TypeIcons() : m_thread([this](const std::stop_token& stop) { Fetch(stop); }) {}

HICON TypeIcons::Find(const LibraryEntry& entry)
{
    const std::lock_guard lock{m_lock};
    const auto [known, isNew] = m_icons.try_emplace(entry.isDrive ? entry.path : std::wstring{ExtensionOf(entry.path)});
    if (isNew)
    {
        m_requests.push_back({entry.path, &known->second});
        m_thread.Wake();
    }
    return known->second.get();
}

void TypeIcons::Fetch(const std::stop_token& stop)
{
    const ComApartment apartment;
    std::unique_lock lock{m_lock};
    while (!m_requests.empty() && !stop.stop_requested())
    {
        const Request request = std::move(m_requests.front());
        m_requests.pop_front();
        lock.unlock();
        SHFILEINFOW info{};
        SHGetFileInfoW(request.path.c_str(), 0, &info, sizeof info,
                       SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
        lock.lock();
        request.icon->reset(info.hIcon);
        m_arrived = true;
    }
}

} // namespace ovra
