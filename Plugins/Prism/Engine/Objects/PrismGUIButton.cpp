#include "Prism/Engine/Objects/PrismGUIButton.h"

#include "Prism/Engine/ButtonCommands.h"

namespace ovra::v4 {
namespace {

constexpr float kRepeatInterval = 0.15f; // seconds

} // namespace

PrismGUIButton::PrismGUIButton(PrismContext& context, ControlId id, PSDLayerInfo& layer, Parts parts)
    : PrismGUIObject(context, id, layer), m_looks(std::move(parts))
{
    for (PrismGUIObject* part : {m_looks.over.get(), m_looks.down.get()})
    {
        if (!part)
            continue;
        m_parts.push_back(part);
        part->SetShown(IsShown());
        part->SetOpacity(GetOpacity(), Fade::AtOnce);
    }
    if (IsShown())
        ShowNormal();
}

bool PrismGUIButton::IsVisible() const
{
    return PrismGUIObject::IsVisible() || std::ranges::any_of(m_parts, &PrismGUIObject::IsVisible);
}

bool PrismGUIButton::IsInteractive() const
{
    return PrismGUIObject::IsInteractive() || std::ranges::any_of(m_parts, &PrismGUIObject::IsInteractive);
}

void PrismGUIButton::SetOpacity(float opacity, Fade fade)
{
    if (!m_updated)
        std::ranges::for_each(m_parts, [=](PrismGUIObject* part) { part->SetOpacity(opacity, fade); });
    PrismGUIObject::SetOpacity(opacity, fade);
}

void PrismGUIButton::SetShown(bool shown)
{
    if (!m_updated)
        std::ranges::for_each(m_parts, [=](PrismGUIObject* part) { part->SetShown(shown); });
    PrismGUIObject::SetShown(shown);
}

void PrismGUIButton::SetDisabled(bool disabled)
{
    if (!m_updated)
        std::ranges::for_each(m_parts, [=](PrismGUIObject* part) { part->SetDisabled(disabled); });
    PrismGUIObject::SetDisabled(disabled);
}

void PrismGUIButton::Update(float seconds)
{
    m_updated = true;
    for (PrismGUIObject* part : m_parts)
        part->Update(seconds);
    PrismGUIObject::Update(seconds);
    if (!GetHoverState() && IsVisible() && !IsDisabled())
        ShowNormal();
    Repeat(seconds);
}

void PrismGUIButton::Draw(DIBSurface& surface, const GUIRect& area)
{
    if (m_looks.down)
        m_looks.down->Draw(surface, area);
    PrismGUIObject::Draw(surface, area);
    if (m_looks.over)
        m_looks.over->Draw(surface, area);
}

void PrismGUIButton::Invalidate()
{
    std::ranges::for_each(m_parts, &PrismGUIObject::Invalidate);
    PrismGUIObject::Invalidate();
}

void PrismGUIButton::MoveBy(int dx, int dy)
{
    for (PrismGUIObject* part : m_parts)
        part->MoveBy(dx, dy);
    PrismGUIObject::MoveBy(dx, dy);
}

bool PrismGUIButton::OnMouseDown(POINT, UINT keys)
{
    m_held = m_cursorOnIt = true;
    ShowPressed();
    if (RepeatsWhileHeld())
        Trigger(keys);
    return true;
}

bool PrismGUIButton::OnMouseUp(POINT point, UINT keys)
{
    m_held = false;
    const bool triggered = IsHitAt(point) && !RepeatsWhileHeld() && Trigger(keys);
    ShowNormal();
    return triggered;
}

void PrismGUIButton::OnMouseMove(POINT point, UINT keys)
{
    if (!IsVisible())
        return;
    m_cursorOnIt = IsHitAt(point);
    if (!m_cursorOnIt)
        ShowNormal();
    else if (keys & (MK_LBUTTON | MK_RBUTTON))
        ShowPressed();
    else
        ShowHover();
}

void PrismGUIButton::OnMouseLeave()
{
    PrismGUIObject::OnMouseLeave();
    FadeOutParts();
}

bool PrismGUIButton::Trigger(UINT keys)
{
    return SendButtonCommand(*this, keys);
}

void PrismGUIButton::Show(bool show)
{
    if (!show)
    {
        SetOpacity(0, Fade::Gradually);
        FadeOutParts();
    }
    else if (MayShow() && std::ranges::none_of(m_parts, &PrismGUIObject::IsInteractive))
    {
        Appear(Fade::Gradually);
    }
}

void PrismGUIButton::ShowNormal()
{
    if (!MayShow())
        return FadeOutParts();

    const bool covered = m_looks.over && !m_looks.over->IsTransparent();
    SetOpacity(1, covered ? Fade::AtOnce : Fade::Gradually);
    if (m_looks.over)
        m_looks.over->SetOpacity(0, Fade::Gradually);
    if (m_looks.down && IsSettled())
        m_looks.down->SetOpacity(0, Fade::AtOnce);
}

// The down part stays beneath until the over part covers it.
void PrismGUIButton::ShowHover()
{
    if (!MayShow())
        return;

    SetOpacity(1, Fade::Gradually);
    if (!m_looks.over)
        return FadeOutParts();

    m_looks.over->Appear(Fade::Gradually);
    if (!m_looks.over->IsSettled())
        return;
    SetOpacity(1, Fade::AtOnce);
    if (m_looks.down)
        m_looks.down->SetOpacity(0, Fade::AtOnce);
}

void PrismGUIButton::ShowPressed()
{
    if (!MayShow())
        return;

    SetOpacity(m_looks.down ? 0.0f : 1.0f, Fade::AtOnce);
    if (m_looks.over)
        m_looks.over->SetOpacity(0, Fade::AtOnce);
    if (m_looks.down)
        m_looks.down->Appear(Fade::AtOnce);
}

void PrismGUIButton::FadeOutParts()
{
    for (PrismGUIObject* part : m_parts)
        part->SetOpacity(0, Fade::Gradually);
}

bool PrismGUIButton::RepeatsWhileHeld() const
{
    return GetControlId() >= ControlId::VolumeIncrease && GetControlId() <= ControlId::ProgressRewind;
}

void PrismGUIButton::Repeat(float seconds)
{
    const bool repeating = RepeatsWhileHeld() && m_held && m_cursorOnIt && GetHoverState();
    m_repeatTimer = repeating ? m_repeatTimer + seconds : 0;
    if (m_repeatTimer > kRepeatInterval)
    {
        m_repeatTimer = 0;
        Trigger(0);
    }
}

} // namespace ovra::v4
