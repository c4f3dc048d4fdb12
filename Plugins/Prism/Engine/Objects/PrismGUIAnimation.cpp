/*
 * Plays a folder of frames, driven either by time or by a value of the player. Update moves fades
 * on and then decides whether another frame is due. Frames in play change through ChangeFrame,
 * which fades and also runs the new frame's click, while SetFrame swaps them silently. State set
 * on the animation is passed to the current frame, so a frame that has been left keeps its own
 * state and can finish fading out.
 */
#include "Prism/Engine/Objects/PrismGUIAnimation.h"

#include "Prism/Engine/LayerOptions.h"

#include <cmath>

namespace ovra::v4 {
namespace {

// The values of "animtype" that a timer drives. Those of PlayerValue follow.
constexpr int kLoop = 0;
constexpr int kOnce = 1;
constexpr int kOnceAndVanish = 2;

constexpr int kDefaultDelay = 5;
constexpr float kSecondsPerDelay = 0.02f;

} // namespace

PrismGUIAnimation::PrismGUIAnimation(PrismContext& context, PSDLayerInfo& folder)
    : PrismGUIObject(context, ControlId::Animation, folder), m_type(folder.animation.type),
      m_reverse(folder.animation.reverse), m_current(folder.animation.startFrame), m_paused(HasFlag(OptionFlag::Paused))
{}

void PrismGUIAnimation::AddFrame(std::unique_ptr<PrismGUIObject> frame)
{
    // Before the push, the number of frames is the index of the new one: with start frame 2, the
    // third to be added is shown.
    const bool shown = IsShown() && std::ssize(m_frames) == m_current;
    frame->SetOpacity(shown ? 1.0f : 0.0f, Fade::AtOnce);
    frame->SetShown(shown);
    m_frames.push_back(std::move(frame));
}

bool PrismGUIAnimation::SetFrame(int index)
{
    if (!IsOtherFrame(index))
        return false;
    Current().SetOpacity(0, Fade::AtOnce);
    m_current = index;
    // The new frame takes over whether the animation is shown and faded out, so a change while it
    // is hidden does not reveal it.
    Current().SetShown(IsShown());
    Current().SetOpacity(IsFadedOut() ? 0.0f : 1.0f, Fade::AtOnce);
    return true;
}

// One that has not left its first frame yet would otherwise be at its end.
void PrismGUIAnimation::SwitchDirection()
{
    // Of five frames, a forward animation still at 0 jumps to 4 and can run back; one at 2 stays
    // there and only turns round.
    const bool atStart = m_current == GetFirstInPlay();
    m_reverse = !m_reverse;
    if (atStart)
        SetFrame(GetFirstInPlay());
}

void PrismGUIAnimation::Restart()
{
    // Loops and animations that follow a value have no end to come back from, and are left as they
    // are.
    if (m_type != kOnce && m_type != kOnceAndVanish)
        return;
    if (IsOtherFrame(GetFirstInPlay()))
        ChangeFrame(GetFirstInPlay());
    // This lifts the pause that Step sets at the end, unless the layer's own option asks for a
    // paused start.
    m_paused = HasFlag(OptionFlag::Paused);
}

bool PrismGUIAnimation::Trigger(UINT)
{
    Restart();
    return false;
}

void PrismGUIAnimation::Show(bool show)
{
    // Tested before the base class changes the state, so that showing a visible animation again
    // does not rewind it.
    if (show && !IsVisible())
        Restart();
    PrismGUIObject::Show(show);
}

void PrismGUIAnimation::SetOpacity(float opacity, Fade fade)
{
    Current().SetOpacity(opacity, fade);
    PrismGUIObject::SetOpacity(opacity, fade);
}

void PrismGUIAnimation::SetShown(bool shown)
{
    Current().SetShown(shown);
    PrismGUIObject::SetShown(shown);
}

void PrismGUIAnimation::SetDisabled(bool disabled)
{
    Current().SetDisabled(disabled);
    PrismGUIObject::SetDisabled(disabled);
}

void PrismGUIAnimation::Update(float seconds)
{
    PrismGUIObject::Update(seconds);
    if (!IsVisible())
        return;
    // Every frame is updated, not just the current one, because the previous one may still be
    // fading out.
    for (const auto& frame : m_frames)
        frame->Update(seconds);
    // The time of a frame begins to count when its fade has ended, so a fade lengthens its stay.
    if (m_paused || !Current().IsSettled())
        return;

    m_frameTimer += seconds;
    if (m_type >= static_cast<int>(PlayerValue::LevelLeft) && m_type <= static_cast<int>(PlayerValue::Treble))
        FollowValue(static_cast<PlayerValue>(m_type));
    else if (m_type >= kLoop && m_type <= kOnceAndVanish && m_frameTimer >= GetFrameDelay())
        Step();
}

float PrismGUIAnimation::GetFrameDelay() const
{
    const int ownDelay = ParseIntOption(L"delay", GetName()).value_or(kDefaultDelay);
    // The frame's own delay goes before that of the animation, and 5 applies without either: 5 *
    // 0.02 = 0.1 seconds.
    return static_cast<float>(ParseIntOption(L"delay", Current().GetName()).value_or(ownDelay)) * kSecondsPerDelay;
}

void PrismGUIAnimation::FollowValue(PlayerValue value)
{
    const float level = std::abs(ReadPlayerValue(m_context.host, value));
    // NaN cannot be turned into a frame number, so the current frame stays.
    if (std::isnan(level))
        return;
    // Rounded down: with last frame 10, a level of 0.25 gives 2, or 8 in reverse. The far end is
    // reached only from a level of 1.
    const int step = static_cast<int>(static_cast<float>(GetLastFrame()) * std::min(level, 1.0f));
    if (const int index = m_reverse ? GetLastFrame() - step : step; index != m_current)
        ChangeFrame(index);
}

void PrismGUIAnimation::Step()
{
    // Set to zero rather than reduced by the delay, so a late update moves one frame and does not
    // catch up.
    m_frameTimer = 0;
    if (const int next = m_current + (m_reverse ? -1 : 1); IsOtherFrame(next))
        return ChangeFrame(next);
    if (m_type == kLoop)
        return ChangeFrame(GetFirstInPlay());

    // Both one-time types rest here until a restart or an action lifts the pause. The vanishing
    // type fades out its last frame and leaves the animation itself marked as shown.
    m_paused = true;
    if (m_type == kOnce)
        Current().Appear(Fade::AtOnce);
    else
        Current().SetOpacity(0, FadeOfCurrent(OptionFlag::FadeOut));
}

void PrismGUIAnimation::ChangeFrame(int index)
{
    // A loop of one frame comes back to the same index, and must not fade out the frame that is
    // about to appear.
    if (index != m_current)
        Current().SetOpacity(0, FadeOfCurrent(OptionFlag::FadeOut));
    m_current = index;
    Current().Appear(FadeOfCurrent(OptionFlag::FadeIn));
    // Last, because the frame's actions can reach this animation again and change m_current.
    Current().OnClick();
}

Fade PrismGUIAnimation::FadeOfCurrent(OptionFlag wish) const
{
    const auto wishes = [wish](const PrismGUIObject& object) {
        return object.HasFlag(wish) || object.HasFlag(OptionFlag::FadeBetween);
    };
    // The option may stand on the animation or on the frame. In ChangeFrame that is the old frame
    // for the way out and the new one for the way in.
    return wishes(*this) || wishes(Current()) ? Fade::Gradually : Fade::AtOnce;
}

void PrismGUIAnimation::Draw(DIBSurface& surface, const GUIRect& area)
{
    for (const auto& frame : m_frames)
    {
        // All visible frames are drawn, so that two can overlap during a fade. Those with
        // SnapRectangle are not painted.
        if (frame->IsVisible() && !frame->HasFlag(OptionFlag::SnapRectangle))
            frame->Draw(surface, area);
    }
}

void PrismGUIAnimation::Invalidate()
{
    for (const auto& frame : m_frames)
    {
        if (frame->IsVisible())
            frame->Invalidate();
    }
}

} // namespace ovra::v4
