// A text in the colours of its layer: the layer shows where the letters are, and nowhere else. The track's text
// composes itself from the tags that its name lists, and scrolls when it is too wide.
#pragma once

#include "Prism/Engine/Objects/PrismGUIObject.h"
#include "Skin/Objects/GUITextStyle.h"

namespace ovra::v4 {

GUITextStyle ParseTextStyle(std::wstring_view layerName);

class PrismGUIText final : public PrismGUIObject
{
public:
    PrismGUIText(PrismContext& context, ControlId id, PSDLayerInfo& layer);

    // An empty text is not drawn, nor are its prefix and suffix.
    void SetText(std::wstring_view text);
    void RebuildTrackText();
    const std::wstring& GetDisplayText() const { return m_displayText; }

    void Update(float seconds) override;
    void Draw(DIBSurface& surface, const GUIRect& area) override;
    bool OnMouseDown(POINT point, UINT keys) override;
    void OnDoubleClick() override;

private:
    void LayOut(std::wstring displayText);
    void Refresh();
    void Render();

    GUITextStyle m_style;
    UniqueFont m_font;
    DIBSurface m_letters; // white on black
    GUIPicture m_lettered;
    bool m_stale = true;

    std::wstring m_displayText;
    int m_left = 0;          // where its alignment puts the text
    int m_loopWidth = 0;     // of the text and the gap after it; 0 when it does not scroll
    int m_scrolled = 0;      // pixels
    float m_scrollDelay = 0; // seconds
};

} // namespace ovra::v4
