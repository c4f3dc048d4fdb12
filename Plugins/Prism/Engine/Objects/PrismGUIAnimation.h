// A group of layers of which one is current at a time, by a timer or by a quantity of the player. A frame that becomes
// current runs its click actions.
#pragma once

#include "Prism/Engine/Objects/PrismGUIObject.h"

namespace ovra::v4 {

class PrismGUIAnimation final : public PrismGUIObject
{
public:
    // The frames are to be added next, at least one and the top-most first.
    PrismGUIAnimation(PrismContext& context, PSDLayerInfo& folder);
    void AddFrame(std::unique_ptr<PrismGUIObject> frame);

    int GetFrame() const { return m_current; }

    // Shows that frame instead, without a fade and without its actions. False for the current one, or one it lacks.
    bool SetFrame(int index);

    void SetPaused(bool paused) { m_paused = paused; }
    void SetReverse(bool reverse) { m_reverse = reverse; }
    void SwitchDirection();

    // Only for an animation that plays once.
    void Restart();

    // These apply to the current frame too.
    void SetOpacity(float opacity, Fade fade) override;
    void SetShown(bool shown) override;
    void SetDisabled(bool disabled) override;

    void Update(float seconds) override;
    void Draw(DIBSurface& surface, const GUIRect& area) override;
    void Invalidate() override;
    PrismGUIObject* HitTest(POINT point, bool alphaTest) override { return Current().HitTest(point, alphaTest); }
    bool OnClick() override { return Current().OnClick(); }
    bool Trigger(UINT keys) override;

private:
    void Show(bool show) override;

    PrismGUIObject& Current() const { return *m_frames[m_current]; }
    int GetLastFrame() const { return static_cast<int>(m_frames.size()) - 1; }
    int GetFirstInPlay() const { return m_reverse ? GetLastFrame() : 0; }
    bool IsOtherFrame(int index) const { return index != m_current && index >= 0 && index <= GetLastFrame(); }
    float GetFrameDelay() const;
    Fade FadeOfCurrent(OptionFlag wish) const;

    void FollowValue(PlayerValue value);
    void Step();
    void ChangeFrame(int index);

    int m_type;
    bool m_reverse;
    int m_current;
    bool m_paused;
    float m_frameTimer = 0; // seconds
    PrismGUIObjects m_frames;
};

// A member that is no text or other display. It has its animation's options too, but for the indicators.
class PrismGUIAnimationFrame final : public PrismGUIObject
{
public:
    PrismGUIAnimationFrame(const PrismGUIAnimation& animation, PSDLayerInfo& layer)
        : PrismGUIObject(animation.GetContext(), ControlId::AnimationFrame, layer), m_animation(animation)
    {}

    bool HasFlag(OptionFlag flag) const override
    {
        return PrismGUIObject::HasFlag(flag) || (!IsIndicatorFlag(flag) && m_animation.HasFlag(flag));
    }

private:
    const PrismGUIAnimation& m_animation;
};

} // namespace ovra::v4
