#include "Host/LaterBoxes.h"

#include <utility>

namespace ovra {

void LaterBoxes::Raise(LaterBox box)
{
    m_waiting.push_back(std::move(box));
    if (m_beats == 0)
        ShowWaiting();
}

void LaterBoxes::ShowWaiting()
{
    if (m_showing || m_beats > 0)
        return;
    m_showing = true;
    // Once the program is ending, a box would take the quit message and close at once: the rest wait for the end.
    MSG quit;
    while (!m_waiting.empty() && !PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
    {
        const LaterBox box = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_show(box);
    }
    m_showing = false;
}

// The caller has taken the quit message out of the queue.
void LaterBoxes::ShowAtTheEnd()
{
    std::erase_if(m_waiting, [](const LaterBox& box) { return !box.tellsOfLoss; });
    ShowWaiting();
}

void LaterBoxes::ShowMessageBox(const LaterBox& box)
{
    MessageBoxW(box.owner && IsWindow(box.owner) ? box.owner : nullptr, box.text.c_str(), box.caption.c_str(),
                box.flags);
}

LaterBoxes& GetLaterBoxes()
{
    static LaterBoxes boxes;
    return boxes;
}

} // namespace ovra
