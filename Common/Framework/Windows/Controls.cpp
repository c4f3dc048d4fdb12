#include "Framework/Windows/Controls.h"

#include "Framework/Windows/Geometry.h"

namespace ovra {
namespace {

UniqueIcon LoadSizedIcon(HINSTANCE module, int resourceId, int widthMetric, int heightMetric)
{
    return UniqueIcon{static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                                    GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), 0))};
}

} // namespace

std::wstring WindowTextOf(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window), L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size() + 1)));
    return text;
}

UniqueIcon LoadSmallIcon(HINSTANCE module, int resourceId)
{
    return LoadSizedIcon(module, resourceId, SM_CXSMICON, SM_CYSMICON);
}

UniqueIcon LoadLargeIcon(HINSTANCE module, int resourceId)
{
    return LoadSizedIcon(module, resourceId, SM_CXICON, SM_CYICON);
}

std::vector<std::wstring> TakeDroppedFiles(HDROP drop)
{
    constexpr UINT kAskForCount = 0xFFFFFFFF;
    std::vector<std::wstring> paths(DragQueryFileW(drop, kAskForCount, nullptr, 0));
    for (UINT i = 0; i < paths.size(); ++i)
    {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        paths[i].resize(length);
        DragQueryFileW(drop, i, paths[i].data(), length + 1);
    }
    DragFinish(drop);
    return paths;
}

float GetWheelLines(float delta, float pageLines)
{
    UINT linesPerNotch = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
    return delta / WHEEL_DELTA * (linesPerNotch == WHEEL_PAGESCROLL ? pageLines : static_cast<float>(linesPerNotch));
}

void DrawGradient(HDC dc, bool vertical, const RECT& rect, COLORREF from, COLORREF to)
{
    const int length = vertical ? HeightOf(rect) : WidthOf(rect);
    const COLORREF brushColour = GetDCBrushColor(dc);
    for (int i = 0; i < length; ++i)
    {
        const auto mix = [&](int a, int b) { return a + (b - a) * i / length; };
        SetDCBrushColor(dc, RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                                mix(GetBValue(from), GetBValue(to))));
        const RECT line = vertical ? RECT{rect.left, rect.top + i, rect.right, rect.top + i + 1}
                                   : RECT{rect.left + i, rect.top, rect.left + i + 1, rect.bottom};
        FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    SetDCBrushColor(dc, brushColour);
}

} // namespace ovra
