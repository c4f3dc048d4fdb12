// One layer of a skin as it is drawn, faded and clicked, and the base of the controls.
//
// Being shown and being opaque are separate. A fade to 0 alone leaves an object shown, as an indicator needs; one that
// is also disabled is hidden when it gets there.
#pragma once

#include "Prism/Engine/PlayerValue.h"
#include "Prism/Engine/PrismContext.h"
#include "Skin/Document/PSDLayerInfo.h"
#include "Skin/Raster/DIBSurface.h"
#include "Skin/Raster/GUIPicture.h"

namespace ovra::v4 {

enum class Fade
{
    AtOnce,
    Gradually
};

class PrismGUIObject
{
public:
    // The "_over" and "_down" parts of a button follow the button, not indicator keywords of their own.
    enum class Role
    {
        Whole,
        Part
    };

    // Takes the layer's pixels over.
    PrismGUIObject(PrismContext& context, ControlId id, PSDLayerInfo& layer, Role role = Role::Whole);
    PrismGUIObject(const PrismGUIObject&) = delete;
    PrismGUIObject& operator=(const PrismGUIObject&) = delete;
    virtual ~PrismGUIObject() = default;

    PrismContext& GetContext() const { return m_context; }
    ControlId GetControlId() const { return m_controlId; }
    const std::wstring& GetName() const { return m_name; }
    const GUIRect& GetRect() const { return m_rect; }
    const GUIPicture& GetPicture() const { return m_picture; }
    virtual bool HasFlag(OptionFlag flag) const { return m_flags.Has(flag); }
    void AddFlag(OptionFlag flag) { m_flags.Add(flag); }

    float GetOpacity() const { return m_opacity; }
    bool IsShown() const { return m_shown; }
    bool IsTransparent() const;
    bool IsSettled() const;  // not fading
    bool IsFadedOut() const; // or on its way there
    virtual bool IsVisible() const { return m_shown && !IsTransparent(); }
    virtual bool IsInteractive() const;

    virtual void SetOpacity(float opacity, Fade fade);
    virtual void SetShown(bool shown);
    virtual void SetDisabled(bool disabled) { m_disabled = disabled; }

    // The two halves of a show or hide action.
    void Appear(Fade fade);
    void Disappear();

    // Shows and enables, or hides and disables, without a fade.
    void ShowAtOnce(bool show);

    virtual void Update(float seconds);

    // Paints only inside the area, which lies within the surface.
    virtual void Draw(DIBSurface& surface, const GUIRect& area) { DrawPicture(m_picture, surface, area); }

    // Has the object repainted, with whatever it draws beyond its own rectangle.
    virtual void Invalidate() { m_context.dirty.Add(m_rect); }
    virtual void MoveBy(int dx, int dy);

    // The object that takes the mouse at the point: this one, a frame of it, or none.
    virtual PrismGUIObject* HitTest(POINT point, bool alphaTest);
    bool IsHitAt(POINT point) { return m_shown && !m_disabled && HitTest(point, true); }

    // Down and up are the left button's, and `keys` are MK_ flags. They answer whether they have done something.
    virtual bool OnMouseDown(POINT, UINT /*keys*/) { return false; }
    virtual bool OnMouseUp(POINT, UINT /*keys*/) { return false; }
    virtual void OnDoubleClick() {}
    virtual void OnMouseMove(POINT, UINT /*keys*/) {}
    virtual void OnMouseLeave() { SetHoverState(false); }
    virtual void SetHoverState(bool hovered) { m_hovered = hovered; }
    bool GetHoverState() const { return m_hovered; }

    // Runs the actions that the object's options name.
    virtual bool OnClick();

    // What a change of song or another object's "action_object_trigger" sets off.
    virtual bool Trigger(UINT /*keys*/) { return false; }

    bool HasId(std::wstring_view id) const { return m_id == id; }

    // The next of so many names for "action_layer_switch".
    std::size_t AdvanceSwitch(std::size_t count) { return m_switchIndex = (m_switchIndex + 1) % count; }

protected:
    // What an indicator's states ask for.
    virtual void Show(bool show);

    // Whether its indicator keywords and a hide action allow the object to appear.
    bool MayShow() const;

    bool IsDisabled() const { return m_disabled; }

    // `picture` has the object's size.
    void DrawPicture(const GUIPicture& picture, DIBSurface& surface, const GUIRect& area) const;

    // Nothing outside it is drawn; its right and bottom edges are inside.
    void SetVisiblePart(const GUIRect& part);

    PrismContext& m_context;

private:
    void StepFade(float seconds);
    void UpdateIndicators();
    void FollowPlayerValue(PlayerValue value);

    // Whether any of the player's states that it indicates is on; nothing when it indicates none.
    std::optional<bool> GetIndicatedState() const;

    ControlId m_controlId;
    std::wstring m_name;
    std::optional<std::wstring> m_id;
    OptionFlags m_flags;

    GUIRect m_rect;
    GUIRect m_visiblePart;
    GUIPicture m_picture;
    std::uint8_t m_layerOpacity;

    bool m_shown;
    float m_opacity;
    float m_targetOpacity;
    bool m_disabled = false;
    bool m_hovered = false;
    std::size_t m_switchIndex = 0;
};

} // namespace ovra::v4
