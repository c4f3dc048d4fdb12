#include "OvraTags/ThreadRecord.h"

#include "Base/Win32.h"

#include <memory>
#include <new>

namespace ovra {
namespace {

// A slot of the system's, since the compiler's thread_local, with a destructor in a library, is not to be relied on.
const DWORD g_recordSlot = TlsAlloc();

void FreeOwnRecord() noexcept
{
    const std::unique_ptr<TagRecord> record{FindOwnRecord()};
    TlsSetValue(g_recordSlot, nullptr);
}

} // namespace

TagRecord* FindOwnRecord() noexcept
{
    return static_cast<TagRecord*>(TlsGetValue(g_recordSlot));
}

TagRecord& OwnRecord()
{
    if (TagRecord* record = FindOwnRecord())
        return *record;
    auto record = std::make_unique<TagRecord>();
    if (!TlsSetValue(g_recordSlot, record.get()))
        throw std::bad_alloc{};
    return *record.release();
}

} // namespace ovra

// Every thread that ends gives back its record, whether the library's user made the thread or not.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    if (reason == DLL_THREAD_DETACH || reason == DLL_PROCESS_DETACH)
        ovra::FreeOwnRecord();
    return TRUE;
}
