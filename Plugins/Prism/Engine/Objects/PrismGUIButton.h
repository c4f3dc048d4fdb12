// A button, or a slider's knob: its own layer, an optional "_over" layer above and an optional "_down" layer below.
#pragma once

#include "Prism/Engine/Objects/PrismGUIObject.h"

namespace ovra::v4 {

class PrismGUIButton final : public PrismGUIObject
{
public:
    // Either may be missing.
    struct Parts
    {
        std::unique_ptr<PrismGUIObject> over;
        std::unique_ptr<PrismGUIObject> down;
    };

    PrismGUIButton(PrismContext& context, ControlId id, PSDLayerInfo& layer, Parts parts);

    bool IsVisible() const override;
    bool IsInteractive() const override;

    // Until the first update these reach the parts too, so that a restored state holds for all of the button.
    void SetOpacity(float opacity, Fade fade) override;
    void SetShown(bool shown) override;
    void SetDisabled(bool disabled) override;

    void Update(float seconds) override;
    void Draw(DIBSurface& surface, const GUIRect& area) override;
    void Invalidate() override;
    void MoveBy(int dx, int dy) override;

    bool OnMouseDown(POINT point, UINT keys) override;
    bool OnMouseUp(POINT point, UINT keys) override;
    void OnDoubleClick() override { m_held = false; }
    void OnMouseMove(POINT point, UINT keys) override;
    void OnMouseLeave() override;

    // Sends the button's command.
    bool Trigger(UINT keys) override;

private:
    void Show(bool show) override;
    void ShowNormal();
    void ShowHover();
    void ShowPressed();
    void FadeOutParts();

    bool RepeatsWhileHeld() const;
    void Repeat(float seconds);

    Parts m_looks;
    std::vector<PrismGUIObject*> m_parts; // those that exist
    bool m_updated = false;
    bool m_held = false;
    bool m_cursorOnIt = false; // a button that holds the mouse stays hovered wherever the cursor goes
    float m_repeatTimer = 0;   // seconds
};

} // namespace ovra::v4
