// The skin engine as a window uses it: it loads skins under a name, advances them in time, routes the mouse to their
// objects and drags the window by any part that does not take a press. Points are in canvas pixels.
#pragma once

#include "Skin/GUIRenderer.h"

namespace ovra {

// Shows what the reader has to tell the skin's author, if anything.
void ShowReadNotice(HWND owner, const std::optional<PSDNotice>& notice);

class GUISystem : public GUIRenderer
{
public:
    using GUIRenderer::GUIRenderer;

    // The window that shows the skin. Without one, no message box is shown and the mouse is never captured.
    HWND GetOwnerWindow() const { return m_window; }
    void SetOwnerWindow(HWND window) { m_window = window; }
    bool IsWindowActive() const { return m_windowActive; }
    void SetWindowActive(bool active) { m_windowActive = active; }

    // Each saves the old skin's state and restores the new one's. A file that fails leaves no skin; memory that fails
    // leaves the old one. A document that is already read may be loaded into any number of systems.
    bool LoadFromFile(const std::wstring& path);
    bool LoadFromMemory(std::span<const std::uint8_t> bytes, std::wstring skinName);
    bool LoadFromDocument(const ReadPSD& document, std::wstring skinName);
    void Clear() override;

    // Empty while no skin is loaded, so there is never a state to save without one.
    const std::wstring& GetSkinName() const { return m_skinName; }
    virtual void SaveState() {}

    // Objects or a load are on the call stack, perhaps beneath the message loop of a menu or a message box: the skin
    // must not be replaced now.
    bool IsBusy() const { return m_busyDepth > 0 || m_loading; }

    // The window calls these two on every tick.
    void SetCursorPosition(int x, int y) { m_cursor = {x, y}; }
    virtual void Update(float seconds);

    // `keys` holds the MK_ flags of the mouse message. True when the skin has used a press or a release.
    bool OnMouseDown(int x, int y, unsigned keys);
    bool OnMouseUp(int x, int y, unsigned keys);
    void OnMouseMove(int x, int y, unsigned keys);
    void OnDoubleClick(int x, int y, unsigned keys);

    // For WM_CAPTURECHANGED. Losing the mouse ends a press, a drag or a resize.
    void OnCaptureChanged(HWND newHolder);

    // Lets go of the mouse and of the object that holds it, as before opening a menu.
    void ReleaseMouse();

    bool IsDraggingWindow() const { return m_drag.has_value(); }

    // Puts a dragged window back where it came from.
    void CancelWindowDrag();

    // The user is dragging a border, and the window keeps its size until that ends.
    virtual bool IsResizing() const { return false; }

    // Hands a component message to the objects that it names.
    void DispatchToObjects(const ComponentMessage& message);

protected:
    // Held while objects run. A depth rather than a flag: timers keep ticking inside a menu that a button has opened.
    class BusyScope
    {
    public:
        explicit BusyScope(GUISystem& system) : m_depth(++system.m_busyDepth) {}
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        ~BusyScope() { --m_depth; }

    private:
        int& m_depth;
    };

    // Runs when a skin has been built.
    virtual void ResetView();
    virtual void LoadState() {}
    virtual bool CanDragWindowFrom(const GUIObject&) const { return true; }
    virtual void OnCaptureLost();

private:
    struct WindowDrag
    {
        POINT anchor; // the cursor at the last step
        RECT start;   // the window at the first, on the screen
    };

    bool Adopt(const ReadPSD& document, std::wstring skinName);
    void ShowNotice(const ReadPSD& document);

    void FollowCursor();
    void UpdateHover(int x, int y);
    void TakeCapture();
    void DropCapture();

    void BeginWindowDrag(int x, int y);
    void StepWindowDrag(int x, int y);
    void EndWindowDrag();
    void MoveOwnerWindow(const RECT& rect) const;

    static constexpr POINT kCursorAway{-100, -100};

    HWND m_window = nullptr;
    bool m_windowActive = false;
    std::wstring m_skinName;
    bool m_loading = false; // a message box about a document is open; input and time are ignored
    int m_busyDepth = 0;

    POINT m_cursor = kCursorAway;
    std::vector<GUIObject*> m_hovered; // bottom layer first
    GUIObject* m_captured = nullptr;
    std::optional<WindowDrag> m_drag;
    bool m_droppingCapture = false; // the change of capture that is being reported is our own doing
};

} // namespace ovra
