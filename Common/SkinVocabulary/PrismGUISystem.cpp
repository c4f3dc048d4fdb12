#include "SkinVocabulary/PrismGUISystem.h"

#include "Skin/Objects/GUIAlbumArt.h"
#include "SkinFiles/SkinStateStore.h"
#include "SkinVocabulary/ObjectStates.h"

namespace ovra {

PrismGUISystem::PrismGUISystem(OvraCoreBase* host, Identifier component) : GUISystem(host), m_component(component) {}

void PrismGUISystem::Clear()
{
    m_borderResize.Cancel();
    m_handler.Clear();
    m_texts.Clear();
    m_controls = {};
    GUISystem::Clear();
}

GUIObjects PrismGUISystem::BuildObjects(const ReadPSD& document)
{
    return SkinBuilder{*this, document, m_controls}.BuildObjects();
}

void PrismGUISystem::SaveState()
{
    if (!m_stateFolder.empty() && !GetSkinName().empty())
        SaveSkinState(m_stateFolder, GetSkinName(), CaptureObjectStates(*this));
}

void PrismGUISystem::LoadState()
{
    if (!m_stateFolder.empty() && !GetSkinName().empty())
        ApplyObjectStates(LoadSkinState(m_stateFolder, GetSkinName()), *this);
}

void PrismGUISystem::ResetView()
{
    GUISystem::ResetView();

    // The frames that are showing have never been changed to, so their actions have not run yet.
    for (GUIAnimation* animation : m_controls.animations)
        animation->OnClick();

    const GUIRect content = ComputeCustomBounds().value_or(GetWindowBounds());
    ResetBounds(content);
    m_borderResize.SetMinimumSize({content.Width(), content.Height()});
}

std::optional<GUIRect> PrismGUISystem::ComputeCustomBounds() const
{
    std::optional<GUIRect> bounds;
    for (const GUIObject* snap : m_controls.snapRectangles)
    {
        if (!snap->IsVisible() || snap->IsDisabled())
            continue;

        const GUIRect& rect = snap->GetRect();
        const GUIRect box = bounds.value_or(rect);
        bounds = {std::min(box.left, rect.left), std::min(box.top, rect.top), std::max(box.right, rect.right),
                  std::max(box.bottom, rect.bottom)};
    }
    return bounds;
}

void PrismGUISystem::Update(float seconds)
{
    GUISystem::Update(seconds);
    m_texts.AdvanceClock(seconds);
    if (m_texts.ShowsTime())
        UpdateTimeTexts(QueryTimeTexts(GetHost()));
}

void PrismGUISystem::SetAlbumArtFile(std::wstring_view path)
{
    for (GUIAlbumArt* art : m_controls.albumArt)
        art->LoadForFile(path);
}

void PrismGUISystem::TriggerSongChange()
{
    if (std::exchange(m_triggeringSongChange, true))
        return;

    const BusyScope busy{*this};
    for (const auto& object : GetObjects())
    {
        if (object->HasFlag(OptionFlag::TriggerOnSongChange))
            object->Trigger(0);
    }
    m_triggeringSongChange = false;
}

bool PrismGUISystem::IsButtonAt(ControlId controlId, int x, int y) const
{
    return std::ranges::any_of(FindByControlId(controlId),
                               [=](GUIObject* button) { return button->IsShown() && button->HitTest(x, y, false); });
}

// A border may be moveable too, as the bottom layer always is, but a press cannot both resize and drag.
bool PrismGUISystem::CanDragWindowFrom(const GUIObject& object) const
{
    return object.HasFlag(OptionFlag::Moveable) && !IsResizing();
}

bool PrismGUISystem::OnObjectMouseDown(GUIObject& object)
{
    m_borderResize.Begin(object);
    return false;
}

bool PrismGUISystem::OnObjectMouseUp(GUIObject&)
{
    m_borderResize.End();
    return false;
}

void PrismGUISystem::OnCaptureLost()
{
    m_borderResize.Cancel();
    GUISystem::OnCaptureLost();
}

} // namespace ovra
