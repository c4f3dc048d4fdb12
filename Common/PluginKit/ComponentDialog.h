// The base of a component's main window that is an ordinary dialog. Closing it only hides it.
#pragma once

#include "PluginKit/BaseComponent.h"

namespace ovra {

class ComponentDialog : public OvraWindow
{
public:
    explicit ComponentDialog(BaseComponent& owner) : OvraWindow(owner.GetCore()), m_owner(owner) {}

    bool OnClose(HWND) override { return OnCancel(); }

    // By default Enter and Esc would destroy the window, and nothing could bring it back.
    bool OnOK() override { return true; }
    bool OnCancel() override
    {
        m_owner.ShowAndCheck(false);
        return true;
    }

protected:
    void CreateHidden(HINSTANCE instance, int dialogId)
    {
        SetInstance(instance);
        SetDialogId(dialogId);
        Create(false, false);
    }

    BaseComponent& m_owner;
};

} // namespace ovra
