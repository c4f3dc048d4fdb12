// A text about the player. One that does not fit scrolls by itself and can be dragged, together with whatever shares
// its "link".
#pragma once

#include "Skin/Objects/GUIText.h"

namespace ovra {

class PrismGUIText final : public GUIText
{
public:
    using GUIText::GUIText;

    void Update(float seconds) override;
    bool OnMouseDown(const MouseEvent& event) override;
    bool OnMouseUp(const MouseEvent& event) override;
    bool OnMouseMove(const MouseEvent& event) override;
    bool OnDoubleClick(const MouseEvent& event) override;
    void OnCaptureLost() override;

private:
    bool ShouldDraw() const override;
    bool SwitchesTimeMode() const;
    void ReadScrollSpeed();

    template <typename Call>
    void PassOn(Call call) const;

    bool m_mayShow = true;      // as of the last update, so that a repaint never finds half a text
    std::optional<int> m_dragX; // the cursor at the last step of a drag
    float m_untilSpeedIsRead = 0;
    bool m_following = false; // the mouse call came from a linked text, which informs the others itself
};

} // namespace ovra
