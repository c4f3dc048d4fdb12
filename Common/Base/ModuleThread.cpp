/*
 * On Windows the starter takes a module reference that the new thread drops as it exits; elsewhere
 * a plain detached thread runs the body.
 */
#include "Base/ModuleThread.h"

#include <memory>
#include <system_error>

#ifdef _WIN32
#include "Base/Win32.h"
#else
#include <thread>
#endif

namespace ovra {

#ifdef _WIN32
namespace {

struct Start
{
    std::function<void()> body;
    HMODULE module = nullptr;
};

DWORD WINAPI RunModuleThread(void* parameter)
{
    HMODULE module = nullptr;
    {
        // FreeLibraryAndExitThread never returns, so no destructor would run after it. This block
        // destroys the body and its captures first, while their code is still loaded.
        const std::unique_ptr<Start> start{static_cast<Start*>(parameter)};
        module = start->module;
        start->body();
    }
    FreeLibraryAndExitThread(module, 0);
}

} // namespace

bool StartModuleThread(std::function<void()> body)
{
    // Taken before the thread exists, so that the module cannot go while the thread is starting.
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&RunModuleThread),
                            &module))
        return false;
    auto start = std::make_unique<Start>(Start{std::move(body), module});
    if (HANDLE thread = CreateThread(nullptr, 0, RunModuleThread, start.get(), 0, nullptr))
    {
        // The thread owns the Start from here on, and may already have deleted it.
        start.release();
        CloseHandle(thread);
        return true;
    }
    // No thread took over the reference.
    FreeLibrary(module);
    return false;
}
#else
bool StartModuleThread(std::function<void()> body)
{
    try
    {
        std::thread{std::move(body)}.detach();
        return true;
    }
    catch (const std::system_error&)
    {
        return false;
    }
}
#endif

} // namespace ovra
