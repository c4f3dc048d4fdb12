/*
 * Holds the state that controls share: a rectangle with a clip, and an opacity that Update moves
 * towards its target. Setters change the state and report dirty rectangles to the owner, and
 * drawing happens later from that state. Being shown and being opaque are separate: a fade steps
 * only while the object is shown, so hiding lowers the opacity and leaves the shown flag set.
 * Input is passed to the owner, which answers whether it was handled.
 */
#include "Skin/Objects/GUIObject.h"

#include "Base/Numbers.h"
#include "Framework/Messages/PluginMessages.h"
#include "Skin/Document/LayerName.h"
#include "Skin/GUIRenderer.h"
#include "Skin/Raster/Blend.h"

#include <cmath>

namespace ovra {
namespace {

// A full fade takes 1 / 4 = 0.25 seconds.
constexpr float kFadeSpeed = 4.0f; // opacity a second

bool Repeats(const GUIPicture& picture, const GUIRect& rect, bool across)
{
    return across ? rect.Width() > picture.width : rect.Height() > picture.height;
}

} // namespace

GUIObject::GUIObject(GUIRenderer& owner, ControlId controlId) : m_owner(owner), m_controlId(controlId) {}

// The name and the rectangle come first, because the options and OnResized, which run last, may
// depend on them.
void GUIObject::InitFromLayer(const PSDLayerInfo& layer)
{
    m_name = layer.name;
    m_id = GetKeywordText(m_name, L"id");
    m_link = GetKeywordText(m_name, L"link");

    m_layerRect = m_rect = m_clip = GetInitialRect(layer);
    m_layerOpacity = layer.opacity;
    if (!layer.pixels.empty())
        m_layerPicture = {layer.rect.Width(), layer.rect.Height(), layer.pixels};

    if (layer.visible)
        m_owner.NoteVisibleLayer();
    SetShown(layer.visible);
    // Set directly, so that the target below equals it and a visible layer starts at full opacity
    // without a fade. SetOpacity is still called, because derived classes pass it on to their
    // parts.
    m_opacity = layer.visible ? 1.0f : 0.0f;
    SetOpacity(m_opacity, Fade::Gradually);
    ParseOptions();
    OnResized();
}

void GUIObject::ParseOptions()
{
    m_owner.ParseObjectOptions(*this);
}

std::vector<GUIObject*> GUIObject::GetLinkedObjects() const
{
    if (!m_link)
        return {};

    std::vector<GUIObject*> linked = m_owner.FindByLink(*m_link);
    std::erase(linked, this);
    return linked;
}

int GUIObject::GetRightMargin() const
{
    return m_owner.GetDocumentWidth() - m_layerRect.right;
}

int GUIObject::GetBottomMargin() const
{
    return m_owner.GetDocumentHeight() - m_layerRect.bottom;
}

void GUIObject::MoveBy(int dx, int dy)
{
    // Both places need a repaint: the old one to uncover what lies behind, the new one to show the
    // object.
    Invalidate();
    m_rect = m_clip = m_rect.Offset(dx, dy);
    Invalidate();
}

void GUIObject::MoveTo(int x, int y, bool centred)
{
    if (x == m_rect.left && y == m_rect.top)
        return;

    // For a width of 40 and a centred x of 100 the left edge goes to 80.
    const int dx = x - (centred ? GetWidth() / 2 : 0) - m_rect.left;
    const int dy = y - (centred ? GetHeight() / 2 : 0) - m_rect.top;
    if (dx != 0 || dy != 0)
        MoveBy(dx, dy);
}

bool GUIObject::SetBounds(const GUIRect& rect)
{
    if (rect == m_rect)
        return false;

    const GUIRect old = m_rect;
    // Must run before the members change, since it compares the clip with the old rectangle.
    InvalidateChange(old, rect);
    m_rect = m_clip = rect;
    if (old.Width() != rect.Width() || old.Height() != rect.Height())
        OnResized();
    return true;
}

// A picture that keeps its place needs only the strips that the rectangle gains or loses.
void GUIObject::InvalidateChange(const GUIRect& from, const GUIRect& to)
{
    // The clip has to cover the whole old rectangle, because the change lifts it and would reveal
    // more than the strips. A picture that starts or stops repeating gets another anchor and so
    // shifts as a whole.
    const bool keepsPlace = from.left == to.left && from.top == to.top && m_clip == from &&
                            Repeats(m_layerPicture, from, true) == Repeats(m_layerPicture, to, true) &&
                            Repeats(m_layerPicture, from, false) == Repeats(m_layerPicture, to, false);
    if (!keepsPlace)
    {
        m_owner.AddDirtyRect(from);
        m_owner.AddDirtyRect(to);
        return;
    }

    const auto [nearRight, farRight] = std::minmax(from.right, to.right);
    const auto [nearBottom, farBottom] = std::minmax(from.bottom, to.bottom);
    // Growing from 100 by 50 to 120 by 60 at the origin gives a right strip from 100 to 120 over
    // the full 60 rows, and a bottom strip from row 50 to 60 that ends at column 100. The two do
    // not overlap.
    m_owner.AddDirtyRect({nearRight, from.top, farRight, farBottom});
    m_owner.AddDirtyRect({from.left, nearBottom, nearRight, farBottom});
}

void GUIObject::SetClip(const GUIRect& clip)
{
    // Keeps the clip inside the rectangle whatever the caller passes.
    const auto clampX = [this](int x) { return std::max(m_rect.left, std::min(x, m_rect.right)); };
    const auto clampY = [this](int y) { return std::max(m_rect.top, std::min(y, m_rect.bottom)); };
    const GUIRect clamped{clampX(clip.left), clampY(clip.top), clampX(clip.right), clampY(clip.bottom)};
    if (clamped == m_clip)
        return;

    m_clip = clamped;
    Invalidate();
}

bool GUIObject::IsVisible() const
{
    return m_shown && !IsTransparent();
}

// An object that is fading out disabled must finish first; bringing it back halfway would cancel
// its removal.
bool GUIObject::MayShow() const
{
    const bool fadingAway = m_disabled && !IsTransparent();
    return !fadingAway && m_owner.MayShowObject(*this);
}

void GUIObject::Show(bool on)
{
    if (on && m_holdHidden)
        return;

    SetOpacity(on ? 1.0f : 0.0f, Fade::Gradually);
    if (on)
        SetShown(true);
}

void GUIObject::SetShown(bool shown)
{
    if (shown == m_shown)
        return;

    m_shown = shown;
    Invalidate();
}

void GUIObject::SetOpacity(float target, Fade fade)
{
    // Written so that a value that is no number, as a damaged state file may hold, counts as zero.
    target = target > 0 ? std::min(target, 1.0f) : 0.0f;
    // Refused even for a change at once, and the earlier target stays.
    if (m_holdHidden && target > 0)
        return;

    if (!FloatEquals(target, m_targetOpacity))
        m_targetOpacity = target;
    if (fade == Fade::AtOnce)
        FinishFade();
}

void GUIObject::FinishFade()
{
    // An object that is not shown, or is already at its target, causes no repaint.
    if (m_shown && m_opacity != m_targetOpacity)
        Invalidate();
    m_opacity = m_targetOpacity;
}

void GUIObject::FadeWithContent(bool hasContent)
{
    if (!hasContent)
    {
        if (!IsTransparent())
            SetOpacity(0, Fade::Gradually);
    }
    else if (m_shown && !m_disabled && (IsTransparent() || IsFading()))
    {
        SetOpacity(1, Fade::Gradually);
    }
}

void GUIObject::Update(float seconds)
{
    // The owner hears of objects that are not shown too, before any fade step.
    m_owner.OnObjectUpdate(*this);
    if (m_shown)
        StepFade(seconds);
}

void GUIObject::StepFade(float seconds)
{
    if (IsFading())
    {
        // At 0.05 seconds a tick the opacity moves by 0.2, so a full fade takes about five ticks.
        // The bounds stop it from passing the target.
        const float step = seconds * kFadeSpeed;
        m_opacity = m_opacity < m_targetOpacity ? std::min(m_opacity + step, m_targetOpacity)
                                                : std::max(m_opacity - step, m_targetOpacity);
        m_owner.NoteAnimating();
        Invalidate();
    }

    // Asked again because the step above may have been the last; the fade is then closed in the
    // same tick. An object that faded out disabled stops being shown, and the disabled state ends
    // either way.
    if (IsFading())
        return;

    FinishFade();
    if (m_disabled && IsTransparent())
        SetShown(false);
    SetDisabled(false);
}

void GUIObject::Invalidate()
{
    m_owner.AddDirtyRect(m_rect);
}

void GUIObject::Draw(const DrawTarget& target)
{
    DrawPicture(m_layerPicture, target);
}

void GUIObject::DrawPicture(const GUIPicture& picture, const DrawTarget& target) const
{
    // Names the base version on purpose: a button counts as visible through its other looks, while
    // this picture may be transparent.
    if (m_neverDrawn || !GUIObject::IsVisible() || picture.IsEmpty() || m_clip.IsEmpty())
        return;

    // The clip's right and bottom edges count as inside, hence the added 1. Without a clip that
    // would reach one pixel too far, which the intersection with m_rect cuts off.
    const GUIRect area =
        target.area.Intersect(m_rect).Intersect({m_clip.left, m_clip.top, m_clip.right + 1, m_clip.bottom + 1});
    if (area.IsEmpty())
        return;

    // A picture that repeats is anchored at the corner of the canvas, so that neighbouring tiles line up.
    const int originX = Repeats(picture, m_rect, true) ? 0 : m_rect.left;
    const int originY = Repeats(picture, m_rect, false) ? 0 : m_rect.top;
    // Both opacities multiply: a layer at 255, half faded, is drawn at 127.
    const auto opacity = static_cast<unsigned>(static_cast<float>(m_layerOpacity) * m_opacity);
    for (int y = area.top; y < area.bottom; ++y)
    {
        const std::span row{target.pixels + static_cast<std::size_t>(y) * target.width + area.left,
                            static_cast<std::size_t>(area.Width())};
        // The area lies inside both the buffer and m_rect, so neither difference is negative. For
        // a repeating picture 10 wide, an area that starts at column 23 begins with picture column
        // 3.
        BlendRepeatedRow(row, opacity, picture.Row((y - originY) % picture.height),
                         (area.left - originX) % picture.width);
    }
}

bool GUIObject::IsInteractive() const
{
    return GUIObject::IsVisible() && !m_disabled && m_owner.IsObjectInteractive(*this);
}

GUIObject* GUIObject::HitTest(int x, int y, bool testAlpha)
{
    const bool inside = x >= m_rect.left && x < m_rect.right && y >= m_rect.top && y < m_rect.bottom;
    // IsInteractive is virtual, so a derived class can stay open to the mouse while its own
    // picture is transparent.
    if (!inside || m_layerPicture.IsEmpty() || !IsInteractive())
        return nullptr;
    return !testAlpha || AlphaOf(m_layerPicture.At(x - m_rect.left, y - m_rect.top)) != 0 ? this : nullptr;
}

bool GUIObject::IsHitAt(int x, int y)
{
    return m_shown && !m_disabled && HitTest(x, y, true);
}

bool GUIObject::OnMouseDown(const MouseEvent&)
{
    m_pressed = true;
    return m_owner.OnObjectMouseDown(*this);
}

bool GUIObject::OnMouseUp(const MouseEvent&)
{
    m_pressed = false;
    return m_owner.OnObjectMouseUp(*this);
}

bool GUIObject::OnMouseMove(const MouseEvent&)
{
    return m_owner.OnObjectMouseMove(*this);
}

bool GUIObject::OnDoubleClick(const MouseEvent&)
{
    m_pressed = false;
    return false;
}

bool GUIObject::OnClick()
{
    return m_owner.OnObjectClick(*this);
}

void GUIObject::OnCaptureLost()
{
    m_pressed = false;
    // Goes through the virtual method, so a button also fades out its over and down looks.
    OnMouseLeave();
}

void GUIObject::ReceiveMessage(const ComponentMessage& message)
{
    // An object without an "id" takes no part in the exchange.
    if (!m_id || message.action != msg::GuiXfer::kAction)
        return;

    const PathText* id = message.FindParameter(msg::GuiXfer::kObjectId);
    if (id && NaturalCompare(*m_id, id->View()) == 0)
        OnMessage(message);
}

} // namespace ovra
