// A slider that shows a value of the player or of a linked object, as a bar that fills and a knob that moves, and
// changes that value when it is dragged.
#pragma once

#include "Skin/Objects/GUISlider.h"
#include "SkinVocabulary/ControlKeywords.h"

namespace ovra {

class PrismGUISystem;

class PrismGUISlider final : public GUISlider
{
public:
    PrismGUISlider(PrismGUISystem& system, ControlId controlId, SliderDirection direction);

    void Update(float seconds) override;
    bool OnMouseUp(const MouseEvent& event) override;
    bool OnMouseMove(const MouseEvent& event) override;
    void OnCaptureLost() override;

private:
    void ParseOptions() override;
    bool BeginDrag(const MouseEvent& event) override;
    void UpdateAnimation(float seconds) override;

    bool IsVertical() const;
    bool IsReversed() const;
    int GetLength() const { return IsVertical() ? GetHeight() : GetWidth(); }
    std::optional<std::size_t> GetEqualizerBand() const;
    GUIObject* FindLinkedObject() const;
    GUIAnimation* FindLinkedAnimation() const;

    // Showing the value. An offset is in pixels from the slider's left or top edge.
    std::optional<float> ReadValue() const;
    void PlaceKnob(int offset);
    bool HasNothingToMark() const;

    // Changing it. A fraction is measured like an offset, whatever the direction. False when there is nothing to
    // change.
    bool CanDrag() const;
    void Drag(const MouseEvent& event);
    bool Apply(float fraction, unsigned keys);
    void DragBalance(float value) const;
    void DragEqualizerBand(float value) const;
    bool DragTime(float fraction, unsigned keys);
    bool DragFrame(float fraction) const;
    bool DragTransparency(float value) const;

    PrismGUISystem& m_system;
    SliderDirection m_direction;
    std::optional<int> m_pendingSeek; // milliseconds: a drag with Shift seeks only at the release
};

} // namespace ovra
