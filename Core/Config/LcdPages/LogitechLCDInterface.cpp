/*
 * Builds three LCD pages once, then refills and shows the current one as the beats come in. Update
 * is the only way in after construction: it counts beats, connects when no device is there, and
 * otherwise takes the button presses, fills the page that m_page names and shows it. The Fill
 * methods write into controls that the Create methods added, through pointers kept in members, so
 * all three pages must exist before the first Update. A page that is not shown is not refreshed.
 */
#include "Config/LcdPages/LogitechLCDInterface.h"

#include "Base/Numbers.h"
#include "Core/OvraCore.h"
#include "Host/CoreConfig.h"
#include "Host/PlayerQueries.h"
#include "Resources/ResourceIds.h"

namespace ovra {
namespace {

using enum LcdText::Size;
using enum LcdText::Align;
using enum CLCDVisualisation::Mode;

constexpr std::wstring_view kPageSetting = L"LogitechLCD.Page";
constexpr std::size_t kProgressPage = 0;
constexpr std::size_t kLevelsPage = 1;
constexpr std::size_t kScopePage = 2;

constexpr int kInFront = 255;
constexpr int kBeatsPerFrame = 4;
constexpr int kBeatsPerConnect = 50;
constexpr int kPreviousButton = 2;
constexpr int kNextButton = 3;

constexpr POINT kLeftArrow{148, 36};
constexpr POINT kRightArrow{153, 36};

} // namespace

// The beat counter starts at kBeatsPerConnect, so the very first Update passes the test with 51
// and tries to connect at once instead of waiting fifty beats.
LogitechLCDInterface::LogitechLCDInterface(LcdDisplay& display, OvraCore& core, const OvraPlayer& player)
    : m_core(core), m_player(player), m_lcd(display, L"Ovra Audio Player", kInFront), m_beatsWaited(kBeatsPerConnect)
{
    CreateProgressPage();
    CreateLevelsPage();
    CreateScopePage();
    // The cast turns a negative stored number into a huge one, so this single comparison rejects
    // both ends of the range. With anything above 2 the page stays at 0.
    if (const auto page = static_cast<std::size_t>(ParseInt(CoreConfig{core}.GetValue(kPageSetting)));
        page <= kScopePage)
        m_page = page;
}

void LogitechLCDInterface::CreateProgressPage()
{
    const auto addText = [&](POINT origin, int width, LcdText::Style style) {
        return &m_lcd.Add<LcdText>(kProgressPage, origin, width, style);
    };
    m_progressTexts = {.artist = addText({0, 0}, kLcdWidth, {Medium, Centre, true}),
                       .title = addText({0, 12}, kLcdWidth, {Medium, Centre, true}),
                       .position = addText({11, 27}, 80, {Small, Left})};
    m_length = addText({80, 27}, 68, {Small, Right});
    m_progress = &m_lcd.Add<LcdProgressBar>(kProgressPage, LcdArea{11, 37, 137, 5});
    // Both symbols sit on the same spot, so FillProgressPage has to show one and hide the other
    // each time.
    m_playIcon = &AddIcon(kProgressPage, {0, 27}, IDI_LCD_PLAY);
    m_pauseIcon = &AddIcon(kProgressPage, {0, 27}, IDI_LCD_PAUSE);
    AddIcon(kProgressPage, kRightArrow, IDI_LCD_RIGHT);
}

void LogitechLCDInterface::CreateLevelsPage()
{
    const auto addText = [&](int y, LcdText::Style style) {
        return &m_lcd.Add<LcdText>(kLevelsPage, POINT{27, y}, 104, style);
    };
    m_leftLevel = &m_lcd.Add<CLCDVisualisation>(kLevelsPage, LevelBar, LcdArea{0, 0, 24, kLcdHeight});
    m_rightLevel = &m_lcd.Add<CLCDVisualisation>(kLevelsPage, LevelBar, LcdArea{136, 0, 24, kLcdHeight});
    m_levelsTexts = {.artist = addText(0, {Small, Centre, true}),
                     .title = addText(10, {Small, Centre, true}),
                     .position = addText(23, {Big, Centre})};
    AddIcon(kLevelsPage, kLeftArrow, IDI_LCD_LEFT);
    AddIcon(kLevelsPage, kRightArrow, IDI_LCD_RIGHT);
}

void LogitechLCDInterface::CreateScopePage()
{
    m_scope = &m_lcd.Add<CLCDVisualisation>(kScopePage, Oscilloscope, LcdArea{0, 0, kLcdWidth, kLcdHeight});
    AddIcon(kScopePage, kLeftArrow, IDI_LCD_LEFT);
}

LcdIcon& LogitechLCDInterface::AddIcon(std::size_t page, POINT origin, int resourceId)
{
    return m_lcd.Add<LcdIcon>(page, origin, m_core.GetInstance(), resourceId);
}

void LogitechLCDInterface::Update()
{
    const bool connected = m_lcd.IsConnected();
    // One counter serves both rates. The beat that connects draws nothing; as the counter is back
    // at 0, the first drawing follows on the fourth beat after it, if the device is connected by
    // then.
    if (++m_beatsWaited < (connected ? kBeatsPerFrame : kBeatsPerConnect))
        return;
    m_beatsWaited = 0;
    if (!connected)
        return m_lcd.Connect();

    // Buttons come before the filling, so a page that has just been turned to is filled and shown
    // in the same round.
    HandleSoftButtons();
    if (m_page == kProgressPage)
        FillProgressPage();
    else if (m_page == kLevelsPage)
        FillLevelsPage();
    else
        FillScopePage();
    m_lcd.ShowPage(m_page);
}

void LogitechLCDInterface::HandleSoftButtons()
{
    const LcdButtons pressed = m_lcd.TakePresses();
    // The pages do not wrap round. When both buttons were pressed, next wins, except on the last
    // page, where the press of previous is taken. The setting is written only when the page has
    // changed.
    if (pressed[kNextButton] && m_page < kScopePage)
        ++m_page;
    else if (pressed[kPreviousButton] && m_page > kProgressPage)
        --m_page;
    else
        return;
    CoreConfig{m_core}.SetValue(kPageSetting, std::to_wstring(m_page));
}

void LogitechLCDInterface::FillProgressPage()
{
    const unsigned length = LengthOfLoadedFile(m_player);
    FillTexts(m_progressTexts);
    m_length->SetText(FormatMilliseconds(length));
    // A length of 0 would divide by zero, so the bar stays empty then. Otherwise it is a
    // percentage: 30000 of 120000 gives 25.
    m_progress->SetPosition(length == 0 ? 0 : 100.0f * m_player.GetPosition() / length);

    // As on a button, the symbol is that of what could be done next.
    m_pauseIcon->Show(m_player.IsPlaying());
    m_playIcon->Show(!m_player.IsPlaying());
}

void LogitechLCDInterface::FillLevelsPage()
{
    FillTexts(m_levelsTexts);
    m_leftLevel->SetLevel(m_player.GetLevelLeft());
    m_rightLevel->SetLevel(m_player.GetLevelRight());
}

void LogitechLCDInterface::FillScopePage()
{
    LcdSamples samples;
    // Without data from the player the array is still uninitialised; zeros give a flat line at
    // mid-height.
    if (!m_player.GetOscilloscopeData(samples.data(), static_cast<int>(samples.size())))
        samples.fill(0);
    m_scope->SetSamples(samples);
}

void LogitechLCDInterface::FillTexts(const TrackTexts& texts) const
{
    // The tags are fetched once for both texts, so artist and title belong to the same track even
    // if it changes meanwhile.
    const SharedTags tags = m_core.GetNowPlaying().GetTags();
    texts.artist->SetText(tags->artist);
    texts.title->SetText(tags->title);
    texts.position->SetText(m_core.FormatTimeText());
}

} // namespace ovra
