// Move-only owners for system handles, all made from one template, and scoped loans of device contexts.
#pragma once

#include "Base/Win32.h"

#include <type_traits>
#include <utility>

namespace ovra {

// Owns a handle and hands it to Free exactly once. Both null and INVALID_HANDLE_VALUE count as "no handle".
template <typename Handle, auto Free>
class Unique
{
public:
    Unique() = default;
    explicit Unique(Handle handle) : m_handle(IsInvalid(handle) ? Handle{} : handle) {}
    Unique(Unique&& other) noexcept : m_handle(other.release()) {}
    ~Unique() { reset(); }

    Unique& operator=(Unique&& other) noexcept
    {
        reset(other.release());
        return *this;
    }

    explicit operator bool() const { return m_handle != Handle{}; }
    Handle get() const { return m_handle; }
    [[nodiscard]] Handle release() { return std::exchange(m_handle, Handle{}); }

    void reset(Handle handle = {})
    {
        const Handle old = std::exchange(m_handle, IsInvalid(handle) ? Handle{} : handle);
        if (old != Handle{})
            Free(old);
    }

    // For functions that return a handle through a pointer.
    Handle* put()
    {
        reset();
        return &m_handle;
    }

private:
    static bool IsInvalid([[maybe_unused]] Handle handle)
    {
        if constexpr (std::is_same_v<Handle, HANDLE>)
            return handle == INVALID_HANDLE_VALUE;
        else
            return false;
    }

    Handle m_handle{};
};

namespace detail {
// The address of an imported function is no constant, so each one is called through a function of our own.
inline void FreeKernelObject(HANDLE handle)
{
    CloseHandle(handle);
}
inline void FreeSearch(HANDLE search)
{
    FindClose(search);
}
inline void FreeLoadedModule(HMODULE module)
{
    FreeLibrary(module);
}
inline void FreeGdiObject(HGDIOBJ object)
{
    DeleteObject(object);
}
inline void FreeMemoryDC(HDC dc)
{
    DeleteDC(dc);
}
inline void FreeIcon(HICON icon)
{
    DestroyIcon(icon);
}
inline void FreeMenu(HMENU menu)
{
    DestroyMenu(menu);
}
inline void FreeWindow(HWND window)
{
    DestroyWindow(window);
}
inline void FreeKey(HKEY key)
{
    RegCloseKey(key);
}
} // namespace detail

using UniqueHandle = Unique<HANDLE, detail::FreeKernelObject>;
using UniqueSearch = Unique<HANDLE, detail::FreeSearch>;
using UniqueModule = Unique<HMODULE, detail::FreeLoadedModule>;
using UniqueBitmap = Unique<HBITMAP, detail::FreeGdiObject>;
using UniqueBrush = Unique<HBRUSH, detail::FreeGdiObject>;
using UniqueFont = Unique<HFONT, detail::FreeGdiObject>;
using UniquePen = Unique<HPEN, detail::FreeGdiObject>;
using UniqueRegion = Unique<HRGN, detail::FreeGdiObject>;
using UniqueDC = Unique<HDC, detail::FreeMemoryDC>;
using UniqueIcon = Unique<HICON, detail::FreeIcon>;
using UniqueMenu = Unique<HMENU, detail::FreeMenu>;
using UniqueWindow = Unique<HWND, detail::FreeWindow>;
using UniqueKey = Unique<HKEY, detail::FreeKey>;

// Borrows a window's device context, or the screen's.
class ScopedWindowDC
{
public:
    explicit ScopedWindowDC(HWND window = nullptr) : m_window(window), m_dc(GetDC(window)) {}
    ScopedWindowDC(const ScopedWindowDC&) = delete;
    ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;
    ~ScopedWindowDC() { ReleaseDC(m_window, m_dc); }

    HDC get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// Selects an object into a device context; the previous one returns at the end of the scope.
class ScopedSelect
{
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;
    ~ScopedSelect() { SelectObject(m_dc, m_previous); }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// A module's export as a pointer to Function; null when the module or the export is missing.
template <typename Function>
Function* FindExport(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

} // namespace ovra
