#include "SkinVocabulary/PlayerTexts.h"

#include "Base/Text.h"
#include "SkinVocabulary/ControlId.h"
#include "SkinVocabulary/OptionFlag.h"

namespace ovra {
namespace {

constexpr float kScrollDelay = 1.0f;   // seconds for which a new title stands still
constexpr float kBlinkInterval = 0.5f; // seconds

constexpr std::pair<OptionFlag, std::wstring TrackInfo::*> kTrackFields[] = {
    {OptionFlag::Title, &TrackInfo::title},     {OptionFlag::Artist, &TrackInfo::artist},
    {OptionFlag::Album, &TrackInfo::album},     {OptionFlag::Year, &TrackInfo::year},
    {OptionFlag::Number, &TrackInfo::number},   {OptionFlag::Genre, &TrackInfo::genre},
    {OptionFlag::Comment, &TrackInfo::comment},
};

constexpr std::pair<OptionFlag, DWORD> kClockFormats[] = {
    {OptionFlag::NoMinutesOrSeconds, TIME_NOMINUTESORSECONDS},
    {OptionFlag::NoSeconds, TIME_NOSECONDS},
    {OptionFlag::NoTimeMarker, TIME_NOTIMEMARKER},
    {OptionFlag::Force24Hours, TIME_FORCE24HOURFORMAT},
};

std::wstring ComposeTrackText(const GUIText& text, const TrackInfo& track)
{
    std::wstring composed;
    for (const auto& [flag, field] : kTrackFields)
    {
        const std::wstring_view value = Trim(track.*field);
        if (text.HasFlag(flag) && !value.empty())
            composed.append(composed.empty() ? L"" : L" - ").append(value);
    }
    return composed.empty() ? track.displayText : composed;
}

bool IsVisibleTime(const GUIText* text)
{
    return text->GetControlId() == ControlId::Time && text->IsVisible();
}

} // namespace

void PlayerTexts::Clear()
{
    m_track = {};
    m_frequency = m_bitrate = 0;
    m_windowTitle.clear();
}

void PlayerTexts::SetFrequency(unsigned hertz)
{
    if (std::exchange(m_frequency, hertz) != hertz)
        SetAll(ControlId::Frequency, std::to_wstring(hertz / 1000), false);
}

void PlayerTexts::SetBitrate(unsigned kilobits)
{
    if (std::exchange(m_bitrate, kilobits) != kilobits)
        SetAll(ControlId::Bitrate, std::to_wstring(kilobits), false);
}

void PlayerTexts::SetWindowTitle(std::wstring_view title)
{
    if (title == m_windowTitle)
        return;

    m_windowTitle = title;
    SetAll(ControlId::WindowTitle, title, true);
}

void PlayerTexts::SetAll(ControlId controlId, std::wstring_view value, bool scroll) const
{
    for (GUIText* text : m_texts)
    {
        if (text->GetControlId() == controlId)
            text->SetText(value, scroll);
    }
}

bool PlayerTexts::SetTrack(const TrackInfo& track)
{
    if (track == m_track)
        return false;

    const bool changed = std::exchange(m_track, track).displayText != track.displayText;
    for (GUIText* text : m_texts)
    {
        if (text->GetControlId() != ControlId::Track)
            continue;

        // An edited tag may change a field that the display text does not contain.
        if (const std::wstring composed = ComposeTrackText(*text, track); changed || composed != text->GetText())
        {
            text->SetScrollDelay(kScrollDelay);
            text->SetText(composed, true);
        }
    }
    return changed;
}

bool PlayerTexts::ShowsTime() const
{
    return std::ranges::any_of(m_texts, IsVisibleTime);
}

void PlayerTexts::SetTimes(const TimeTexts& times)
{
    for (GUIText* text : m_texts)
    {
        if (!IsVisibleTime(text))
            continue;
        if (const std::wstring time = ChooseTime(*text, times); time != text->GetText())
            text->SetText(time);
    }
}

std::wstring PlayerTexts::ChooseTime(const GUIText& text, const TimeTexts& times)
{
    if (text.HasFlag(OptionFlag::Elapsed))
        return times.elapsed;
    if (text.HasFlag(OptionFlag::Remaining))
        return times.remaining;
    if (text.HasFlag(OptionFlag::Total))
        return times.total;
    return text.HasFlag(OptionFlag::Clock) ? FormatClock(text) : times.current;
}

void PlayerTexts::AdvanceClock(float seconds)
{
    m_blinkTime += seconds;
    if (m_blinkTime >= kBlinkInterval)
    {
        m_blinkTime = 0;
        m_colonsOn = !m_colonsOn;
    }
}

std::wstring PlayerTexts::FormatClock(const GUIText& text)
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    if (std::exchange(m_clockSecond, now.wSecond) != now.wSecond)
    {
        m_blinkTime = 0;
        m_colonsOn = true;
    }

    DWORD format = 0;
    for (const auto& [flag, bit] : kClockFormats)
        format |= text.HasFlag(flag) ? bit : 0;

    wchar_t buffer[128];
    const bool formatted = GetTimeFormatW(LOCALE_USER_DEFAULT, format, &now, nullptr, buffer, std::size(buffer)) != 0;
    std::wstring clock = formatted ? buffer : L"00:00:00 :(";
    if (!m_colonsOn)
        std::ranges::replace(clock, L':', L' ');
    return clock;
}

} // namespace ovra
