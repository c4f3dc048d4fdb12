/*
 * Looks for pixels that the skin forgets to redraw. Random skins are built from noise layers, and
 * after each random change the picture made by redrawing only the dirty areas is compared with one
 * redrawn in full. No time passes between the two pictures, so a difference means that a change
 * did not mark all it affected as dirty. The generator is a member with a fixed seed, so the round
 * and frame in a failure can be reached again by running the test.
 */
#include "SkinFixture.h"

#include <random>

namespace ovra::test {
namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 60;

// A skin with every kind of control, scattered at random.
class Redraw : public SkinFixture
{
protected:
    Redraw() : SkinFixture(kWidth, kHeight) {}

    // Both ends are included, so an index needs size - 1 as its upper end.
    int Random(int from, int to) { return std::uniform_int_distribution{from, to}(m_random); }

    GUIRect RandomRect()
    {
        const GUIRect size{0, 0, Random(1, 40), Random(1, 30)};
        // Offsets from -10 let rectangles hang over the edges or lie wholly outside, which
        // exercises clipping.
        return size.Offset(Random(-10, kWidth - 10), Random(-10, kHeight - 10));
    }

    void AddNoise(std::initializer_list<const wchar_t*> names)
    {
        const GUIRect place = RandomRect();
        for (const wchar_t* name : names)
        {
            // The layers of one call stay within three pixels of a common place. They overlap
            // without matching exactly, so changing from one look to another uncovers different
            // pixels.
            const GUIRect rect = place.Offset(Random(-3, 3), Random(-3, 3));
            std::vector<Pixel> pixels(rect.Width() * rect.Height());
            // Passed by reference, because a copy of the generator would leave the member where it
            // was and give each layer the same noise.
            std::ranges::generate(pixels, std::ref(m_random));
            document.AddLayer(name, rect, std::move(pixels));
        }
    }

    void LoadRandomSkin()
    {
        // The order within a call matters, since looks and knobs are joined with their neighbours.
        // The ids and links tie controls from different calls together, so one click can change
        // several places.
        AddNoise({L"back", L"indi_play id(a)", L"glow trans_volumel link(a)"});
        AddNoise({L"play_down", L"play indi_stop", L"play_over"});
        AddNoise({L"button_down", L"button id(b) aclaswch modify(a,b,c,d)", L"button_over"});
        AddNoise({L"volumelr id(c)", L"sliderbit_down", L"sliderbit", L"sliderbit_over"});
        AddNoise({L"progressbt indi_play", L"sliderbit"});
        AddNoise({L"translr link(a)", L"track fa(right)", L"window_title indi_play", L"bitrate fa(center)"});
        AddNoise({L"lvumeterrl indi_play"});
        for (const wchar_t* name : {L"animation sliderbit", L"animation fadebetween id(d)", L"animation indi_stop"})
        {
            document.BeginGroup();
            AddNoise({L"frame", L"track", L"frame"});
            document.EndGroup(name);
        }
        Load();
    }

    void ChangeSomething()
    {
        // Needs at least one object, as the range would otherwise end at -1.
        GUIObject& object = *skin.GetObjects()[Random(0, static_cast<int>(skin.GetObjects().size()) - 1)];
        const int x = Random(0, kWidth);
        const int y = Random(0, kHeight);
        const float fraction = static_cast<float>(Random(0, 4)) / 4;
        const Fade fade = Random(0, 1) ? Fade::Gradually : Fade::AtOnce;
        const std::function<void()> changes[] = {
            [&] { object.MoveTo(x, y, true); },
            [&] { object.SetBounds(RandomRect()); },
            [&] {
                // Keeps the upper left corner and sets the other one freely, so the result can
                // also be empty or reversed: a left edge of 50 with an x of 20, for example.
                object.SetBounds({object.GetRect().left, object.GetRect().top, x, y});
            },
            [&] { object.SetOpacity(fraction, fade); },
            [&] { GUIRenderer::ShowObject(object, fraction > 0, fade); },
            [&] { skin.SetIndicatorStates({.stopped = x % 2 == 0, .playing = y % 2 == 0}); },
            [&] { skin.SetTrackInfo({.displayText = std::wstring(x % 12, L'W')}); },
            [&] { skin.SetWindowTitle(std::to_wstring(x)); },
            [&] { skin.SetBitrate(x); },
            [&] { host.Answer(x % 2 ? msg::kGetVolume : msg::kGetLevelLeft, fraction); },
            [&] { SetTrackTimes(x, kWidth); },
            [&] { skin.SetCursorPosition(x, y); },
            [&] { skin.OnMouseMove(x, y, 0); },
            [&] { ClickAt(skin, x, y); },
        };
        // One change is picked and run; the others are only set up.
        changes[Random(0, std::size(changes) - 1)]();
    }

    std::string NamesAt(int x, int y) const
    {
        std::string names;
        for (const auto& object : skin.GetObjects())
        {
            // Goes by rectangle alone, so hidden objects are named as well. One that has just been
            // hidden may be the cause of a stale pixel.
            if (object->GetRect().Contains(x, y))
                names += testing::PrintToString(object->GetName());
        }
        return names;
    }

private:
    std::mt19937 m_random{1};
};

TEST_F(Redraw, OfWhatIsDirtyEqualsARedrawOfEverything)
{
    for (int round = 0; round < 30; ++round)
    {
        LoadRandomSkin();
        for (int frame = 0; frame < 200; ++frame)
        {
            ChangeSomething();
            Tick(skin, Random(0, 2));
            const std::vector<Pixel> partial = RenderPixels(skin);
            // The full redraw also repairs the picture, so stale pixels do not carry over and a
            // failure points to the latest change.
            skin.AddDirtyRect({0, 0, kWidth, kHeight});
            const std::vector<Pixel> whole = RenderPixels(skin);
            // The index of the first different pixel, or 90 * 60 = 5400 if there is none. Index
            // 185 would be column 5 of row 2.
            const auto wrong = static_cast<int>(std::ranges::mismatch(partial, whole).in1 - partial.begin());
            ASSERT_EQ(wrong, kWidth * kHeight) << "round " << round << ", frame " << frame << ": stale among "
                                               << NamesAt(wrong % kWidth, wrong / kWidth);
        }
    }
}

} // namespace
} // namespace ovra::test
