/*
 * Runs the core with a display that lives in memory and checks the pixels it is handed. The
 * fixture attaches the display before the core starts; a test then sends messages or sets buttons,
 * lets heartbeats run until enough frames have come, and compares or counts the lit pixels of an
 * area. The core and the test share the display object, so it stays attached until the core has
 * stopped.
 */
#include "CoreFixture.h"
#include "Lcd/CEzLcd.h"

namespace ovra::test {
namespace {

constexpr int kPrevious = 2;
constexpr int kNext = 3;

struct MemoryDisplay final : LcdDisplay
{
    // The flag is looked at here alone: clearing it later does not end a connection that stands.
    void Connect(std::wstring_view) override { connected = pluggedIn; }
    bool IsConnected() const override { return connected; }
    LcdButtons ReadButtons() override { return buttons; }
    void Show(const LcdFrame& shown, int) override
    {
        frame = shown;
        ++frames;
    }

    // A line of '#' and '.' for each row, so that a failure shows the picture.
    std::string Picture(const LcdArea& area) const
    {
        std::string rows;
        for (int y = area.y; y < area.y + area.height; ++y)
        {
            for (int x = area.x; x < area.x + area.width; ++x)
                rows += frame[y * kLcdWidth + x] ? '#' : '.';
            rows += '\n';
        }
        return rows;
    }

    auto Lit(const LcdArea& area) const { return std::ranges::count(Picture(area), '#'); }

    bool pluggedIn = true;
    bool connected = false;
    LcdButtons buttons;
    LcdFrame frame;
    int frames = 0;
};

class LcdPages : public CoreFixture
{
protected:
    LcdPages() { AttachLcdDisplay(&m_display); }
    ~LcdPages() override
    {
        // The core may draw until it has stopped, so the display is taken away after that.
        Stop();
        AttachLcdDisplay(nullptr);
    }

    void DrawFrames(int count)
    {
        const int last = m_display.frames + count;
        ASSERT_TRUE(BeatUntil([&] { return m_display.frames >= last; }));
    }

    void Press(int button)
    {
        // Two frames pass with the button down and one with it up, so that a second press of the
        // same button is a new one.
        m_display.buttons.set(button);
        DrawFrames(2);
        m_display.buttons.reset();
        DrawFrames(1);
    }

    MemoryDisplay m_display;
};

TEST_F(LcdPages, TheFirstShowsTitleAndProgressOnceThereIsADevice)
{
    m_display.pluggedIn = false;
    Start();
    m_host.Tell(msg::kLoadFile, MakeSong());
    m_host.Send(msg::kPlayerUpdate);
    EXPECT_EQ(m_display.frames, 0);
    m_display.pluggedIn = true;
    DrawFrames(1);

    MemoryDisplay expected;
    CEzLcd lcd{expected, L"", 0};
    lcd.Add<LcdText>(0, POINT{0, 12}, 160, LcdText::Style{LcdText::Size::Medium, LcdText::Align::Centre})
        .SetText(L"Song");
    lcd.ShowPage(0);
    constexpr LcdArea kTitle{0, 13, 160, 12};
    // Two empty pictures would be equal too, so the expected title has to have lit pixels.
    EXPECT_GT(expected.Lit(kTitle), 20);
    EXPECT_EQ(m_display.Picture(kTitle), expected.Picture(kTitle));

    constexpr LcdArea kBar{11, 40, 137, 1};
    constexpr LcdArea kSymbol{0, 27, 10, 16};
    const std::string stopped = m_display.Picture(kSymbol);
    EXPECT_LT(m_display.Lit(kBar), 5);
    m_host.Tell(msg::kSetTime, 15000u);
    m_host.Send(msg::kPlay);
    ASSERT_TRUE(BeatUntil([&] { return m_display.Lit(kBar) > 5; }));
    // At 15000 of 30000 the bar has 137 * 15000 / 30000 = 68 lit pixels, give or take six.
    EXPECT_NEAR(m_display.Lit(kBar), 137 * m_host.Ask(msg::kGetTime) / 30000, 6);
    EXPECT_NE(m_display.Picture(kSymbol), stopped);
}

TEST_F(LcdPages, ButtonsTurnThePagesAndThePageIsRemembered)
{
    constexpr LcdArea kLeftLevel{0, 0, 24, 43};
    constexpr LcdArea kAboveArrows{0, 0, 160, 36};
    Start({{L"LogitechLCD.Page", L"3"}});
    m_host.Tell(msg::kLoadFile, MakeSong());
    Press(kPrevious);
    Press(kNext);
    EXPECT_EQ(m_display.Lit(kLeftLevel), 0);
    m_host.Send(msg::kPlay);
    EXPECT_TRUE(BeatUntil([&] {
        return m_display.Lit({0, 34, 24, 1}) == 24 && m_display.Lit({136, 34, 24, 1}) == 24;
    }));

    Press(kNext);
    Press(kNext);
    EXPECT_TRUE(BeatUntil([&] { return m_display.Lit({0, 21, 160, 1}) < 150; })) << "a wave";
    m_core->Kill();
    Start();
    DrawFrames(1);
    // Nothing plays after the restart, so the wave is a line; the same 156 for the whole area
    // shows that nothing else is lit there.
    EXPECT_EQ(m_display.Lit({0, 21, 160, 1}), 156) << "a flat line";
    EXPECT_EQ(m_display.Lit(kAboveArrows), 156);
}

} // namespace
} // namespace ovra::test
