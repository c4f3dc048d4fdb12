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
    while (!m_waiting.empty())
    {
        const LaterBox box = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_show(box);
    }
    m_showing = false;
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
