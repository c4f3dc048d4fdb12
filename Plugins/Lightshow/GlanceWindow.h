// Lightshow's window, and the owner of the one visualiser. Its timer keeps the visualiser fed even while the window
// is hidden, because the skins draw the same visualiser into pictures of their own.
#pragma once

#include "Lightshow/VisualisationBase.h"
#include "PluginKit/ComponentDialog.h"

#include <memory>

namespace ovra {

class GlanceWindow final : public ComponentDialog
{
public:
    static constexpr int kPictureWidth = 192;
    static constexpr int kPictureHeight = 160;

    explicit GlanceWindow(BaseComponent& owner);

    void Init(HINSTANCE instance) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnClick(int x, int y, UINT keys) override;
    bool OnDoubleClick(int x, int y, UINT keys) override;
    bool OnMouseMove(int x, int y, UINT keys) override;
    HBRUSH OnCtlColorDlg(HDC dc, HWND control) override;

    // Draws into another component's picture, in a colour that holds for as long as such requests keep coming. False
    // when the picture is too small to draw in.
    bool RenderInto(const Frame& frame, Pixel baseColour);

    void CycleVisualiser();
    void ApplyWindowTitle();

private:
    enum class Type
    {
        Oscilloscope,
        Spectrum
    };

    void Tick();
    void SelectVisualiser(Type type);
    void PushSettings();
    void FetchData();
    void SetBorder(bool border);

    Type m_type = Type::Spectrum;
    std::unique_ptr<VisualisationBase> m_visualiser;
    int m_baseColourTicks = 0; // until the colour returns to white
    std::vector<Pixel> m_picture;
};

} // namespace ovra
