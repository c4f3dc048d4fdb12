// An animation with the options of its name: paused at the start, fading between frames, and keeping step with the
// animations of the same "id" in other windows.
#pragma once

#include "Skin/Objects/GUIAnimation.h"

namespace ovra {

class PrismGUIAnimation final : public GUIAnimation
{
public:
    using GUIAnimation::GUIAnimation;

    void ApplyNextFrame() override;

private:
    void ParseOptions() override;
    void GetFadeOptions(const GUIObject& object, FadeOptions& options) const override;
    void OnFrameChanged() override;
    void OnMessage(const ComponentMessage& message) override;

    bool m_transfersFrame = false;
};

class PrismGUIAnimationFrame final : public GUIAnimationFrame
{
public:
    using GUIAnimationFrame::GUIAnimationFrame;

    // A frame takes the mouse in its animation's place, so it has that animation's options too, indicators aside.
    bool HasFlag(OptionFlag flag) const override;
};

} // namespace ovra
