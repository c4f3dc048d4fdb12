/*
 * Carries a window's place, mode and visibility to and from the configuration. Reading fills gaps
 * from a default frame and fits the result onto the monitors there are now, but keeps the saved
 * corner as it was, so that FitWithSize can start from it again with another size. Storing writes
 * the frame of the normal state, even while the window is minimised or maximised.
 */
#include "PluginKit/WindowState.h"

#include "Base/Numbers.h"
#include "Framework/Windows/Geometry.h"
#include "Framework/Windows/WorkAreas.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr int kNoPosition = -32768; // in both coordinates
constexpr int kLargestCoordinate = 32767;

// Only an empty text takes the default; a number is clamped, so 40000 becomes 32767.
int ReadCoordinate(const std::wstring& stored, int whenEmpty)
{
    return stored.empty() ? whenEmpty : std::clamp(ParseInt(stored), kNoPosition, kLargestCoordinate);
}

// None, 0, for what is missing or unusable.
int ReadExtent(const std::wstring& stored)
{
    // A negative size becomes 0, which callers treat as missing.
    return std::max(ReadCoordinate(stored, 0), 0);
}

// A placement counts from the corner of the monitor's work area, except for a tool window.
RECT NormalFrameOf(HWND window)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // The window rectangle of a minimised or maximised window is not the one to restore, so the
    // placement is asked for instead. It also serves when that fails.
    if (!(IsIconic(window) || IsZoomed(window)) || !GetWindowPlacement(window, &placement))
        return WindowRectOf(window);

    RECT frame = placement.rcNormalPosition;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) &&
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        OffsetRect(&frame, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
    return frame;
}

WindowState::Mode ModeOf(HWND window)
{
    if (IsZoomed(window))
        return WindowState::Mode::Maximised;
    return IsIconic(window) ? WindowState::Mode::Minimised : WindowState::Mode::Normal;
}

} // namespace

WindowState ReadWindowState(const ComponentConfig& config, const RECT& frame)
{
    const std::wstring storedX = config.GetValue(L"Window.x");
    const std::wstring storedY = config.GetValue(L"Window.y");
    POINT corner{ReadCoordinate(storedX, frame.left), ReadCoordinate(storedY, frame.top)};
    // Only the pair means that there is no position; a single such value is kept and left to the
    // fitting.
    if (corner.x == kNoPosition && corner.y == kNoPosition)
        corner = {frame.left, frame.top};

    const int width = ReadExtent(config.GetValue(L"Window.width"));
    const int height = ReadExtent(config.GetValue(L"Window.height"));
    WindowState state{.savedCorner = corner,
                      .mode = WindowState::Mode{config.GetInt(L"Window.state")},
                      .visible = config.ValueEquals(L"Window.visible", L"true"),
                      .positionStored = !storedX.empty() || !storedY.empty(),
                      .sizeStored = width > 0 && height > 0};
    // Each side falls back on its own, so a stored width is used even without a height, though
    // `sizeStored` needs both.
    state.frame = FitWithSize(state, {width > 0 ? width : WidthOf(frame), height > 0 ? height : HeightOf(frame)});
    return state;
}

RECT FitWithSize(const WindowState& state, SIZE size)
{
    // A monitor that the window was on may be gone, and a damaged file may hold any number.
    const ScreenFrame shown = FitOntoMonitors(
        {state.savedCorner.x, state.savedCorner.y, static_cast<int>(size.cx), static_cast<int>(size.cy)});
    return {shown.x, shown.y, shown.x + shown.width, shown.y + shown.height};
}

bool StoreWindowState(ComponentConfig& config, const OvraWindow& window)
{
    // Without a window the configuration is left untouched, so the earlier values survive.
    if (!window.IsWindow())
        return false;
    const RECT frame = NormalFrameOf(window.GetHwnd());
    config.SetInt(L"Window.state", static_cast<int>(ModeOf(window.GetHwnd())));
    config.SetInt(L"Window.x", frame.left);
    config.SetInt(L"Window.y", frame.top);
    config.SetInt(L"Window.width", WidthOf(frame));
    config.SetInt(L"Window.height", HeightOf(frame));
    // Stores whether the window is wanted, not whether it can be seen at this moment.
    config.SetBool(L"Window.visible", window.IsWanted());
    return true;
}

} // namespace ovra
