/*
 * Scrolls a text that does not fit and reacts to the mouse by dragging it, switching the time mode
 * or asking for the file's details. A press stores the cursor in m_dragX, which halts the
 * automatic scrolling until a release or a lost capture clears it. Presses, moves and releases of
 * a drag are passed to the linked objects through PassOn, so that linked texts move in step.
 */
#include "SkinVocabulary/Controls/PrismGUIText.h"

#include "Base/Numbers.h"
#include "Framework/Messages/CoreMessages.h"
#include "Skin/GUIRenderer.h"
#include "SkinVocabulary/ControlId.h"
#include "SkinVocabulary/OptionFlag.h"

namespace ovra {
namespace {

constexpr std::wstring_view kScrollSpeedKey = L"Ovra.Core.Settings.Core.TrackScrollSpeed";
constexpr float kSpeedReadInterval = 0.5f; // seconds

} // namespace

bool PrismGUIText::ShouldDraw() const
{
    switch (GetControlId())
    {
    case ControlId::Track:
        return true;
    case ControlId::Time:
    case ControlId::Frequency:
    case ControlId::Bitrate:
        return !GetText().empty();
    default:
        return m_mayShow;
    }
}

void PrismGUIText::Update(float seconds)
{
    GUIText::Update(seconds);
    // ShouldDraw uses the stored answer, so a change has to be noted here and followed by a
    // repaint.
    if (const bool mayShow = MayShow(); std::exchange(m_mayShow, mayShow) != mayShow)
        Invalidate();

    if (!IsScrolling() || m_dragX)
        return;

    ScrollBackward(seconds);
    m_untilSpeedIsRead -= seconds;
    // The countdown starts at 0, so the first scrolling step reads the speed at once, and later
    // ones about every half second. It runs only while the text scrolls by itself.
    if (m_untilSpeedIsRead <= 0)
    {
        ReadScrollSpeed();
        m_untilSpeedIsRead = kSpeedReadInterval;
    }
}

void PrismGUIText::ReadScrollSpeed()
{
    // An empty setting leaves the current speed in place.
    if (const std::wstring speed = GetOwner().GetHost().GetSetting(kScrollSpeedKey); !speed.empty())
        SetScrollSpeed(static_cast<float>(ParseInt(speed)));
}

template <typename Call>
void PrismGUIText::PassOn(Call call) const
{
    // Without this check, two texts linked to each other would pass the same call back and forth
    // without end.
    if (m_following)
        return;

    for (GUIObject* object : GetLinkedObjects())
    {
        auto* text = dynamic_cast<PrismGUIText*>(object);
        if (text)
            text->m_following = true;
        call(*object);
        if (text)
            text->m_following = false;
    }
}

bool PrismGUIText::SwitchesTimeMode() const
{
    // A text that names a fixed field keeps showing that field, so a click on it does not change
    // the mode.
    return GetControlId() == ControlId::Time && !HasFlag(OptionFlag::Elapsed) && !HasFlag(OptionFlag::Remaining) &&
           !HasFlag(OptionFlag::Total) && !HasFlag(OptionFlag::Clock);
}

bool PrismGUIText::OnMouseDown(const MouseEvent& event)
{
    if (event.button != GUIMouseButton::Left)
        return false;

    if (SwitchesTimeMode())
    {
        GetOwner().GetHost().Send(msg::kSetNextTimeMode);
        return true;
    }
    if (!IsScrolling())
        return false;

    m_dragX = event.x;
    PassOn([&](GUIObject& linked) { linked.OnMouseDown(event); });
    return true;
}

bool PrismGUIText::OnMouseMove(const MouseEvent& event)
{
    if (m_dragX)
    {
        ScrollBy(static_cast<float>(event.x - *m_dragX));
        // Moved along at each step, so that ScrollBy gets only the latest distance: going from 100
        // to 93 and then to 90 scrolls by -7 and then by -3.
        m_dragX = event.x;
        PassOn([&](GUIObject& linked) { linked.OnMouseMove(event); });
    }
    return GUIText::OnMouseMove(event);
}

bool PrismGUIText::OnMouseUp(const MouseEvent& event)
{
    m_dragX.reset();
    PassOn([&](GUIObject& linked) { linked.OnMouseUp(event); });
    return GUIText::OnMouseUp(event);
}

void PrismGUIText::OnCaptureLost()
{
    m_dragX.reset();
    PassOn([](GUIObject& linked) { linked.OnCaptureLost(); });
    GUIText::OnCaptureLost();
}

bool PrismGUIText::OnDoubleClick(const MouseEvent&)
{
    if (GetControlId() != ControlId::Track)
        return false;

    const HostClient& host = GetOwner().GetHost();
    if (const PathText file = host.Ask(msg::kGetLoadedFileName); !file.IsEmpty())
        host.Tell(msg::kShowFileInfo, file);
    return true;
}

} // namespace ovra
