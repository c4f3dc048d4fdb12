// A control that stands for a value from 0 to 1. It owns the part that marks the value, a knob or else an animation,
// and moves, shows and draws it with itself.
#pragma once

#include "Skin/Objects/GUIAnimation.h"

namespace ovra {

class GUISlider : public GUIObject
{
public:
    // The value of a slider that has none to show.
    static constexpr float kNoValue = -1;

    using GUIObject::GUIObject;

    void SetKnob(std::unique_ptr<GUIObject> knob) { m_knob = std::move(knob); }
    void SetAnimation(std::unique_ptr<GUIAnimation> animation) { m_sliderAnimation = std::move(animation); }

    float GetValue() const { return m_value; }
    void SetValue(float value);

    void MoveBy(int dx, int dy) override;
    void SetShown(bool shown) override;
    void SetOpacity(float target, Fade fade) override;
    void SetDisabled(bool disabled) override;
    void Update(float seconds) override;
    void Draw(const DrawTarget& target) override;
    void Invalidate() override;

    GUIObject* HitTest(int x, int y, bool testAlpha) override;
    void SetHovered(bool hovered) override;
    bool OnMouseDown(const MouseEvent& event) override;
    bool OnMouseUp(const MouseEvent& event) override;
    bool OnMouseMove(const MouseEvent& event) override;
    void OnCaptureLost() override;

protected:
    GUIObject* GetKnob() const { return m_knob.get(); }

    // Centres the part on a point, which is kept within the slider.
    void MoveKnob(int x, int y);

    // Turns a press into a value. False for a slider that only shows one.
    virtual bool BeginDrag(const MouseEvent& /*event*/) { return false; }

    virtual void UpdateAnimation(float seconds);

private:
    GUIObject* GetPart() const { return m_knob ? m_knob.get() : m_sliderAnimation.get(); }

    std::unique_ptr<GUIObject> m_knob;
    std::unique_ptr<GUIAnimation> m_sliderAnimation;
    float m_value = kNoValue;
};

} // namespace ovra
