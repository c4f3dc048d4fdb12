// What the visualisers share: the samples that they draw from, the drawing colour with its drift, and motion blur.
// They turn samples into pixels and know nothing of windows or of the player.
#pragma once

#include "Visualisation/Scope.h"

#include <array>
#include <random>

namespace ovra {

inline constexpr Pixel kWhite = MakePixel(255, 255, 255);

struct VisualiserSettings
{
    bool motionBlur = true;
    float blurAmount = 0.9f; // 0 to 1
    bool randomColour = true;
    bool lineScope = true; // oscilloscope: lines, not dots
    bool zoomer = true;    // oscilloscope
    bool peaks = true;     // spectrum
};

class VisualisationBase
{
public:
    virtual ~VisualisationBase() = default;

    // To be filled before each Update.
    std::span<float> GetSamples() { return m_samples; }

    // One tick. The step is in units of the visualisation's clock, which runs at 0.4 of real time.
    virtual void Update(float step, bool playing);

    // Draws over the frame's previous picture. False, with the frame left alone, when it is too small to draw in.
    // When drawing again would leave the frame as it is, it is left alone, since it already holds the picture.
    bool Draw(const Frame& frame);

    void ApplySettings(const VisualiserSettings& settings)
    {
        m_settings = settings;
        m_resting = false;
    }

    // The colour to drift towards while random colours are off; with `jump` it is taken at once.
    void SetBaseColour(Pixel colour, bool jump);

protected:
    explicit VisualisationBase(std::size_t sampleCount) : m_samples(sampleCount) {}

    virtual void DrawOver(const Frame& frame, Pixel colour) = 0;

    // Whether the visualiser's own state would draw the same again, given the same samples and colour.
    virtual bool IsSteady() const { return true; }

    std::vector<float> m_samples;
    VisualiserSettings m_settings;

private:
    using Colour = std::array<float, 3>; // red, green and blue, 0 to 255

    static constexpr float kRandomColourPeriod = 2.0f;

    // What a draw was given besides the samples.
    struct DrawnWith
    {
        const Pixel* pixels = nullptr;
        int width = 0;
        int height = 0;
        Pixel colour = 0;

        friend bool operator==(const DrawnWith&, const DrawnWith&) = default;
    };

    void StepColour();

    Colour m_base{255, 255, 255};
    Colour m_target{255, 255, 255};
    Colour m_current{};
    float m_randomColourAge = kRandomColourPeriod;
    std::minstd_rand m_random;

    DrawnWith m_last;
    std::vector<float> m_lastSamples;
    std::vector<Pixel> m_before; // the frame as the last draw with unchanged inputs found it
    bool m_resting = false;      // and that draw left it so
};

} // namespace ovra
