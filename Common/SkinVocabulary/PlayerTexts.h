// Fills a skin's texts with the track, the times, the clock, the rates and the window's title. A text is touched only
// when what it shows changes.
#pragma once

#include "Skin/Objects/GUIText.h"
#include "SkinVocabulary/PlayerState.h"

namespace ovra {

class PlayerTexts
{
public:
    explicit PlayerTexts(const std::vector<GUIText*>& texts) : m_texts(texts) {}

    // The texts are about to be replaced by new, empty ones.
    void Clear();

    void SetFrequency(unsigned hertz);
    void SetBitrate(unsigned kilobits);
    void SetWindowTitle(std::wstring_view title);
    bool SetTrack(const TrackInfo& track);

    bool ShowsTime() const;
    void SetTimes(const TimeTexts& times);
    void AdvanceClock(float seconds);

private:
    void SetAll(ControlId controlId, std::wstring_view value, bool scroll) const;
    std::wstring ChooseTime(const GUIText& text, const TimeTexts& times);
    std::wstring FormatClock(const GUIText& text);

    const std::vector<GUIText*>& m_texts;

    TrackInfo m_track;
    unsigned m_frequency = 0;
    unsigned m_bitrate = 0;
    std::wstring m_windowTitle;

    // The clock's colons show in the first half of each second.
    int m_clockSecond = -1;
    float m_blinkTime = 0;
    bool m_colonsOn = true;
};

} // namespace ovra
