// Glance's window and its oscilloscope, which it also draws into other components' pictures.
#pragma once

#include "Prism/Framework/BaseComponent.h"
#include "Visualisation/Scope.h"

#include <array>
#include <random>

namespace ovra::v4 {

class GlanceWindow final : public OvraWindow
{
public:
    static constexpr int kPictureWidth = 256;
    static constexpr int kPictureHeight = 192;

    explicit GlanceWindow(BaseComponent& owner) : OvraWindow(owner.GetHost()), m_owner(owner) {}

    void Init(HINSTANCE instance) override;
    bool OnTimer(UINT_PTR id) override;

    // The window is only ever hidden: nothing could bring back a destroyed one.
    bool OnClose() override { return OnCancel(); }
    bool OnOK() override { return true; }
    bool OnCancel() override;

    // Fetches fresh samples and draws them over the frame's previous picture; white without a base colour.
    void DrawScope(const Frame& frame, const RGBQUAD* baseColour);

private:
    void ReadSettings();
    void FetchSamples();
    Pixel NextColour(const RGBQUAD* baseColour);

    BaseComponent& m_owner;

    bool m_motionBlur = true;
    bool m_randomColour = true;
    bool m_lineMode = true;
    bool m_zoom = true;
    float m_blurAmount = 0.9f;

    std::array<float, 256> m_samples{};
    Pixel m_colour = MakePixel(255, 255, 255);
    int m_drawsInColour = 0;
    std::minstd_rand m_random;
    FrameZoomer m_zoomer;
    std::vector<Pixel> m_picture;
};

} // namespace ovra::v4
