// The least that any player like ours costs: its timers and its layered window, with nothing behind them. Given an
// argument, it also plays a tone and shows a new frame at each tick. It runs until it is killed.
#include "Audio/Output/Wasapi.h"
#include "Base/Handles.h"
#include "Skin/Raster/DIBSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

namespace ovra::bench {
namespace {

// Frontpanel's, which comes first; the heartbeat, Lightshow, Songbook's two, and Shelf.
constexpr UINT kTimerIntervalsMs[] = {30, 25, 25, 30, 50, 50};
constexpr UINT_PTR kFrameTimer = 1;

// The main window of the default skin.
constexpr POINT kCorner{160, 48};
constexpr SIZE kSize{532, 312};

void PlayTone()
{
    constexpr int kRate = 44100;
    constexpr DWORD kRoundMs = 20;
    std::vector<audio::Frame> period(100);
    for (std::size_t index = 0; index < period.size(); ++index)
    {
        const auto sample = static_cast<float>(std::sin(2 * std::numbers::pi * index / period.size()) / 2);
        period[index] = {sample, sample};
    }

    const std::unique_ptr<audio::Sink> sink = audio::OpenEndpoint({}, kRate);
    std::vector<audio::Frame> queue(kRate * audio::kQueueMs / 1000);
    for (std::size_t played = 0; sink; Sleep(kRoundMs))
    {
        const auto room = std::span{queue}.subspan(std::min(sink->Queued().value_or(0), queue.size()));
        std::ranges::generate(room, [&] { return period[played++ % period.size()]; });
        sink->Write(room);
    }
}

void ShowFrame(HWND window, DIBSurface& frame)
{
    static unsigned shade = 0;
    ++shade;
    std::ranges::fill(frame.GetPixels(), MakePixel(shade % 256, 0, 0));

    SIZE size = kSize;
    POINT origin{};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, nullptr, nullptr, &size, frame.GetDC(), &origin, 0, &blend, ULW_ALPHA);
}

void Run(bool playing)
{
    if (playing)
        std::thread{PlayTone}.detach();

    const WNDCLASSW windowClass{.lpfnWndProc = DefWindowProcW, .lpszClassName = L"BarePlayer"};
    RegisterClassW(&windowClass);
    const UniqueWindow window{CreateWindowExW(WS_EX_LAYERED, windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE,
                                              kCorner.x, kCorner.y, kSize.cx, kSize.cy, nullptr, nullptr, nullptr,
                                              nullptr)};
    DIBSurface frame;
    if (!frame.Create(kSize.cx, kSize.cy))
        return;
    ShowFrame(window.get(), frame);

    for (UINT_PTR timer = kFrameTimer; const UINT interval : kTimerIntervalsMs)
        SetTimer(window.get(), timer++, interval, nullptr);
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0; DispatchMessageW(&message))
    {
        if (playing && message.message == WM_TIMER && message.wParam == kFrameTimer)
            ShowFrame(window.get(), frame);
    }
}

} // namespace
} // namespace ovra::bench

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* arguments, int)
{
    ovra::bench::Run(*arguments != L'\0');
    return 0;
}
