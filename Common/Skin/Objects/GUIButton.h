// A control with up to three looks from neighbouring layers: over above, normal in the middle and down below. It fires
// when the mouse is released over it, or again and again while it is held.
#pragma once

#include "Skin/Objects/GUIObject.h"

#include <memory>

namespace ovra {

class ReadPSD;

class GUIButton : public GUIObject
{
public:
    using GUIObject::GUIObject;

    // Takes `keyword`_over, the normal look and `keyword`_down from the layers at and below `index`, and leaves
    // `index` on the last layer taken.
    void CollectStateLayers(std::wstring_view keyword, const ReadPSD& document, int& index);

    void MoveBy(int dx, int dy) override;
    bool IsVisible() const override;
    void Show(bool on) override;
    void Update(float seconds) override;
    void Draw(const DrawTarget& target) override;
    void Invalidate() override;

    bool IsInteractive() const override;
    void OnMouseLeave() override;
    bool OnMouseDown(const MouseEvent& event) override;
    bool OnMouseUp(const MouseEvent& event) override;
    bool OnMouseMove(const MouseEvent& event) override;

protected:
    virtual bool RepeatsWhileHeld() const { return false; }

private:
    std::unique_ptr<GUIObject> MakeStateLayer(const PSDLayerInfo& layer) const;
    bool IsStateLayerVisible() const;
    bool IsStateLayerInteractive() const;

    void ShowNormalState();
    void ShowOverState();
    void ShowDownState();
    void HideStateLayers();
    void Repeat(float seconds);

    std::unique_ptr<GUIObject> m_overLayer;
    std::unique_ptr<GUIObject> m_downLayer;
    float m_heldTime = 0; // seconds since the last repeat
};

} // namespace ovra
