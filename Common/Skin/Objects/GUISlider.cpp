/*
 * Keeps the slider and the part that marks its value acting as one: moving, fading, drawing and
 * repainting reach both. GetPart gives the knob if there is one, otherwise the animation, and may
 * give null, so its result is tested before use. Mouse events come to the slider, which passes
 * them on after a hit test of its own on the part.
 */
#include "Skin/Objects/GUISlider.h"

#include <utility>

namespace ovra {

void GUISlider::SetValue(float value)
{
    // std::exchange returns the old value, so setting 0.5 twice repaints once.
    if (std::exchange(m_value, value) != value)
        Invalidate();
}

void GUISlider::MoveKnob(int x, int y)
{
    const GUIRect& rect = GetRect();
    if (GUIObject* part = GetPart())
    {
        // With a slider from 100 to 200, an x of 250 gives 200 and an x of 40 gives 100.
        part->MoveTo(std::max(rect.left, std::min(x, rect.right)), std::max(rect.top, std::min(y, rect.bottom)), true);
    }
}

void GUISlider::MoveBy(int dx, int dy)
{
    GUIObject::MoveBy(dx, dy);
    if (GUIObject* part = GetPart())
        part->MoveBy(dx, dy);
}

void GUISlider::SetShown(bool shown)
{
    if (GUIObject* part = GetPart())
        part->SetShown(shown);
    GUIObject::SetShown(shown);
}

void GUISlider::SetOpacity(float target, Fade fade)
{
    if (GUIObject* part = GetPart())
        part->SetOpacity(target, fade);
    GUIObject::SetOpacity(target, fade);
}

void GUISlider::SetDisabled(bool disabled)
{
    if (GUIObject* part = GetPart())
        part->SetDisabled(disabled);
    GUIObject::SetDisabled(disabled);
}

void GUISlider::Update(float seconds)
{
    UpdateAnimation(seconds);
    GUIObject::Update(seconds);
}

void GUISlider::UpdateAnimation(float seconds)
{
    if (m_sliderAnimation)
        m_sliderAnimation->Update(seconds);
}

void GUISlider::Draw(const DrawTarget& target)
{
    // The slider is drawn first, so that the part lies on top of it.
    GUIObject::Draw(target);
    if (GUIObject* part = GetPart())
        part->Draw(target);
}

void GUISlider::Invalidate()
{
    GUIObject::Invalidate();
    if (GUIObject* part = GetPart())
        part->Invalidate();
}

GUIObject* GUISlider::HitTest(int x, int y, bool testAlpha)
{
    GUIObject* part = GetPart();
    // A hit on the part is reported as the slider, even where the part sticks out of the slider's
    // own shape.
    return part && part->HitTest(x, y, testAlpha) ? this : GUIObject::HitTest(x, y, testAlpha);
}

void GUISlider::SetHovered(bool hovered)
{
    GUIObject::SetHovered(hovered);
    // Only the end of hovering is passed on. A pointer over the slider need not be over the part,
    // which OnMouseMove finds out.
    if (GUIObject* part = GetPart(); part && !hovered)
        part->SetHovered(false);
}

bool GUISlider::OnMouseDown(const MouseEvent& event)
{
    bool handled = GUIObject::OnMouseDown(event);
    if (BeginDrag(event))
        handled = true;

    // Tested after BeginDrag, since an override may move the knob under the pointer.
    GUIObject* part = GetPart();
    if (!part || !part->HitTest(event.x, event.y, true))
        return handled;

    part->SetHovered(true);
    part->OnMouseDown(event);
    return true;
}

bool GUISlider::OnMouseUp(const MouseEvent& event)
{
    const bool handled = GUIObject::OnMouseUp(event);
    GUIObject* part = GetPart();
    if (!part)
        return handled;

    part->SetHovered(false);
    return part->OnMouseUp(event);
}

bool GUISlider::OnMouseMove(const MouseEvent& event)
{
    if (GUIObject* part = GetPart())
    {
        const bool hit = part->HitTest(event.x, event.y, true) != nullptr;
        if (hit)
            part->OnMouseMove(event);
        part->SetHovered(hit && IsHovered());
    }
    return true;
}

void GUISlider::OnCaptureLost()
{
    GUIObject::OnCaptureLost();
    if (GUIObject* part = GetPart())
        part->OnCaptureLost();
}

} // namespace ovra
