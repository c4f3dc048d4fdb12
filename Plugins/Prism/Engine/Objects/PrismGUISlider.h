// A bar that fills from one side as a quantity of the player grows, perhaps with a knob. Volume, balance and position
// can be set with the mouse.
#pragma once

#include "Prism/Engine/Objects/PrismGUIButton.h"

namespace ovra::v4 {

class PrismGUISlider final : public PrismGUIObject
{
public:
    // `knob` may be null.
    PrismGUISlider(PrismContext& context, ControlId id, PSDLayerInfo& layer, SliderDirection direction,
                   std::unique_ptr<PrismGUIButton> knob);

    void SetOpacity(float opacity, Fade fade) override;
    void SetShown(bool shown) override;
    void SetDisabled(bool disabled) override;

    void Update(float seconds) override;
    void Draw(DIBSurface& surface, const GUIRect& area) override;
    void Invalidate() override;

    PrismGUIObject* HitTest(POINT point, bool alphaTest) override;
    bool OnMouseDown(POINT point, UINT keys) override;
    bool OnMouseUp(POINT point, UINT keys) override;
    void OnMouseMove(POINT point, UINT keys) override;
    void SetHoverState(bool hovered) override;

private:
    // Along the slider's axis, in pixels.
    int GetStart() const { return m_direction.vertical ? GetRect().top : GetRect().left; }
    int GetLength() const { return m_direction.vertical ? GetRect().Height() : GetRect().Width(); }

    void UpdateValue();
    void MoveEdgeTo(int position);
    bool SetFromPoint(POINT point);
    bool SendValue(float fraction) const;

    SliderDirection m_direction;
    std::unique_ptr<PrismGUIButton> m_knob;
};

} // namespace ovra::v4
