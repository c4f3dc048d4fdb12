// A button that sends the player the command that its keyword stands for.
#pragma once

#include "Skin/Objects/GUIButton.h"

namespace ovra {

class PrismGUISystem;

class PrismGUIButton final : public GUIButton
{
public:
    PrismGUIButton(PrismGUISystem& system, ControlId controlId);

    bool Trigger(unsigned keys) override;

private:
    bool RepeatsWhileHeld() const override;

    void Stop(unsigned keys) const;
    void CloseOrMinimise() const;
    void ShowMenu() const;
    void ToggleEqualizerSwitch() const;

    PrismGUISystem& m_system;
};

} // namespace ovra
