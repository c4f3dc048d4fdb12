/*
 * Feeds chosen samples to the oscilloscope and the spectrum and compares the pixels they draw,
 * without a host or a window. The usual path is to fill GetSamples, apply settings, set the base
 * colour and draw into a Picture, which DrawInRed bundles. A visualiser keeps its marks and
 * colours between draws, and trails live in the picture itself, so tests reuse an object where
 * history matters and make a new one where it must not.
 */
#include "Lightshow/VisualisationOsc.h"
#include "Lightshow/VisualisationSpec.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace ovra {
namespace {

using testing::ElementsAre;

constexpr Pixel kRed = MakePixel(255, 0, 0);
constexpr VisualiserSettings kPlain{.motionBlur = false, .randomColour = false, .zoomer = false, .peaks = false};

struct Picture
{
    // frame points into pixels, so pixels has to be declared, and thereby built, first. A copy of
    // a Picture would still point at the pixels of the original.
    Picture(int width, int height) : pixels(width * height), frame{pixels.data(), width, height} {}

    std::vector<int> RedRowsOf(int column) const
    {
        std::vector<int> rows;
        for (int y = 0; y < frame.height; ++y)
            if (frame.Row(y)[column] == kRed)
                rows.push_back(y);
        return rows;
    }

    std::vector<Pixel> pixels;
    Frame frame;
};

void DrawInRed(VisualisationBase& visualiser, const VisualiserSettings& settings, Picture& picture)
{
    visualiser.ApplySettings(settings);
    visualiser.SetBaseColour(kRed, true);
    ASSERT_TRUE(visualiser.Draw(picture.frame));
}

TEST(Oscilloscope, JoinsNeighboursOrLeavesDots)
{
    VisualisationOsc scope;
    // In a picture 192 wide each of these samples has a column of its own. -5 is held at the top
    // row, -0.5 falls on row 2, 1 on row 7 and silence on row 4. Each column reaches to its
    // neighbour's level, so column 0 covers rows 0 to 2 and column 2 rows 4 to 7.
    std::ranges::copy(std::array{-5.0f, -0.5f, 1.0f, NAN}, scope.GetSamples().begin());
    Picture picture{192, 8};

    DrawInRed(scope, kPlain, picture);
    EXPECT_THAT(picture.RedRowsOf(0), ElementsAre(0, 1, 2));
    EXPECT_THAT(picture.RedRowsOf(2), ElementsAre(4, 5, 6, 7));
    EXPECT_THAT(picture.RedRowsOf(3), ElementsAre(4)) << "what is no number counts as silence";

    VisualiserSettings dots = kPlain;
    dots.lineScope = false;
    DrawInRed(scope, dots, picture);
    // Without blur the earlier lines are wiped, and the dot alone remains.
    EXPECT_THAT(picture.RedRowsOf(0), ElementsAre(0));
}

TEST(Oscilloscope, TrailsAgeAndStreamOutwards)
{
    VisualisationOsc scope;
    Picture picture{200, 200};
    // Both marks lie 80 rows from the middle, far from the line that silence draws at row 100. One
    // draw carries them outwards, from 20 to 16 and from 180 to 185.
    picture.frame.Row(20)[100] = kRed;
    picture.frame.Row(180)[100] = WithAlpha(kRed, 3);

    DrawInRed(scope, {.blurAmount = 0.9f, .randomColour = false}, picture);
    EXPECT_EQ(picture.frame.Row(16)[100], WithAlpha(kRed, 251));
    // Ageing takes a share of the alpha but at least one: 255 drops to 251, and 3 to 2. Without
    // that minimum, faint trails would never vanish.
    EXPECT_EQ(picture.frame.Row(185)[100], WithAlpha(kRed, 2));
    EXPECT_EQ(picture.frame.Row(20)[100], 0u);
}

TEST(Spectrum, EachBinRaisesItsOwnBand)
{
    // Low bins have a band each, so bin 10 raises band 9. Higher bands take in several bins: 47
    // and 48 sit on either side of a border, and 1023 is the last bin.
    for (const auto& [bin, band] : {std::pair{1, 0}, {10, 9}, {11, 10}, {47, 15}, {48, 16}, {792, 26}, {1023, 27}})
    {
        VisualisationSpec spectrum;
        // Bin 0 is raised as well and must not show up in any column.
        spectrum.GetSamples()[0] = spectrum.GetSamples()[bin] = 1.0f;
        Picture picture{28, 10};
        DrawInRed(spectrum, kPlain, picture);
        for (int column = 0; column < 28; ++column)
            EXPECT_EQ(!picture.RedRowsOf(column).empty(), column == band) << "bin " << bin << ", column " << column;
    }
}

TEST(Spectrum, APeakMarkStaysBehindAndFalls)
{
    VisualiserSettings peaks = kPlain;
    peaks.peaks = true;
    VisualisationSpec spectrum;
    // With 101 rows, one row is a hundredth of the height. The mark starts at row 0 and stands at
    // row 75 after the step of 0.25; the bar itself is gone.
    Picture picture{28, 101};
    spectrum.GetSamples()[1] = 100.0f;
    DrawInRed(spectrum, peaks, picture);

    spectrum.GetSamples()[1] = 0.0f;
    spectrum.Update(0.25f, true);
    DrawInRed(spectrum, peaks, picture);
    EXPECT_THAT(picture.RedRowsOf(0), ElementsAre(75));
}

TEST(Visualisers, StayInsideAnyPictureWhateverTheSamples)
{
    VisualisationOsc scope;
    VisualisationSpec spectrum;
    for (VisualisationBase* visualiser : std::initializer_list<VisualisationBase*>{&scope, &spectrum})
    {
        for (const float sample : {3e38f, -3e38f, INFINITY, NAN})
        {
            std::ranges::fill(visualiser->GetSamples(), sample);
            // Two rows are the smallest height that gets drawn, and 1000 columns are far more than
            // there are bands.
            for (const auto& [width, height] : {std::pair{1, 2}, {27, 3}, {1000, 2}, {85, 500}})
            {
                Picture picture{width, height};
                DrawInRed(*visualiser, {.randomColour = false}, picture);
                EXPECT_GT(std::ranges::count(picture.pixels, kRed), 0);
            }
        }
        // Too low or too narrow a frame must be refused before its pixels are touched, since the
        // pointer is null.
        EXPECT_FALSE(visualiser->Draw({nullptr, 10, 1}));
        EXPECT_FALSE(visualiser->Draw({nullptr, -1, 10}));
    }
}

TEST(Visualisers, LeaveASettledPictureAloneUntilSomethingChanges)
{
    VisualisationSpec spectrum;
    spectrum.ApplySettings({.blurAmount = 0.9f, .randomColour = false});
    spectrum.SetBaseColour(kRed, true);
    Picture picture{28, 10};
    spectrum.GetSamples()[1] = 100.0f;
    ASSERT_TRUE(spectrum.Draw(picture.frame));

    spectrum.GetSamples()[1] = 0.0f;
    int draws = 0;
    // before starts out empty, so at least one draw takes place. The loop ends once a draw leaves
    // all pixels as they were.
    for (std::vector<Pixel> before; draws < 1000 && before != picture.pixels; ++draws)
    {
        before = picture.pixels;
        spectrum.Update(0.01f, false);
        ASSERT_TRUE(spectrum.Draw(picture.frame));
    }
    ASSERT_LT(draws, 1000) << "the trails and the mark have faded, and silence draws the same again";
    const std::vector<Pixel> settled = picture.pixels;
    EXPECT_THAT(picture.RedRowsOf(0), ElementsAre(9));
    EXPECT_EQ(std::ranges::count(picture.pixels, kRed), 28);

    EXPECT_TRUE(spectrum.Draw(picture.frame)) << "the picture is there, as it was";
    EXPECT_EQ(picture.pixels, settled);

    // Nothing has changed for the visualiser itself, so it must notice from the pixels that the
    // picture has to be drawn again.
    std::ranges::fill(picture.pixels, Pixel{});
    EXPECT_TRUE(spectrum.Draw(picture.frame)) << "the owner cleared the picture";
    EXPECT_EQ(std::ranges::count(picture.pixels, kRed), 28);

    spectrum.GetSamples()[1] = 100.0f;
    EXPECT_TRUE(spectrum.Draw(picture.frame));
    EXPECT_THAT(picture.RedRowsOf(0), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
}

TEST(Visualisers, RandomColoursChangeOnlyWhileMusicPlays)
{
    VisualisationOsc scope;
    scope.ApplySettings({.motionBlur = false});
    const auto colourAfter = [&](int ticks, bool playing) {
        for (int i = 0; i < ticks; ++i)
            scope.Update(0.01f, playing);
        Picture picture{1, 2};
        scope.Draw(picture.frame);
        // Silence in a picture of two rows lies in the lower one, which is the second pixel.
        return picture.pixels[1];
    };
    // 3000 idle ticks give the colour time to come to rest, and 3000 more must not alter it. With
    // music playing, 400 are enough for a change.
    const Pixel settled = colourAfter(3000, false);
    EXPECT_EQ(colourAfter(3000, false), settled);
    EXPECT_NE(colourAfter(400, true), settled);
}

} // namespace
} // namespace ovra
