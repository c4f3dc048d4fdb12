#include "Songbook/Window/SkinLayout.h"

#include "SkinVocabulary/ControlId.h"
#include "SkinVocabulary/OptionFlag.h"

#include <algorithm>

namespace ovra {
namespace {

using enum ControlId;

struct Anchors
{
    bool topLeft = false;
    bool topRight = false;
    bool bottomLeft = false;
    bool bottomRight = false;

    bool operator==(const Anchors&) const = default;
};

Anchors AnchorsOf(const GUIObject& object)
{
    return {object.HasFlag(OptionFlag::AnchorTopLeft), object.HasFlag(OptionFlag::AnchorTopRight),
            object.HasFlag(OptionFlag::AnchorBottomLeft), object.HasFlag(OptionFlag::AnchorBottomRight)};
}

bool IsFramePiece(const GUIObject& object)
{
    return object.GetControlId() >= BorderTopLeft && object.GetControlId() <= EdgeBottom;
}

// A piece of the frame that the skin may lack.
class Piece
{
public:
    Piece() = default;
    explicit Piece(const GUIRect& rect) : m_rect(rect) {}

    int Left(int otherwise) const { return m_rect ? m_rect->left : otherwise; }
    int Top(int otherwise) const { return m_rect ? m_rect->top : otherwise; }
    int Right(int otherwise) const { return m_rect ? m_rect->right : otherwise; }
    int Bottom(int otherwise) const { return m_rect ? m_rect->bottom : otherwise; }

private:
    std::optional<GUIRect> m_rect;
};

class Layout
{
public:
    Layout(const GUIRenderer& skin, int width, int height)
        : m_skin(skin), m_width(width), m_height(height), m_growX(width - skin.GetDocumentWidth()),
          m_growY(height - skin.GetDocumentHeight())
    {}

    void Place(GUIObject& object) const
    {
        const bool frame = IsFramePiece(object);
        const GUIRect rect = frame ? FrameRectOf(object) : AnchoredRectOf(object);
        object.MoveTo(rect.left, rect.top); // takes the object's parts along
        if (frame || object.HasFlag(OptionFlag::Tile))
            object.SetBounds(rect);
    }

private:
    // The layer at its drawn size, carried along by the window's right or bottom edge if it belongs there.
    GUIRect Carried(const GUIObject& piece) const
    {
        const ControlId id = piece.GetControlId();
        const bool right = id == BorderTopRight || id == BorderBottomRight || id == BorderRight || id == EdgeRight;
        const bool low = id == BorderBottomLeft || id == BorderBottomRight || id == BorderBottom || id == EdgeBottom;
        return piece.GetLayerRect().Offset(right ? m_growX : 0, low ? m_growY : 0);
    }

    // Of several pieces of one kind the last counts.
    Piece Find(ControlId id) const
    {
        const std::vector<GUIObject*> pieces = m_skin.FindByControlId(id);
        return pieces.empty() ? Piece{} : Piece{Carried(*pieces.back())};
    }

    GUIRect FrameRectOf(const GUIObject& piece) const
    {
        const ControlId id = piece.GetControlId();
        const Piece topLeft = Find(BorderTopLeft), topRight = Find(BorderTopRight);
        const Piece bottomLeft = Find(BorderBottomLeft), bottomRight = Find(BorderBottomRight);

        // Where a corner is missing, a border ends at the next border and an edge at the window's rim.
        GUIRect inner{0, 0, m_width, m_height};
        if (id < EdgeLeft)
        {
            inner = {Find(BorderLeft).Right(0), Find(BorderTop).Bottom(0), Find(BorderRight).Left(m_width),
                     Find(BorderBottom).Top(m_height)};
        }

        const GUIRect own = Carried(piece);
        if (id == BorderLeft || id == EdgeLeft)
            return {own.left, topLeft.Bottom(inner.top), own.right, bottomLeft.Top(inner.bottom)};
        if (id == BorderRight || id == EdgeRight)
            return {own.left, topRight.Bottom(inner.top), own.right, bottomRight.Top(inner.bottom)};
        if (id == BorderTop || id == EdgeTop)
            return {topLeft.Right(inner.left), own.top, topRight.Left(inner.right), own.bottom};
        if (id == BorderBottom || id == EdgeBottom)
            return {bottomLeft.Right(inner.left), own.top, bottomRight.Left(inner.right), own.bottom};
        if (id != BorderBackground)
            return own;
        return {std::min({inner.left, topLeft.Right(inner.left), bottomLeft.Right(inner.left)}),
                std::min({inner.top, topLeft.Bottom(inner.top), topRight.Bottom(inner.top)}),
                std::max({inner.right, topRight.Left(0), bottomRight.Left(0)}),
                std::max({inner.bottom, bottomLeft.Top(0), bottomRight.Top(0)})};
    }

    GUIRect AnchoredRectOf(const GUIObject& object) const
    {
        const auto [topLeft, topRight, bottomLeft, bottomRight] = AnchorsOf(object);
        const GUIRect& drawn = object.GetLayerRect();
        const bool top = topLeft && topRight, bottom = bottomLeft && bottomRight;
        const bool left = topLeft && bottomLeft, right = topRight && bottomRight;

        // Two anchors on one side stretch a tiled object along it, and keep any other in its middle.
        if ((top || bottom || left || right) && object.HasFlag(OptionFlag::Tile))
        {
            const bool across = top || bottom, down = left || right;
            return {drawn.left + (right && !across ? m_growX : 0), drawn.top + (bottom && !down ? m_growY : 0),
                    drawn.right + (right || across ? m_growX : 0), drawn.bottom + (bottom || down ? m_growY : 0)};
        }
        if (left || right)
            return drawn.Offset(right ? m_growX : 0, m_height / 2 - m_skin.GetDocumentHeight() / 2);
        if (top || bottom)
            return drawn.Offset(m_width / 2 - m_skin.GetDocumentWidth() / 2, bottom ? m_growY : 0);
        if (bottomLeft || bottomRight)
            return drawn.Offset(bottomRight ? m_growX : 0, m_growY);
        return drawn.Offset(topRight ? m_growX : 0, 0);
    }

    const GUIRenderer& m_skin;
    int m_width;
    int m_height;
    int m_growX;
    int m_growY;
};

} // namespace

void AutoAnchor(const GUIRenderer& skin)
{
    for (const auto& object : skin.GetObjects())
    {
        if (IsFramePiece(*object) || AnchorsOf(*object) != Anchors{})
            continue;

        // An object in the very middle is as near to one edge as to the other, and gets both.
        const GUIRect& drawn = object->GetLayerRect();
        const bool left = drawn.left <= object->GetRightMargin(), right = drawn.left >= object->GetRightMargin();
        const bool top = drawn.top <= object->GetBottomMargin(), bottom = drawn.top >= object->GetBottomMargin();
        const std::pair<bool, OptionFlag> corners[] = {{top && left, OptionFlag::AnchorTopLeft},
                                                       {top && right, OptionFlag::AnchorTopRight},
                                                       {bottom && left, OptionFlag::AnchorBottomLeft},
                                                       {bottom && right, OptionFlag::AnchorBottomRight}};
        for (const auto& [nearest, anchor] : corners)
        {
            if (nearest)
                object->AddFlag(anchor);
        }
    }
}

void LayoutSkin(GUIRenderer& skin, int width, int height)
{
    if (width < 1 || height < 1)
        return;
    skin.ResizeCanvas(width, height);
    const Layout layout{skin, width, height};
    for (const auto& object : skin.GetObjects())
        layout.Place(*object);
}

} // namespace ovra
