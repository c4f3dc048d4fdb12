/*
 * Builds a list of objects from a document and keeps a premultiplied picture of them up to date.
 * Changes arrive as dirty rectangles; the next Render works out which objects are visible, then
 * clears and redraws those rectangles alone, from the bottom layer up. The list owns the objects,
 * while the visible list and the search results only point into it. The opaque bounds follow the
 * painted pixels and may only be too large between two full measurements.
 */
#include "Skin/GUIRenderer.h"

#include "Skin/Document/LayerName.h"
#include "Skin/Raster/Blend.h"
#include "Skin/Raster/Measure.h"

#include <ranges>

namespace ovra {
namespace {

constexpr int kMaxCanvasSide = 35651584;

// The results keep the order of the list and stay owned by it, so they must not be held across a
// Clear or a new skin.
template <typename Predicate>
std::vector<GUIObject*> FindAll(const GUIObjects& objects, Predicate matches)
{
    std::vector<GUIObject*> found;
    for (const auto& object : objects)
    {
        if (matches(*object))
            found.push_back(object.get());
    }
    return found;
}

RenderedBitmap FlattenOnWhite(std::span<const Pixel> pixels, int width, int height)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    UniqueBitmap bitmap{pixels.empty() ? nullptr
                                       : CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0)};
    if (!bitmap)
        return {};

    auto* flat = static_cast<Pixel*>(bits);
    // A positive height in the header means a DIB whose first row in memory is the bottom one, so
    // the source is read from its last row upwards.
    for (int y = height - 1; y >= 0; --y)
    {
        for (const Pixel pixel : pixels.subspan(static_cast<std::size_t>(y) * width, width))
            *flat++ = OnWhite(pixel);
    }
    return {std::move(bitmap), width, height};
}

} // namespace

void GUIRenderer::Clear()
{
    // The visible list holds bare pointers into the objects, so it is emptied before they are
    // destroyed.
    m_visible.clear();
    m_objects.clear();
    m_backBuffer.Destroy();
    m_dirtyRects = {};
    m_opaqueBounds = m_windowBounds = {};
    m_documentWidth = m_documentHeight = 0;
    m_allLayersHidden = true;
    m_animating = false;
}

// A document without a size is refused before anything is touched, and the current skin stays. If
// the back buffer cannot be created, the old skin is already gone.
bool GUIRenderer::BuildFromDocument(const ReadPSD& document)
{
    const int width = document.GetWidth();
    const int height = document.GetHeight();
    if (width <= 0 || height <= 0)
        return false;

    Clear();
    if (!m_backBuffer.Create(width, height))
        return false;

    m_documentWidth = width;
    m_documentHeight = height;
    m_objects = BuildObjects(document);
    m_dirtyRects.SetCanvasSize(width, height);
    // The whole canvas is marked, so the first Render paints everything.
    AddDirtyRect({0, 0, width, height});
    return true;
}

GUIObjects GUIRenderer::BuildObjects(const ReadPSD& document)
{
    GUIObjects objects;
    for (int index = 0; index < document.GetLayerCount(); ++index)
        objects.emplace_back(std::make_unique<GUIObject>(*this, ControlId{}))->InitFromLayer(*document.GetLayer(index));
    return objects;
}

void GUIRenderer::ResizeCanvas(int width, int height)
{
    const int oldWidth = GetCanvasWidth();
    const int oldHeight = GetCanvasHeight();
    if (std::min(width, height) < 1 || std::max(width, height) > kMaxCanvasSide ||
        (width == oldWidth && height == oldHeight))
    {
        return;
    }

    // The pixels are copied out because the row length changes with the width: going from 300 to
    // 400, row 2 starts at pixel 800 instead of 600.
    const GUIPicture old{oldWidth, oldHeight, {m_backBuffer.GetPixels().begin(), m_backBuffer.GetPixels().end()}};
    if (!m_backBuffer.Resize(width, height))
        return;

    for (int y = 0; y < std::min(oldHeight, height); ++y)
    {
        std::ranges::copy(old.Row(y).first(std::min(oldWidth, width)),
                          &m_backBuffer.GetPixels()[static_cast<std::size_t>(y) * width]);
    }
    m_dirtyRects.SetCanvasSize(width, height);
    // Only the new strips need painting. Growing from 300 x 200 to 400 x 250 marks columns 300 to
    // 399 over the full height and rows 200 to 249 over the full width.
    AddDirtyRect({oldWidth, 0, width, height});
    AddDirtyRect({0, oldHeight, width, height});
}

std::vector<GUIObject*> GUIRenderer::FindByKeyword(std::wstring_view keyword) const
{
    return FindAll(m_objects, [keyword](const GUIObject& object) { return HasKeyword(object.GetName(), keyword); });
}

std::vector<GUIObject*> GUIRenderer::FindById(std::wstring_view id) const
{
    return FindAll(m_objects, [id](const GUIObject& object) { return object.GetId() == id; });
}

std::vector<GUIObject*> GUIRenderer::FindByLink(std::wstring_view link) const
{
    return FindAll(m_objects, [link](const GUIObject& object) { return object.GetLink() == link; });
}

std::vector<GUIObject*> GUIRenderer::FindByControlId(ControlId controlId) const
{
    return FindAll(m_objects, [controlId](const GUIObject& object) { return object.GetControlId() == controlId; });
}

// Walks the list from its end, the top layer, and returns what HitTest yields, which need not be
// the listed object itself.
GUIObject* GUIRenderer::ObjectAt(int x, int y) const
{
    for (const auto& object : m_objects | std::views::reverse)
    {
        if (GUIObject* hit = object->IsInteractive() ? object->HitTest(x, y, true) : nullptr)
            return hit;
    }
    return nullptr;
}

// An object that is hidden with a fade is disabled at once but keeps its shown flag, since
// clearing it here would cut the fade short. One that is never drawn has nothing to fade and
// switches at once.
void GUIRenderer::ShowObject(GUIObject& object, bool show, Fade fade)
{
    if (object.IsNeverDrawn())
        fade = Fade::AtOnce;

    object.SetOpacity(show ? 1.0f : 0.0f, fade);
    object.SetDisabled(!show);
    if (show || fade == Fade::AtOnce)
        object.SetShown(show);
}

const DIBSurface& GUIRenderer::Render()
{
    if (NeedsRedraw())
    {
        ++m_repaintCount;
        // GDI may still hold batched drawing for the bitmap, which has to be finished before its
        // memory is written directly.
        GdiFlush();
        // This must come before the dirty rectangles are taken, because objects that appear or
        // vanish add their own areas to them.
        CollectVisibleObjects();
        for (const GUIRect& area : m_dirtyRects.Take())
            Repaint(area);
    }
    return m_backBuffer;
}

// A control that comes or goes takes all its parts with it, also those that have not changed themselves.
void GUIRenderer::CollectVisibleObjects()
{
    // The old visible list has the same order as the objects, so one pass compares both. With A, B
    // and C in the list and A and C visible before, the iterator moves on at A, waits at B and
    // moves on at C.
    const std::vector<GUIObject*> before = std::exchange(m_visible, {});
    auto next = before.begin();
    for (const auto& object : m_objects)
    {
        const bool wasVisible = next != before.end() && *next == object.get();
        if (wasVisible)
            ++next;
        if (object->IsVisible())
            m_visible.push_back(object.get());
        if (object->IsVisible() != wasVisible)
            object->Invalidate();
    }
}

void GUIRenderer::Repaint(const GUIRect& area)
{
    const DrawTarget target{m_backBuffer.GetPixels().data(), GetCanvasWidth(), area};
    // The area is made transparent first, or the objects would be blended over their own earlier
    // picture.
    for (int y = area.top; y < area.bottom; ++y)
        std::fill_n(target.pixels + static_cast<std::size_t>(y) * target.width + area.left, area.Width(), Pixel{});
    for (GUIObject* object : m_visible)
        object->Draw(target);
    // The right and bottom edges of the area are outside it and those of the opaque bounds inside,
    // hence the subtraction: an area from 0 to 10 covers pixels 0 to 9. An area already within the
    // bounds cannot enlarge them and needs no scan.
    if (!m_opaqueBounds.Contains({area.left, area.top, area.right - 1, area.bottom - 1}))
        GrowOpaqueBounds(area);
}

void GUIRenderer::GrowOpaqueBounds(const GUIRect& area)
{
    m_opaqueBounds = IncludeOpaquePixels(m_opaqueBounds, m_backBuffer.GetPixels(), GetCanvasWidth(), area);
}

void GUIRenderer::UpdateOpaqueBounds()
{
    if (!m_backBuffer.IsCreated())
        return;

    // An inside-out box stands for no opaque pixel at all. If the scan leaves it unchanged, the
    // canvas is fully transparent and the window bounds take its place; without custom bounds,
    // those are inside out as well.
    const GUIRect nothing{GetCanvasWidth(), GetCanvasHeight(), 0, 0};
    m_opaqueBounds = nothing;
    GrowOpaqueBounds({0, 0, GetCanvasWidth(), GetCanvasHeight()});
    m_windowBounds = ComputeCustomBounds().value_or(m_opaqueBounds);
    if (m_opaqueBounds == nothing)
        m_opaqueBounds = m_windowBounds;
}

void GUIRenderer::ResetBounds(const GUIRect& windowBounds)
{
    // Taking the whole canvas as opaque spares each repaint its scan until UpdateOpaqueBounds
    // measures the real box.
    m_opaqueBounds = {0, 0, GetCanvasWidth(), GetCanvasHeight()};
    m_windowBounds = windowBounds;
}

bool GUIRenderer::IsOpaqueAt(int x, int y) const
{
    return x >= 0 && x < GetCanvasWidth() && y >= 0 && y < GetCanvasHeight() &&
           AlphaOf(m_backBuffer.GetPixels()[static_cast<std::size_t>(y) * GetCanvasWidth() + x]) != 0;
}

RenderedBitmap GUIRenderer::RenderToBitmap(const GUIObject* object)
{
    if (m_objects.empty())
        return {};
    // Render runs first, so pending changes are in the picture. An object's picture is its own
    // layer, without what lies above or below.
    if (!object)
        return FlattenOnWhite(Render().GetPixels(), GetCanvasWidth(), GetCanvasHeight());

    const GUIPicture& layer = object->GetLayerPicture();
    return FlattenOnWhite(layer.pixels, layer.width, layer.height);
}

} // namespace ovra
