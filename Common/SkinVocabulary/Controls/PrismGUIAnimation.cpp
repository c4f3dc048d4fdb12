/*
 * Applies the options in an animation's name and keeps its frame in step with others through host
 * messages. ParseOptions decides whether frames are sent, OnFrameChanged sends them, and OnMessage
 * takes them in.
 */
#include "SkinVocabulary/Controls/PrismGUIAnimation.h"

#include "Framework/Messages/PluginMessages.h"
#include "Skin/Document/LayerName.h"
#include "Skin/GUIRenderer.h"
#include "SkinVocabulary/OptionFlag.h"

namespace ovra {

void PrismGUIAnimation::ParseOptions()
{
    GUIAnimation::ParseOptions();
    SetPaused(HasFlag(OptionFlag::Paused));
    // OnFrameChanged reads the id without a check and relies on this flag being false when there
    // is none.
    m_transfersFrame = GetId() && HasKeyword(GetName(), L"xfer");
}

void PrismGUIAnimation::ApplyNextFrame()
{
    GUIAnimation::ApplyNextFrame();
    if (IsTimed())
        SetPaused(HasFlag(OptionFlag::Paused));
}

void PrismGUIAnimation::GetFadeOptions(const GUIObject& object, FadeOptions& options) const
{
    // Options that are already set stay set, as this only adds to them.
    options.fadeIn |= object.HasFlag(OptionFlag::FadeBetween) || object.HasFlag(OptionFlag::FadeIn);
    options.fadeOut |= object.HasFlag(OptionFlag::FadeBetween) || object.HasFlag(OptionFlag::FadeOut);
}

void PrismGUIAnimation::OnFrameChanged()
{
    namespace transfer = msg::GuiXfer;
    if (m_transfersFrame)
    {
        GetOwner().GetHost().Send(transfer::kAction, transfer::kObjectId(PathText{*GetId()}),
                                  transfer::kCurrentFrame(GetCurrentFrame()));
    }
}

void PrismGUIAnimation::OnMessage(const ComponentMessage& message)
{
    // A message without a frame falls back to the current one.
    GoToFrame(message.GetParameter(msg::GuiXfer::kCurrentFrame, GetCurrentFrame()));
}

bool PrismGUIAnimationFrame::HasFlag(OptionFlag flag) const
{
    return GUIAnimationFrame::HasFlag(flag) || (!IsIndicator(flag) && GetAnimation().HasFlag(flag));
}

} // namespace ovra
