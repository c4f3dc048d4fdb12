/*
 * Lays three looks on top of each other and changes between them by opacity alone. The button
 * itself is the normal look, and the over and down looks are plain objects that it owns, updates,
 * moves and draws. Mouse events choose a state through the Show...State methods, and Update
 * repeats the normal state while the cursor is away, because a cross-fade is finished in steps.
 * Visibility and interactivity count all the looks, since the normal one is transparent during a
 * press that has a down look.
 */
#include "Skin/Objects/GUIButton.h"

#include "Skin/Document/LayerName.h"
#include "Skin/Document/ReadPSD.h"

namespace ovra {
namespace {

constexpr float kRepeatInterval = 0.15f; // seconds

} // namespace

// Walks from `index` towards lower layers, and `index` itself must name an existing one. With the
// over look at 7, the normal one at 6 and the down look at 5, `next` ends at 4 and `index` at 5.
void GUIButton::CollectStateLayers(std::wstring_view keyword, const ReadPSD& document, int& index)
{
    const PSDLayerInfo& first = *document.GetLayer(index);
    const auto isLook = [&](const PSDLayerInfo* layer, const wchar_t* suffix) {
        return layer && HasKeyword(layer->name, std::wstring{keyword} + suffix);
    };

    int next = index;
    if (isLook(&first, L"_over"))
        m_overLayer = MakeStateLayer(*document.GetLayer(next--));

    // Whatever lies between the other two is the normal look, under any name.
    const PSDLayerInfo* normal = document.GetLayer(next);
    if (isLook(normal, L"_over") || isLook(normal, L"_down"))
        normal = nullptr;
    if (normal)
        --next;

    if (isLook(document.GetLayer(next), L"_down"))
        m_downLayer = MakeStateLayer(*document.GetLayer(next--));
    index = next + 1;

    if (!normal)
    {
        // Without a normal look the button still needs a name, options and a rectangle, so it
        // borrows them from the first layer and leaves out the pixels.
        PSDLayerInfo blank = first;
        blank.pixels.clear();
        InitFromLayer(blank);
        return;
    }

    InitFromLayer(*normal);
    for (GUIObject* layer : {m_downLayer.get(), m_overLayer.get()})
    {
        if (layer)
        {
            layer->SetOpacity(0, Fade::AtOnce);
            // The looks are shown but transparent, so that raising their opacity is enough to
            // bring them up.
            layer->SetShown(IsShown());
        }
    }
}

std::unique_ptr<GUIObject> GUIButton::MakeStateLayer(const PSDLayerInfo& layer) const
{
    auto object = std::make_unique<GUIObject>(GetOwner(), GetControlId());
    // Marked first, because InitFromLayer already hands the object to the owner to read its
    // options.
    object->MarkAsStateLayer();
    object->InitFromLayer(layer);
    return object;
}

bool GUIButton::IsStateLayerVisible() const
{
    return (m_overLayer && m_overLayer->IsVisible()) || (m_downLayer && m_downLayer->IsVisible());
}

bool GUIButton::IsStateLayerInteractive() const
{
    return (m_overLayer && m_overLayer->IsInteractive()) || (m_downLayer && m_downLayer->IsInteractive());
}

bool GUIButton::IsVisible() const
{
    return GUIObject::IsVisible() || IsStateLayerVisible();
}

bool GUIButton::IsInteractive() const
{
    // HitTest asks this. A pressed button with a down look has a normal opacity of zero and would
    // otherwise lose the mouse until the release.
    return GUIObject::IsInteractive() || IsStateLayerInteractive();
}

void GUIButton::MoveBy(int dx, int dy)
{
    GUIObject::MoveBy(dx, dy);
    if (m_overLayer)
        m_overLayer->MoveBy(dx, dy);
    if (m_downLayer)
        m_downLayer->MoveBy(dx, dy);
}

void GUIButton::Show(bool on)
{
    if (!on)
    {
        SetOpacity(0, Fade::Gradually);
        HideStateLayers();
    }
    else if (MayShow() && !IsStateLayerInteractive())
    {
        SetOpacity(1, Fade::Gradually);
        SetShown(true);
    }
}

void GUIButton::Update(float seconds)
{
    if (m_overLayer)
        m_overLayer->Update(seconds);
    GUIObject::Update(seconds);
    if (m_downLayer)
        m_downLayer->Update(seconds);

    // A cross-fade takes several steps, which are made here. A button that has hidden itself takes its looks with it.
    if (!IsShown() || IsDisabled())
        HideStateLayers();
    else if (!IsHovered() && IsVisible())
        ShowNormalState();

    Repeat(seconds);
}

void GUIButton::Repeat(float seconds)
{
    // Leaving the button or letting go starts the count again. With ticks of 0.04 seconds the
    // action repeats on the fourth, at 0.16.
    m_heldTime = RepeatsWhileHeld() && IsPressed() && IsHovered() ? m_heldTime + seconds : 0;
    if (m_heldTime > kRepeatInterval)
    {
        m_heldTime = 0;
        Trigger(0);
    }
}

void GUIButton::Draw(const DrawTarget& target)
{
    // Drawn from the bottom up, so the down look is seen only where the normal one lets it
    // through.
    if (m_downLayer)
        m_downLayer->Draw(target);
    GUIObject::Draw(target);
    if (m_overLayer)
        m_overLayer->Draw(target);
}

void GUIButton::Invalidate()
{
    GUIObject::Invalidate();
    for (GUIObject* layer : {m_downLayer.get(), m_overLayer.get()})
    {
        if (layer && layer->IsVisible())
            layer->Invalidate();
    }
}

void GUIButton::OnMouseLeave()
{
    GUIObject::OnMouseLeave();
    HideStateLayers();
}

bool GUIButton::OnMouseDown(const MouseEvent& event)
{
    const bool handled = GUIObject::OnMouseDown(event);
    if (event.button != GUIMouseButton::Left)
        return handled;

    ShowDownState();
    // A repeating button acts at once on the press, and OnMouseUp therefore does not act again.
    if (RepeatsWhileHeld())
        Trigger(event.keys);
    return true;
}

bool GUIButton::OnMouseUp(const MouseEvent& event)
{
    bool handled = GUIObject::OnMouseUp(event);
    if (IsHitAt(event.x, event.y) && !RepeatsWhileHeld() && Trigger(event.keys))
        handled = true;
    ShowNormalState();
    return handled;
}

bool GUIButton::OnMouseMove(const MouseEvent& event)
{
    const bool handled = GUIObject::OnMouseMove(event);
    // With no look to be seen there is nothing to hover over.
    if (IsTransparent() && !IsStateLayerVisible())
        return false;

    // While the button holds the mouse nobody else tells it that the cursor has come or gone.
    const bool hit = IsHitAt(event.x, event.y);
    if (IsPressed())
        SetHovered(hit);

    if (!hit)
        ShowNormalState();
    else if (event.button == GUIMouseButton::None)
        ShowOverState();
    else
        ShowDownState();
    return hit || handled;
}

// The over look dissolves on top of the normal one; the down look stays underneath until the normal one is complete.
void GUIButton::ShowNormalState()
{
    if (!IsShown() || !MayShow())
    {
        HideStateLayers();
        return;
    }

    // Under an over look that is still visible the normal one can jump to full opacity unnoticed.
    // After a press the over look is at zero, so the normal one fades in above the down look.
    const bool covered = m_overLayer && !m_overLayer->IsTransparent();
    SetOpacity(1, covered ? Fade::AtOnce : Fade::Gradually);
    if (m_overLayer)
        m_overLayer->SetOpacity(0, Fade::Gradually);
    // Dropping it earlier would let the background shine through the half-faded normal look.
    // Update calls this again until the fade is done.
    if (m_downLayer && !IsFading())
        m_downLayer->SetOpacity(0, Fade::AtOnce);
}

void GUIButton::ShowOverState()
{
    if (!MayShow())
        return;

    if (m_overLayer)
    {
        m_overLayer->SetShown(true);
        m_overLayer->SetOpacity(1, Fade::Gradually);
    }

    // Tested after the new target is set, so it is true only when the over look is already
    // complete. Until then the normal look fades in below it and the down look stays as backing.
    const bool covered = m_overLayer && !m_overLayer->IsFading();
    SetOpacity(1, covered ? Fade::AtOnce : Fade::Gradually);
    if (m_downLayer && (covered || !m_overLayer))
        m_downLayer->SetOpacity(0, covered ? Fade::AtOnce : Fade::Gradually);
}

void GUIButton::ShowDownState()
{
    if (!MayShow())
        return;

    // The normal look lies above the down look and has to vanish for it to be seen. Without a down
    // look it stays.
    SetOpacity(m_downLayer ? 0.0f : 1.0f, Fade::AtOnce);
    if (m_overLayer)
        m_overLayer->SetOpacity(0, Fade::AtOnce);
    if (m_downLayer)
    {
        m_downLayer->SetShown(true);
        m_downLayer->SetOpacity(1, Fade::AtOnce);
    }
}

void GUIButton::HideStateLayers()
{
    if (m_overLayer)
        m_overLayer->SetOpacity(0, Fade::Gradually);
    if (m_downLayer)
        m_downLayer->SetOpacity(0, Fade::Gradually);
}

} // namespace ovra
