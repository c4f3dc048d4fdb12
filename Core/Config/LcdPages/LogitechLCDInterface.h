// The three pages that the program shows on a keyboard's LCD: the track with its progress, the track between two level
// bars, and an oscilloscope. The third and fourth soft buttons turn them.
#pragma once

#include "Config/LcdPages/CLCDVisualisation.h"
#include "Lcd/CEzLcd.h"

namespace ovra {

class OvraCore;
class OvraPlayer;

class LogitechLCDInterface
{
public:
    // It starts on the page that it was last on.
    LogitechLCDInterface(LcdDisplay& display, OvraCore& core, const OvraPlayer& player);

    // For every heartbeat. It draws on every fourth, and looks for a missing device on every fiftieth.
    void Update();

private:
    struct TrackTexts
    {
        LcdText* artist;
        LcdText* title;
        LcdText* position;
    };

    void CreateProgressPage();
    void CreateLevelsPage();
    void CreateScopePage();
    LcdIcon& AddIcon(std::size_t page, POINT origin, int resourceId);

    void HandleSoftButtons();
    void FillProgressPage();
    void FillLevelsPage();
    void FillScopePage();
    void FillTexts(const TrackTexts& texts) const;

    OvraCore& m_core;
    const OvraPlayer& m_player;
    CEzLcd m_lcd;
    std::size_t m_page = 0;
    int m_beatsWaited;

    // The controls belong to m_lcd.
    TrackTexts m_progressTexts{};
    LcdText* m_length = nullptr;
    LcdProgressBar* m_progress = nullptr;
    LcdIcon* m_playIcon = nullptr;
    LcdIcon* m_pauseIcon = nullptr;
    TrackTexts m_levelsTexts{};
    CLCDVisualisation* m_leftLevel = nullptr;
    CLCDVisualisation* m_rightLevel = nullptr;
    CLCDVisualisation* m_scope = nullptr;
};

} // namespace ovra
