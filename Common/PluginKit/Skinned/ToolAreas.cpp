/*
 * Keeps one tooltip control and swaps its whole set of rectangles at once. Each tool subclasses
 * the window to follow the mouse and asks it for the text through a callback.
 */
#include "PluginKit/Skinned/ToolAreas.h"

#include <commctrl.h>

namespace ovra {

void ToolAreas::Create(HWND window, HINSTANCE instance)
{
    constexpr int kInitialDelayMs = 1000;
    InitCommonControls();
    m_window = window;
    m_control.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                                    instance, nullptr));
    SendMessageW(m_control.get(), TTM_SETDELAYTIME, TTDT_INITIAL, kInitialDelayMs);
}

// The ids in use run from the first up to, but not including, the next. After three areas they are
// 0 to 2; replacing these with two deletes them and adds 3 and 4.
void ToolAreas::Replace(const std::vector<RECT>& areas)
{
    for (; m_firstId < m_nextId; ++m_firstId)
        SendAboutTool(TTM_DELTOOLW, m_firstId, {});
    for (const RECT& area : areas)
        SendAboutTool(TTM_ADDTOOLW, m_nextId++, area);
}

void ToolAreas::SendAboutTool(UINT message, UINT_PTR id, const RECT& area) const
{
    TTTOOLINFOW tool{};
    // The control ignores a structure whose size it does not know.
    tool.cbSize = TTTOOLINFOW_V2_SIZE; // which every version of the control accepts
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = m_window;
    tool.uId = id;
    tool.rect = area;
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(m_control.get(), message, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace ovra
