/*
 * Shows the picture that a plug-in draws, and fades the area out while that plug-in does not
 * report itself active. Each update settles the fading first and then, if the object is visible,
 * asks for new pixels before the base class runs.
 */
#include "SkinVocabulary/Controls/PrismGUIVisualisation.h"

#include "Framework/Messages/PluginMessages.h"
#include "Skin/GUIRenderer.h"

#include <bit>

namespace ovra {
namespace {

constexpr Address kToVisualisationPlugin{destination::kUserComponents, Identifier{L"lightshow"}};

} // namespace

void PrismGUIVisualisation::Update(float seconds)
{
    if (GetPicture().IsEmpty())
        return;

    SetHoldHidden(!IsPluginActive());
    if (IsHeldHidden())
        SetOpacity(0, Fade::Gradually);
    else if (IsShown() && IsTransparent() && !IsDisabled() && MayShow())
        SetOpacity(1, Fade::Gradually);

    if (IsVisible())
        FetchPicture();
    GUIVisualisation::Update(seconds);
}

bool PrismGUIVisualisation::IsPluginActive() const
{
    // Starts at 0, so that a message nobody answers counts as inactive.
    int active = 0;
    GetOwner().GetHost().SendTo(kToVisualisationPlugin, msg::kIsActive, msg::kIsActive.value(active));
    return active > 0;
}

void PrismGUIVisualisation::FetchPicture()
{
    namespace vis = msg::GetVisData;
    GUIPicture& picture = GetPicture();
    bool updated = false;
    // The pixels go straight into the picture's own buffer, so its width and height have to match
    // that buffer. The flag starts false, and ShowPicture is called only if the receiver sets it.
    GetOwner().GetHost().Send(vis::kAction, vis::kPixels(reinterpret_cast<RGBQUAD*>(picture.pixels.data())),
                              vis::kWidth(int{picture.width}), vis::kHeight(int{picture.height}),
                              vis::kBaseColor(std::bit_cast<RGBQUAD>(GetBaseColour())), vis::kWasUpdated(updated));
    if (updated)
        ShowPicture();
}

bool PrismGUIVisualisation::OnMouseDown(const MouseEvent& event)
{
    if (event.button != GUIMouseButton::Left)
        return GUIVisualisation::OnMouseDown(event);

    GetOwner().GetHost().Send(msg::kAlternateVis);
    return true;
}

} // namespace ovra
