/*
 * Collects the monitors' work areas afresh at each call and fits a saved frame onto them.
 */
#include "Framework/Windows/WorkAreas.h"

#include "Framework/Windows/Geometry.h"

namespace ovra {
namespace {

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, RECT*, LPARAM found)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor that gives no information is left out, and the TRUE below carries the enumeration
    // on to the next.
    if (GetMonitorInfoW(monitor, &info))
    {
        const RECT& area = info.rcWork;
        reinterpret_cast<std::vector<ScreenFrame>*>(found)->push_back(
            {area.left, area.top, WidthOf(area), HeightOf(area)});
    }
    return TRUE;
}

} // namespace

std::vector<ScreenFrame> MonitorWorkAreas()
{
    std::vector<ScreenFrame> areas;
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

ScreenFrame FitOntoMonitors(const ScreenFrame& saved)
{
    return FitOntoWorkAreas(saved, MonitorWorkAreas());
}

} // namespace ovra
