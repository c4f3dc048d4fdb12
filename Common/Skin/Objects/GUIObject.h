// One control of a skin: the pixels of a layer, a rectangle, and an opacity that fades towards a target. It decides
// nothing about the skin's meaning: what a click does and when it may be shown or used is asked of its owner.
#pragma once

#include "Skin/Document/PSDLayerInfo.h"
#include "Skin/Raster/GUIPicture.h"

#include <bitset>
#include <cmath>
#include <optional>
#include <string>

namespace ovra {

class ComponentMessage;
class GUIRenderer;

// The engine carries these for the vocabulary that is built on it, which gives them their values.
enum class ControlId : int;
enum class OptionFlag : int;

enum class Fade
{
    AtOnce,
    Gradually,
};

enum class GUIMouseButton
{
    None,
    Left,
    Right,
};

struct MouseEvent
{
    GUIMouseButton button = GUIMouseButton::None; // on a move: the button that is held
    int x = 0;                                    // canvas pixels
    int y = 0;
    unsigned keys = 0; // the MK_ flags of the mouse message
};

// The part of a back buffer that is being repainted.
struct DrawTarget
{
    Pixel* pixels = nullptr;
    int width = 0; // pixels a row
    GUIRect area;  // inside the buffer
};

class GUIObject
{
public:
    GUIObject(GUIRenderer& owner, ControlId controlId);
    virtual ~GUIObject() = default;
    GUIObject(const GUIObject&) = delete;
    GUIObject& operator=(const GUIObject&) = delete;

    // Takes the layer's name, rectangle, pixels and visibility, and reads the options in its name.
    void InitFromLayer(const PSDLayerInfo& layer);

    // What the layer's name says.
    ControlId GetControlId() const { return m_controlId; }
    const std::wstring& GetName() const { return m_name; }
    const std::optional<std::wstring>& GetId() const { return m_id; }
    const std::optional<std::wstring>& GetLink() const { return m_link; }
    virtual bool HasFlag(OptionFlag flag) const { return m_flags.test(static_cast<std::size_t>(flag)); }
    void AddFlag(OptionFlag flag) { m_flags.set(static_cast<std::size_t>(flag)); }

    // Whether the layer's own name gives one of the flags from first to last, in one test.
    bool HasOwnFlagBetween(OptionFlag first, OptionFlag last) const
    {
        const auto below = static_cast<std::size_t>(first);
        const auto width = static_cast<std::size_t>(last) - below + 1;
        return ((m_flags >> below) << (kFlagCount - width)).any();
    }

    // The layer as it was drawn. The margins are its distances from the document's right and bottom edges.
    const GUIRect& GetLayerRect() const { return m_layerRect; }
    int GetRightMargin() const;
    int GetBottomMargin() const;
    const GUIPicture& GetLayerPicture() const { return m_layerPicture; }
    unsigned GetLayerOpacity() const { return m_layerOpacity; }

    // Geometry. A picture is never scaled: in a larger rectangle it repeats. Every change lifts the clipping.
    const GUIRect& GetRect() const { return m_rect; }
    int GetWidth() const { return m_rect.Width(); }
    int GetHeight() const { return m_rect.Height(); }
    virtual void MoveBy(int dx, int dy);
    void MoveTo(int x, int y, bool centred = false);
    bool SetBounds(const GUIRect& rect);

    // Visibility. An object is seen while it is shown and has some opacity.
    virtual bool IsVisible() const;
    virtual bool MayShow() const;
    virtual void Show(bool on);
    bool IsShown() const { return m_shown; }
    virtual void SetShown(bool shown);
    float GetOpacity() const { return m_opacity; }
    float GetTargetOpacity() const { return m_targetOpacity; }
    virtual void SetOpacity(float target, Fade fade);
    // Asked of every object at every frame.
    bool IsTransparent() const { return m_opacity <= kFaintestOpacity; }
    bool IsFading() const { return std::abs(m_opacity - m_targetOpacity) >= kFaintestOpacity; }

    // On a shown object this lasts only while a fade runs; one that fades out disabled ends up not shown.
    bool IsDisabled() const { return m_disabled; }
    virtual void SetDisabled(bool disabled) { m_disabled = disabled; }

    // An object that is held hidden refuses every opacity above zero.
    bool IsHeldHidden() const { return m_holdHidden; }
    void SetHoldHidden(bool hold) { m_holdHidden = hold; }

    // An object that is never drawn only supplies a rectangle.
    bool IsNeverDrawn() const { return m_neverDrawn; }
    void SetNeverDrawn() { m_neverDrawn = true; }

    // The over and down looks of a button.
    bool IsStateLayer() const { return m_isStateLayer; }
    void MarkAsStateLayer() { m_isStateLayer = true; }

    virtual void Update(float seconds);
    virtual void Draw(const DrawTarget& target);

    // Asks for a repaint of the object and its parts, which may reach beyond it.
    virtual void Invalidate();

    // Input. The hit may be a part of this object, which then receives the mouse in its place.
    virtual bool IsInteractive() const;
    virtual GUIObject* HitTest(int x, int y, bool testAlpha);
    bool IsHitAt(int x, int y);
    bool IsPressed() const { return m_pressed; }
    bool IsHovered() const { return m_hovered; }
    virtual void SetHovered(bool hovered) { m_hovered = hovered; }
    void OnMouseEnter() { SetHovered(true); }
    virtual void OnMouseLeave() { SetHovered(false); }
    virtual bool OnMouseDown(const MouseEvent& event);
    virtual bool OnMouseUp(const MouseEvent& event);
    virtual bool OnMouseMove(const MouseEvent& event);
    virtual bool OnDoubleClick(const MouseEvent& event);
    virtual bool OnClick();

    // Another window took the mouse: the press ends without a release.
    virtual void OnCaptureLost();

    // Carries out the control's own action. `keys` holds MK_ flags.
    virtual bool Trigger(unsigned /*keys*/) { return false; }

    // Objects with equal "id" values pass their state to each other, also between plug-ins.
    void ReceiveMessage(const ComponentMessage& message);

protected:
    GUIRenderer& GetOwner() const { return m_owner; }

    // The other objects of the skin with this one's "link" value.
    std::vector<GUIObject*> GetLinkedObjects() const;

    // Where the object starts out.
    virtual GUIRect GetInitialRect(const PSDLayerInfo& layer) const { return layer.rect; }

    // Runs once, when the object has taken its layer.
    virtual void ParseOptions();

    // The rectangle has a new size.
    virtual void OnResized() {}

    // A transfer message with this object's "id" value.
    virtual void OnMessage(const ComponentMessage& /*message*/) {}

    // Narrows what is drawn. Unlike a rectangle's, the right and bottom edges of the clip are drawn too.
    void SetClip(const GUIRect& clip);

    // Draws another picture in place of the layer's.
    void DrawPicture(const GUIPicture& picture, const DrawTarget& target) const;

    // For objects whose content comes and goes: in while they have some, out while they have none.
    void FadeWithContent(bool hasContent);

private:
    static constexpr std::size_t kFlagCount = 80;

    void StepFade(float seconds);
    void FinishFade();
    void InvalidateChange(const GUIRect& from, const GUIRect& to);

    GUIRenderer& m_owner;
    ControlId m_controlId;

    std::wstring m_name;
    std::optional<std::wstring> m_id;
    std::optional<std::wstring> m_link;
    std::bitset<kFlagCount> m_flags;

    GUIPicture m_layerPicture;
    GUIRect m_layerRect;
    unsigned m_layerOpacity = 0; // 0 to 255

    static constexpr float kFaintestOpacity = 0.00001f;

    GUIRect m_rect;
    GUIRect m_clip; // inside m_rect

    float m_opacity = 0; // both 0 to 1
    float m_targetOpacity = 0;

    bool m_shown = false;
    bool m_disabled = false;
    bool m_holdHidden = false;
    bool m_neverDrawn = false;
    bool m_isStateLayer = false;
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace ovra
