#include "Prism/Engine/Objects/PrismGUISlider.h"

#include "Prism/PlayerWords.h"

#include <cmath>

namespace ovra::v4 {
namespace {

// A click between these puts the balance in the middle.
constexpr float kCentreFrom = 0.45f;
constexpr float kCentreTo = 0.55f;

} // namespace

PrismGUISlider::PrismGUISlider(PrismContext& context, ControlId id, PSDLayerInfo& layer, SliderDirection direction,
                               std::unique_ptr<PrismGUIButton> knob)
    : PrismGUIObject(context, id, layer), m_direction(direction), m_knob(std::move(knob))
{
    if (m_knob)
        m_knob->SetShown(IsShown());
    UpdateValue();
}

void PrismGUISlider::SetOpacity(float opacity, Fade fade)
{
    if (m_knob)
        m_knob->SetOpacity(opacity, fade);
    PrismGUIObject::SetOpacity(opacity, fade);
}

void PrismGUISlider::SetShown(bool shown)
{
    if (m_knob)
        m_knob->SetShown(shown);
    PrismGUIObject::SetShown(shown);
}

void PrismGUISlider::SetDisabled(bool disabled)
{
    if (m_knob)
        m_knob->SetDisabled(disabled);
    PrismGUIObject::SetDisabled(disabled);
}

void PrismGUISlider::Update(float seconds)
{
    UpdateValue();
    PrismGUIObject::Update(seconds);
    if (!m_knob)
        return;

    if (GetControlId() == ControlId::Progress)
    {
        if (m_context.host.Ask(word::kGetIcyStream)) // which cannot be sought
            m_knob->SetOpacity(0, Fade::Gradually);
        else if (IsVisible())
            m_knob->SetOpacity(1, Fade::Gradually);
    }
    m_knob->Update(seconds);
}

void PrismGUISlider::Draw(DIBSurface& surface, const GUIRect& area)
{
    PrismGUIObject::Draw(surface, area);
    if (m_knob)
        m_knob->Draw(surface, area);
}

void PrismGUISlider::Invalidate()
{
    PrismGUIObject::Invalidate();
    if (m_knob)
        m_knob->Invalidate();
}

void PrismGUISlider::UpdateValue()
{
    if (!IsVisible())
        return;
    // A position without a length is none, whichever way the bar fills.
    const float value = ReadPlayerValue(m_context.host, *ValueShownBy(GetControlId()));
    const float filled = std::clamp(value, 0.0f, 1.0f);
    const float fraction = !std::isfinite(value) ? 0 : m_direction.mirrored ? 1 - filled : filled;
    MoveEdgeTo(GetStart() + static_cast<int>(fraction * static_cast<float>(GetLength())));
}

void PrismGUISlider::MoveEdgeTo(int position)
{
    const GUIRect& bar = GetRect();
    if (!HasFlag(OptionFlag::Animation)) // which leaves the bar whole
    {
        GUIRect part = bar;
        if (m_direction.vertical)
            (m_direction.mirrored ? part.top : part.bottom) = position;
        else
            (m_direction.mirrored ? part.left : part.right) = position;
        SetVisiblePart(part);
    }
    if (!m_knob)
        return;

    const GUIRect& knob = m_knob->GetRect();
    const int dx = (m_direction.vertical ? bar.left + bar.Width() / 2 : position) - knob.Width() / 2 - knob.left;
    const int dy = (m_direction.vertical ? position : bar.top + bar.Height() / 2) - knob.Height() / 2 - knob.top;
    if (dx != 0 || dy != 0)
        m_knob->MoveBy(dx, dy);
}

bool PrismGUISlider::SetFromPoint(POINT point)
{
    if (GetLength() <= 0)
        return false;
    const int offset = std::clamp<int>((m_direction.vertical ? point.y : point.x) - GetStart(), 0, GetLength());
    const bool sent = SendValue(static_cast<float>(offset) / static_cast<float>(GetLength()));
    if (sent)
        MoveEdgeTo(GetStart() + offset);
    return sent;
}

// `fraction` is measured from the top or the left.
bool PrismGUISlider::SendValue(float fraction) const
{
    OvraCoreBase& host = m_context.host;
    const float filled = m_direction.mirrored ? 1 - fraction : fraction;
    switch (GetControlId())
    {
    case ControlId::Volume:
        host.Tell(word::kSetVolume, filled);
        return true;
    case ControlId::Balance:
        host.Tell(word::kSetBalance, fraction > kCentreFrom && fraction < kCentreTo ? 0.0f : 2 * filled - 1);
        return true;
    case ControlId::Progress:
    {
        const int length = host.Ask(word::kGetLength);
        if (length <= 0)
            return false;
        const auto time = static_cast<unsigned>(length * double{fraction});
        host.Tell(word::kSetTime, m_direction.mirrored ? length - time : time);
        return true;
    }
    default:
        return false;
    }
}

PrismGUIObject* PrismGUISlider::HitTest(POINT point, bool alphaTest)
{
    return m_knob && m_knob->HitTest(point, alphaTest) ? this : PrismGUIObject::HitTest(point, alphaTest);
}

bool PrismGUISlider::OnMouseDown(POINT point, UINT keys)
{
    const bool set = SetFromPoint(point);
    if (!m_knob || !m_knob->HitTest(point, true))
        return set;
    m_knob->SetHoverState(true);
    return m_knob->OnMouseDown(point, keys);
}

bool PrismGUISlider::OnMouseUp(POINT point, UINT keys)
{
    if (!m_knob)
        return false;
    m_knob->SetHoverState(false);
    return m_knob->OnMouseUp(point, keys);
}

void PrismGUISlider::OnMouseMove(POINT point, UINT keys)
{
    if (m_knob)
    {
        const bool onKnob = m_knob->HitTest(point, true);
        if (onKnob)
            m_knob->OnMouseMove(point, keys);
        m_knob->SetHoverState(onKnob && (GetHoverState() || m_knob->GetHoverState()));
    }
    if (keys & MK_LBUTTON)
        SetFromPoint(point);
}

void PrismGUISlider::SetHoverState(bool hovered)
{
    PrismGUIObject::SetHoverState(hovered);
    if (m_knob && !hovered)
        m_knob->SetHoverState(false);
}

} // namespace ovra::v4
