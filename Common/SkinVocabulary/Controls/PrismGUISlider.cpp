/*
 * Converts between a position on the slider and a value from 0 to 1, in both directions. To show a
 * value, UpdateAnimation reads it from the player, the equalizer or a linked object and turns it
 * into a pixel offset for the bar and the knob. To change one, Drag turns the cursor into a
 * fraction from the left or top edge, and Apply hands it to whatever the control id selects.
 * Reversed directions are mirrored once on each path. Both paths share m_pendingSeek, which holds
 * the time of a drag with Shift until the release.
 */
#include "SkinVocabulary/Controls/PrismGUISlider.h"

#include "Skin/PlayerValue.h"
#include "SkinVocabulary/PrismGUISystem.h"

#include <cmath>

namespace ovra {
namespace {

// A linked object stays just visible, and so keeps taking the mouse.
constexpr float kLeastDraggedOpacity = 0.001f;

constexpr std::pair<ControlId, PlayerValue> kPlayerValues[] = {
    {ControlId::Volume, PlayerValue::Volume},         {ControlId::LeftMeter, PlayerValue::LevelLeft},
    {ControlId::RightMeter, PlayerValue::LevelRight}, {ControlId::Balance, PlayerValue::Balance},
    {ControlId::Progress, PlayerValue::Position},     {ControlId::NetBuffer, PlayerValue::NetBuffer},
    {ControlId::BassMeter, PlayerValue::Bass},        {ControlId::MidMeter, PlayerValue::Mid},
    {ControlId::TrebleMeter, PlayerValue::Treble},
};

// An empty whole, such as the length of a missing track, gives 0 instead of a division by zero.
// The division is done in double because a float cannot hold each int above 16,777,216 exactly.
float Ratio(int part, int whole)
{
    return whole > 0 ? static_cast<float>(static_cast<double>(part) / whole) : 0;
}

} // namespace

PrismGUISlider::PrismGUISlider(PrismGUISystem& system, ControlId controlId, SliderDirection direction)
    : GUISlider(system, controlId), m_system(system), m_direction(direction)
{}

void PrismGUISlider::ParseOptions()
{
    GUISlider::ParseOptions();
    UpdateAnimation(0);
}

bool PrismGUISlider::IsVertical() const
{
    return m_direction == SliderDirection::TopToBottom || m_direction == SliderDirection::BottomToTop;
}

bool PrismGUISlider::IsReversed() const
{
    return m_direction == SliderDirection::BottomToTop || m_direction == SliderDirection::RightToLeft;
}

std::optional<std::size_t> PrismGUISlider::GetEqualizerBand() const
{
    // Relies on the band ids being consecutive and in the order of EqualizerState::bands, so that
    // Eq32Hz gives 0 and the id after it gives 1.
    if (GetControlId() < ControlId::Eq32Hz || GetControlId() > ControlId::Eq16kHz)
        return std::nullopt;
    return static_cast<std::size_t>(GetControlId()) - static_cast<std::size_t>(ControlId::Eq32Hz);
}

GUIObject* PrismGUISlider::FindLinkedObject() const
{
    // A frame slider skips links that are not animations, while other sliders take the first
    // linked object whatever it is.
    const bool wantsAnimation = GetControlId() == ControlId::AnimationFrameSlider;
    for (GUIObject* object : GetLinkedObjects())
    {
        if (!wantsAnimation || object->GetControlId() == ControlId::Animation)
            return object;
    }
    return nullptr;
}

GUIAnimation* PrismGUISlider::FindLinkedAnimation() const
{
    return dynamic_cast<GUIAnimation*>(FindLinkedObject());
}

void PrismGUISlider::Update(float seconds)
{
    GUISlider::Update(seconds);
    GUIObject* knob = GetKnob();
    if (!knob)
        return;

    // A knob is a button, and a button that is not held hidden fades itself back in.
    const bool hidden = GetTargetOpacity() == 0 || HasNothingToMark();
    // Acts only when the state changes, so that a fade is started once and not again at each
    // update.
    if (hidden != knob->IsHeldHidden())
    {
        knob->SetHoldHidden(hidden);
        knob->SetOpacity(hidden ? 0.0f : 1.0f, Fade::Gradually);
    }
    knob->Update(seconds);
}

bool PrismGUISlider::HasNothingToMark() const
{
    // The host is asked about a stream only while the slider is visible, which saves a message per
    // update for hidden ones.
    if (GetControlId() == ControlId::Progress)
        return m_system.GetIndicatorStates().stopped || (IsVisible() && m_system.GetHost().Ask(msg::kGetIcyStream));
    return GetControlId() == ControlId::PlaylistScroll && GetValue() < 0;
}

void PrismGUISlider::UpdateAnimation(float seconds)
{
    GUISlider::UpdateAnimation(seconds);
    // Without a value the bar and knob stay where they were last placed.
    if (const std::optional<float> value = IsVisible() ? ReadValue() : std::nullopt)
    {
        // Written as a test for greater than 0 so that a NaN also becomes 0 and never reaches the
        // cast to int. On a slider 200 pixels long, 0.25 gives offset 50, or 150 when reversed.
        const float bounded = *value > 0 ? std::min(*value, 1.0f) : 0;
        PlaceKnob(static_cast<int>(static_cast<float>(GetLength()) * (IsReversed() ? 1 - bounded : bounded)));
    }
}

std::optional<float> PrismGUISlider::ReadValue() const
{
    const HostClient& host = m_system.GetHost();
    // Comes before the player's position, so that during a drag with Shift the knob stays at the
    // chosen time while playback goes on.
    if (m_pendingSeek)
        return Ratio(*m_pendingSeek, ReadTrackLength(host));
    if (const std::optional<std::size_t> band = GetEqualizerBand())
        return Ratio(ReadEqualizer(host).bands[*band], 100);
    for (const auto& [controlId, value] : kPlayerValues)
    {
        if (controlId == GetControlId())
            return ReadPlayerValue(host, value);
    }

    if (GetControlId() == ControlId::Transparency)
    {
        const GUIObject* linked = FindLinkedObject();
        return linked ? std::optional{linked->GetTargetOpacity()} : std::nullopt;
    }

    // Rows and frames come in steps, which a knob that is being dragged follows only on request.
    if (IsPressed() && !HasFlag(OptionFlag::SnapValue))
        return std::nullopt;
    if (GetControlId() == ControlId::PlaylistScroll)
        return GetValue();
    // Frames count from 0, so frame 5 of 11 gives 5 / 10 = 0.5. An animation with a single frame
    // gives 0 through Ratio.
    if (const GUIAnimation* animation = FindLinkedAnimation())
        return Ratio(animation->GetCurrentFrame(), animation->GetFrameCount() - 1);
    return std::nullopt;
}

void PrismGUISlider::PlaceKnob(int offset)
{
    const GUIRect rect = GetRect();
    const int x = rect.left + (IsVertical() ? GetWidth() / 2 : offset);
    const int y = rect.top + (IsVertical() ? offset : GetHeight() / 2);
    // The clip is what makes the bar fill. With left edge 10 and offset 30, a left-to-right slider
    // shows x from 10 to 40, and a reversed one shows from 40 to its right edge.
    if (!HasFlag(OptionFlag::Animation))
    {
        GUIRect bar = rect;
        if (IsVertical())
            (IsReversed() ? bar.top : bar.bottom) = y;
        else
            (IsReversed() ? bar.left : bar.right) = x;
        SetClip(bar);
    }
    MoveKnob(x, y);
}

// An id accepted here needs its own case in Apply or has to be an equalizer band, because Apply's
// default case dereferences the band without a check. Meters are left out and only show their
// value.
bool PrismGUISlider::CanDrag() const
{
    using enum ControlId;
    const ControlId id = GetControlId();
    return id == Volume || id == Balance || id == Progress || id == PlaylistScroll || id == AnimationFrameSlider ||
           id == Transparency || GetEqualizerBand();
}

bool PrismGUISlider::BeginDrag(const MouseEvent& event)
{
    // The press itself already moves the value to the cursor, before any mouse move.
    Drag(event);
    return CanDrag();
}

bool PrismGUISlider::OnMouseMove(const MouseEvent& event)
{
    GUISlider::OnMouseMove(event);
    if (event.button == GUIMouseButton::Left)
        Drag(event);
    return true;
}

bool PrismGUISlider::OnMouseUp(const MouseEvent& event)
{
    // Repeats the last step without the Shift bit, so that DragTime takes its immediate branch and
    // sends the seek that was held back.
    if (m_pendingSeek && event.button == GUIMouseButton::Left)
        Drag({event.button, event.x, event.y, event.keys & ~MK_SHIFT});
    m_pendingSeek.reset();
    return GUISlider::OnMouseUp(event);
}

void PrismGUISlider::OnCaptureLost()
{
    // Losing the capture drops a held-back seek without sending it, unlike a release.
    m_pendingSeek.reset();
    GUISlider::OnCaptureLost();
}

void PrismGUISlider::Drag(const MouseEvent& event)
{
    if (!CanDrag() || HasFlag(OptionFlag::ReadOnly) || GetLength() <= 0)
        return;

    // The cursor can leave the slider during a drag, so the offset is held between the two ends.
    const int offset = std::clamp(IsVertical() ? event.y - GetRect().top : event.x - GetRect().left, 0, GetLength());
    if (!Apply(Ratio(offset, GetLength()), event.keys))
        return;

    const bool stepped =
        GetControlId() == ControlId::PlaylistScroll || GetControlId() == ControlId::AnimationFrameSlider;
    // These read the value back after the change, so the knob lands on the step or opacity
    // actually set. Other sliders without the Animation flag put the knob right at the cursor.
    if ((stepped && HasFlag(OptionFlag::SnapValue)) || GetControlId() == ControlId::Transparency)
        UpdateAnimation(0);
    else if (!HasFlag(OptionFlag::Animation))
        PlaceKnob(offset);

    if (m_system.GetHooks().sliderChanged)
        m_system.GetHooks().sliderChanged(*this);
}

bool PrismGUISlider::Apply(float fraction, unsigned keys)
{
    // Time and frames get the unmirrored fraction, because DragTime and DragFrame mirror it
    // themselves after rounding to whole milliseconds or frames.
    const float value = IsReversed() ? 1 - fraction : fraction;
    switch (GetControlId())
    {
    case ControlId::Volume:
        m_system.GetHost().Tell(msg::kSetVolume, value);
        return true;
    case ControlId::Balance:
        DragBalance(value);
        return true;
    case ControlId::Progress:
        return DragTime(fraction, keys);
    case ControlId::PlaylistScroll:
        SetValue(value);
        return true;
    case ControlId::AnimationFrameSlider:
        return DragFrame(fraction);
    case ControlId::Transparency:
        return DragTransparency(value);
    default:
        DragEqualizerBand(value);
        return true;
    }
}

void PrismGUISlider::DragBalance(float value) const
{
    // Values around the middle snap to exact centre: 0.52 sends 0, while 0.75 sends 0.5 and the
    // ends send -1 and 1.
    const bool nearCentre = value > 0.45f && value < 0.55f;
    m_system.GetHost().Tell(msg::kSetBalance, nearCentre ? 0 : 2 * value - 1);
}

void PrismGUISlider::DragEqualizerBand(float value) const
{
    // The whole state is read first and written back, so that the other bands and the two switches
    // keep their settings. A value of 0.756 is stored as 76.
    EqualizerState equalizer = ReadEqualizer(m_system.GetHost());
    equalizer.bands[*GetEqualizerBand()] = static_cast<int>(std::lround(value * 100));
    WriteEqualizer(m_system.GetHost(), equalizer);
}

bool PrismGUISlider::DragTime(float fraction, unsigned keys)
{
    const HostClient& host = m_system.GetHost();
    const int length = ReadTrackLength(host);
    if (length <= 0)
        return false;

    // In a track of 200,000 ms, a fraction of 0.25 gives 50,000, or 150,000 when reversed.
    const auto fromEdge = static_cast<int>(static_cast<double>(length) * fraction);
    const int time = IsReversed() ? length - fromEdge : fromEdge;
    if (keys & MK_SHIFT)
    {
        m_pendingSeek = time;
    }
    else
    {
        m_pendingSeek.reset();
        host.Tell(msg::kSetTime, static_cast<unsigned>(time));
    }
    // Sent for held-back seeks too, so the player can show the time being chosen.
    host.Tell(msg::kShowSeekStatus, static_cast<unsigned>(time));
    return true;
}

bool PrismGUISlider::DragFrame(float fraction) const
{
    GUIAnimation* animation = FindLinkedAnimation();
    // No linked animation and an animation with one frame both end in false, as there is no other
    // frame to go to.
    const int last = animation ? animation->GetFrameCount() - 1 : 0;
    if (last <= 0)
        return false;

    // With 11 frames, last is 10, so 0.26 rounds to frame 3, or to frame 7 when reversed.
    const auto fromEdge = static_cast<int>(std::lround(static_cast<float>(last) * fraction));
    animation->GoToFrame(IsReversed() ? last - fromEdge : fromEdge);
    if (!HasFlag(OptionFlag::Animation))
        animation->SetPaused(true);
    return true;
}

bool PrismGUISlider::DragTransparency(float value) const
{
    GUIObject* linked = FindLinkedObject();
    if (linked)
        linked->SetOpacity(std::max(value, kLeastDraggedOpacity), Fade::Gradually);
    return linked != nullptr;
}

} // namespace ovra
