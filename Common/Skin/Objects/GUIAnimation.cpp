/*
 * Keeps all frames of a group in one list and shows one of them through its opacity, while the
 * frame it leaves goes to zero. Update moves the fades and then either runs a timer or turns a
 * player value into an index; both ways lead to GoToFrame. Visibility, opacity and clicks are
 * passed to the current frame, whereas moving and drawing go through the whole list. The frames
 * must be in place before anything that calls Current().
 */
#include "Skin/Objects/GUIAnimation.h"

#include "Skin/Document/LayerName.h"
#include "Skin/GUIRenderer.h"
#include "Skin/PlayerValue.h"

#include <cmath>

namespace ovra {
namespace {

constexpr float kDefaultDelay = 0.1f; // seconds
constexpr float kDelayUnit = 0.02f;   // seconds

// A delay of 5 in the layer name gives 5 * 0.02 = 0.1 seconds. Without the keyword the caller's
// value stands, so a frame falls back on its group and the group on the default.
float ReadDelay(std::wstring_view layerName, float otherwise)
{
    const std::optional<int> units = GetKeywordInt(layerName, L"delay");
    return units ? static_cast<float>(*units) * kDelayUnit : otherwise;
}

// Empty for the timed types and for a number that no enumerator has; FollowPlayer then leaves the
// frame as it is.
std::optional<PlayerValue> GetSource(AnimationType type)
{
    static constexpr std::pair<AnimationType, PlayerValue> kSources[] = {
        {AnimationType::LevelLeft, PlayerValue::LevelLeft}, {AnimationType::LevelRight, PlayerValue::LevelRight},
        {AnimationType::NetBuffer, PlayerValue::NetBuffer}, {AnimationType::Volume, PlayerValue::Volume},
        {AnimationType::Position, PlayerValue::Position},   {AnimationType::Balance, PlayerValue::Balance},
        {AnimationType::Bass, PlayerValue::Bass},           {AnimationType::Mid, PlayerValue::Mid},
        {AnimationType::Treble, PlayerValue::Treble},
    };
    for (const auto& [sourceType, value] : kSources)
    {
        if (sourceType == type)
            return value;
    }
    return std::nullopt;
}

Fade FadeIf(bool fade)
{
    return fade ? Fade::Gradually : Fade::AtOnce;
}

} // namespace

void GUIAnimation::InitFromGroup(const PSDLayerInfo& group, std::vector<std::unique_ptr<GUIObject>> frames)
{
    m_type = static_cast<AnimationType>(group.animation.type);
    m_reverse = group.animation.reverse;
    m_currentFrame = m_startFrame = group.animation.startFrame;

    const float groupDelay = ReadDelay(group.name, kDefaultDelay);
    for (std::unique_ptr<GUIObject>& frame : frames)
    {
        // The list grows with each pass, so its size is the index of the frame being added.
        const bool showing = group.visible && GetFrameCount() == m_startFrame;
        frame->SetOpacity(showing ? 1.0f : 0.0f, Fade::AtOnce);
        frame->SetShown(showing);
        const float delay = ReadDelay(frame->GetName(), groupDelay);
        m_frames.push_back({std::move(frame), delay});
    }
    // Comes last because it asks GetInitialRect for the area and sets visibility and opacity, all
    // of which go to Current().
    InitFromLayer(group);
}

// A group has no area of its own.
GUIRect GUIAnimation::GetInitialRect(const PSDLayerInfo&) const
{
    return Current().GetRect();
}

void GUIAnimation::GoToFrame(int index)
{
    if (index == m_currentFrame || index < 0 || index >= GetFrameCount())
        return;

    GUIObject& previous = Current();
    FadeOptions options;
    // The options add up: the animation and the old frame decide the fade out, and the new frame
    // can still add a fade in. The old frame stays shown at a target of zero, because an object
    // that is not shown does not step its fade.
    GetFadeOptions(*this, options);
    GetFadeOptions(previous, options);
    previous.SetOpacity(0, FadeIf(options.fadeOut));

    m_currentFrame = index;
    GUIObject& next = Current();
    GetFadeOptions(next, options);
    next.SetOpacity(1, FadeIf(options.fadeIn));
    next.SetShown(true);

    // Either of these may come back here and change the frame again, so they run last.
    OnFrameChanged();
    Current().OnClick();
}

void GUIAnimation::ApplyNextFrame()
{
    if (IsTimed())
        GoToFrame(m_startFrame);
}

void GUIAnimation::Update(float seconds)
{
    GUIObject::Update(seconds);
    if (!IsVisible())
        return;

    // The frame that was left needs its updates too, or its fade out would stop halfway.
    for (const Frame& frame : m_frames)
        frame.object->Update(seconds);

    // A cross-fade is finished before the next one begins, and a new frame would undo the animation's own fading out,
    // also in the tick that completes it.
    const bool fadingOut = IsShown() && IsFading() && GetTargetOpacity() == 0;
    if (m_paused || Current().IsFading() || fadingOut || !IsVisible())
        return;

    if (IsTimed())
        StepTimer(seconds);
    else
        FollowPlayer();
}

void GUIAnimation::StepTimer(float seconds)
{
    m_elapsed += seconds;
    if (m_elapsed < m_frames[m_currentFrame].delay)
        return;

    // The excess is dropped and a tick moves one frame at most. With a delay of 0.1 and ticks of
    // 0.04 seconds the frame changes at 0.12.
    m_elapsed = 0;
    const int next = m_currentFrame + (m_reverse ? -1 : 1);
    if (next >= 0 && next < GetFrameCount())
        GoToFrame(next);
    else
        OnSequenceEnd();
}

void GUIAnimation::OnSequenceEnd()
{
    if (m_type == AnimationType::Loop)
    {
        // A loop goes round to the first frame, or to the last in reverse, and not to the start
        // frame.
        GoToFrame(m_reverse ? GetFrameCount() - 1 : 0);
        return;
    }

    Current().SetOpacity(1, Fade::AtOnce);
    Current().SetShown(m_type == AnimationType::Once);
    m_paused = true;
}

void GUIAnimation::FollowPlayer()
{
    const std::optional<PlayerValue> source = GetSource(m_type);
    if (!source)
        return;

    // The buffer's frames share the way up to 100 %, which has none; of the other values the last frame is the maximum.
    const float value = ReadPlayerValue(GetOwner().GetHost(), *source);
    // With 10 frames a buffer at 0.55 gives 10 * 55 / 100 = frame 5, and at 1.0 it gives 10, which
    // GoToFrame ignores. Another value of 0.55 over 11 frames gives 5.5, cut to 5.
    const int index = *source == PlayerValue::NetBuffer
                          ? GetFrameCount() * static_cast<int>(std::lround(value * 100)) / 100
                          : static_cast<int>(static_cast<float>(GetFrameCount() - 1) * value);
    GoToFrame(m_reverse ? GetFrameCount() - 1 - index : index);
}

void GUIAnimation::MoveBy(int dx, int dy)
{
    GUIObject::MoveBy(dx, dy);
    for (const Frame& frame : m_frames)
        frame.object->MoveBy(dx, dy);
}

bool GUIAnimation::IsVisible() const
{
    return Current().IsVisible() || GUIObject::IsVisible();
}

void GUIAnimation::Show(bool on)
{
    Current().Show(on);
    // Show has only set a target so far, so an animation that was fully faded out still counts as
    // invisible here. Only then does a one-time sequence return to its start.
    if (on && !IsVisible() && PlaysOnce())
        ApplyNextFrame();
    GUIObject::Show(on);
}

void GUIAnimation::SetShown(bool shown)
{
    Current().SetShown(shown);
    GUIObject::SetShown(shown);
}

void GUIAnimation::SetOpacity(float target, Fade fade)
{
    // The other frames must not get this, or they would all appear at once. The animation's own
    // opacity is kept alongside for IsVisible and for the fade-out test in Update.
    Current().SetOpacity(target, fade);
    GUIObject::SetOpacity(target, fade);
}

void GUIAnimation::SetDisabled(bool disabled)
{
    Current().SetDisabled(disabled);
    GUIObject::SetDisabled(disabled);
}

void GUIAnimation::Draw(const DrawTarget& target)
{
    for (const Frame& frame : m_frames)
    {
        if (frame.object->IsVisible())
            frame.object->Draw(target);
    }
}

void GUIAnimation::Invalidate()
{
    for (const Frame& frame : m_frames)
    {
        if (frame.object->IsVisible())
            frame.object->Invalidate();
    }
}

GUIObject* GUIAnimation::HitTest(int x, int y, bool testAlpha)
{
    const GUIRect& rect = GetRect();
    const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
    // The area began as that of the start frame, so a larger frame takes the mouse only inside it.
    // The frame itself is returned and receives the input.
    return inside ? Current().HitTest(x, y, testAlpha) : nullptr;
}

bool GUIAnimation::OnClick()
{
    return Current().OnClick();
}

bool GUIAnimation::Trigger(unsigned)
{
    if (PlaysOnce())
        ApplyNextFrame();
    return false;
}

} // namespace ovra
