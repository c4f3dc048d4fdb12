// Turns a skin document into objects and composites them, bottom layer first, into a back buffer. Only what has changed
// is repainted. What the layers mean is left to a derived class, which builds the objects and answers their hooks.
//
// An instance belongs to one thread and shares nothing with any other instance.
#pragma once

#include "Framework/Messages/HostClient.h"
#include "Skin/Document/ReadPSD.h"
#include "Skin/Objects/GUIObject.h"
#include "Skin/Raster/DIBSurface.h"
#include "Skin/Raster/DirtyRects.h"

#include <memory>

namespace ovra {

using GUIObjects = std::vector<std::unique_ptr<GUIObject>>;

// An opaque picture of a skin, in a 32-bit DIB section with rows from the bottom.
struct RenderedBitmap
{
    UniqueBitmap bitmap; // null when there was nothing to render
    int width = 0;
    int height = 0;
};

class GUIRenderer
{
public:
    // Without a host the skin neither asks nor commands the player, which suits previews and trial loads.
    explicit GUIRenderer(OvraCoreBase* host) : m_host(host) {}
    virtual ~GUIRenderer() = default;
    GUIRenderer(const GUIRenderer&) = delete;
    GUIRenderer& operator=(const GUIRenderer&) = delete;

    const HostClient& GetHost() const { return m_host; }

    // Leaves no objects and a canvas of no size.
    virtual void Clear();

    int GetCanvasWidth() const { return m_backBuffer.GetWidth(); }
    int GetCanvasHeight() const { return m_backBuffer.GetHeight(); }
    int GetDocumentWidth() const { return m_documentWidth; }
    int GetDocumentHeight() const { return m_documentHeight; }
    bool AreAllLayersHidden() const { return m_allLayersHidden; }

    // Keeps the pixels that the old and the new size share. The objects stay where they are.
    void ResizeCanvas(int width, int height);

    // Bottom layer first, as are the results of the searches. Parts of controls, such as frames, are not among them.
    const GUIObjects& GetObjects() const { return m_objects; }
    std::vector<GUIObject*> FindByKeyword(std::wstring_view keyword) const;
    std::vector<GUIObject*> FindById(std::wstring_view id) const;
    std::vector<GUIObject*> FindByLink(std::wstring_view link) const;
    std::vector<GUIObject*> FindByControlId(ControlId controlId) const;

    // The top-most object that takes the mouse at a point.
    GUIObject* ObjectAt(int x, int y) const;

    // Shows an object and enables it, or hides it and disables it.
    static void ShowObject(GUIObject& object, bool show, Fade fade);

    void AddDirtyRect(const GUIRect& rect) { m_dirtyRects.Add(rect); }
    bool NeedsRedraw() const { return !m_dirtyRects.IsEmpty(); }

    // Repaints what is dirty. The back buffer is premultiplied; it stays the renderer's, and its bitmap and device
    // context change with every load and resize.
    const DIBSurface& Render();
    const DIBSurface& GetBackBuffer() const { return m_backBuffer; }
    unsigned GetRepaintCount() const { return m_repaintCount; }

    // The whole canvas, or the layer of one object, on white.
    RenderedBitmap RenderToBitmap(const GUIObject* object = nullptr);

    // The box around the back buffer's pixels that are not transparent; its right and bottom edges are inside. A
    // repaint only ever grows it, UpdateOpaqueBounds measures it anew.
    const GUIRect& GetOpaqueBounds() const { return m_opaqueBounds; }

    // What counts as the window when it snaps or is resized: the opaque bounds, unless the skin names its own.
    const GUIRect& GetWindowBounds() const { return m_windowBounds; }
    void UpdateOpaqueBounds();

protected:
    // Replaces the skin. The document is left as it is, so one that was read once can be built many times.
    bool BuildFromDocument(const ReadPSD& document);

    // Bottom layer first. The engine's own makes one plain object of each layer.
    virtual GUIObjects BuildObjects(const ReadPSD& document);
    virtual std::optional<GUIRect> ComputeCustomBounds() const { return std::nullopt; }

    void ResetBounds(const GUIRect& windowBounds);
    bool IsOpaqueAt(int x, int y) const;

    // Whether any object has faded since the last call.
    bool TakeAnimating() { return std::exchange(m_animating, false); }

private:
    // What objects ask of and tell their owner.
    friend class GUIObject;
    virtual void ParseObjectOptions(GUIObject&) {}
    virtual void OnObjectUpdate(GUIObject&) {}
    virtual bool IsObjectInteractive(const GUIObject&) const { return true; }
    virtual bool MayShowObject(const GUIObject&) const { return true; }
    virtual bool OnObjectClick(GUIObject&) { return false; }
    virtual bool OnObjectMouseDown(GUIObject&) { return false; }
    virtual bool OnObjectMouseUp(GUIObject&) { return false; }
    virtual bool OnObjectMouseMove(GUIObject&) { return false; }
    void NoteVisibleLayer() { m_allLayersHidden = false; }
    void NoteAnimating() { m_animating = true; }

    void CollectVisibleObjects();
    void Repaint(const GUIRect& area);
    void GrowOpaqueBounds(const GUIRect& area);

    HostClient m_host;
    GUIObjects m_objects;
    std::vector<GUIObject*> m_visible; // in the last repaint
    DIBSurface m_backBuffer;
    DirtyRects m_dirtyRects;
    GUIRect m_opaqueBounds;
    GUIRect m_windowBounds;
    int m_documentWidth = 0;
    int m_documentHeight = 0;
    unsigned m_repaintCount = 0;
    bool m_allLayersHidden = true;
    bool m_animating = false;
};

} // namespace ovra
