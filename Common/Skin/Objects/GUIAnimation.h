// A layer group that shows one of its members at a time. The frames follow a timer or a value of the player.
#pragma once

#include "Skin/Objects/GUIObject.h"

#include <memory>

namespace ovra {

// The values of "animtype".
enum class AnimationType
{
    Loop = 0,
    Once = 1,         // the last frame stays
    OnceThenHide = 2, // the last frame goes
    LevelLeft = 3,
    LevelRight = 4,
    NetBuffer = 5,
    Volume = 6,
    Position = 7,
    Balance = 8,
    Bass = 9,
    Mid = 10,
    Treble = 11,
};

class GUIAnimation : public GUIObject
{
public:
    using GUIObject::GUIObject;

    // Takes the group's own layer and the objects made of its members, the top-most first.
    void InitFromGroup(const PSDLayerInfo& group, std::vector<std::unique_ptr<GUIObject>> frames);

    int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
    int GetCurrentFrame() const { return m_currentFrame; }

    // Changes to a frame and runs its click actions. The current frame, or one that does not exist, changes nothing.
    void GoToFrame(int index);

    // Sends a timed animation back to its start frame.
    virtual void ApplyNextFrame();

    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    bool IsReversed() const { return m_reverse; }
    void SetReversed(bool reverse) { m_reverse = reverse; }

    void MoveBy(int dx, int dy) override;
    bool IsVisible() const override;
    void Show(bool on) override;
    void SetShown(bool shown) override;
    void SetOpacity(float target, Fade fade) override;
    void SetDisabled(bool disabled) override;
    void Update(float seconds) override;
    void Draw(const DrawTarget& target) override;
    void Invalidate() override;

    GUIObject* HitTest(int x, int y, bool testAlpha) override;
    bool OnClick() override;
    bool Trigger(unsigned keys) override;

protected:
    struct FadeOptions
    {
        bool fadeIn = false;
        bool fadeOut = false;
    };

    bool IsTimed() const { return m_type == AnimationType::Loop || PlaysOnce(); }
    GUIRect GetInitialRect(const PSDLayerInfo& layer) const override;

    // Turns on the fades that `object`, the animation or one of its frames, asks for.
    virtual void GetFadeOptions(const GUIObject& /*object*/, FadeOptions& /*options*/) const {}
    virtual void OnFrameChanged() {}

private:
    struct Frame
    {
        std::unique_ptr<GUIObject> object;
        float delay; // seconds
    };

    bool PlaysOnce() const { return m_type == AnimationType::Once || m_type == AnimationType::OnceThenHide; }
    GUIObject& Current() const { return *m_frames[m_currentFrame].object; }
    void StepTimer(float seconds);
    void OnSequenceEnd();
    void FollowPlayer();

    std::vector<Frame> m_frames; // never empty once the group has been taken
    AnimationType m_type = AnimationType::Loop;
    int m_currentFrame = 0;
    int m_startFrame = 0;
    float m_elapsed = 0; // seconds on the current frame
    bool m_reverse = false;
    bool m_paused = false;
};

// A member of an animation that is no other control.
class GUIAnimationFrame : public GUIObject
{
public:
    GUIAnimationFrame(GUIRenderer& owner, ControlId controlId, const GUIAnimation& animation)
        : GUIObject(owner, controlId), m_frameAnimation(animation)
    {}

protected:
    const GUIAnimation& GetAnimation() const { return m_frameAnimation; }

private:
    const GUIAnimation& m_frameAnimation;
};

} // namespace ovra
