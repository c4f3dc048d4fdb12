// A program's presence on an LCD: pages of controls, of which one is shown, and the presses of the soft buttons.
#pragma once

#include "Lcd/LcdControls.h"

#include <memory>
#include <vector>

namespace ovra {

class CEzLcd
{
public:
    CEzLcd(LcdDisplay& display, std::wstring appletName, int priority);

    // Pages are numbered from 0, and come into being with their first control.
    template <typename Control, typename... Arguments>
    Control& Add(std::size_t page, Arguments&&... arguments)
    {
        auto control = std::make_unique<Control>(std::forward<Arguments>(arguments)...);
        Control& added = *control;
        if (page >= m_pages.size())
            m_pages.resize(page + 1);
        m_pages[page].push_back(std::move(control));
        return added;
    }

    bool IsConnected() const { return m_display.IsConnected(); }
    void Connect() { m_display.Connect(m_appletName); }

    // The buttons that have gone down since the last call.
    LcdButtons TakePresses();

    void ShowPage(std::size_t page);

private:
    using Page = std::vector<std::unique_ptr<CLCDBase>>;

    LcdDisplay& m_display;
    std::wstring m_appletName;
    int m_priority;
    std::vector<Page> m_pages;
    LcdSurface m_surface;
    LcdButtons m_held;
};

} // namespace ovra
