// A working version-4 skin: it is loaded with its saved state, told the time and the track, and given the mouse, with
// which it also drags its window.
#pragma once

#include "Prism/Engine/Objects/PrismGUIText.h"
#include "Prism/Engine/PrismRenderer.h"
#include "Skin/Document/PSDParser.h"

namespace ovra::v4 {

class PrismFunctions : public PrismRenderer
{
public:
    // Without a host the skin sends nothing and saves nothing, which suits a preview.
    explicit PrismFunctions(OvraCoreBase* host);

    // Saves the state of the skin that it replaces. The new one's is kept in `stateFile`, which may be empty. Neither
    // of these is for a skin that is busy.
    bool LoadDocument(PSDDocument document, std::wstring stateFile);
    void Unload();
    void SaveState() const;

    // One of the skin's handlers is running, perhaps beneath a menu or a dialog that it has opened.
    bool IsBusy() const { return m_handlerDepth > 0; }

    void Update(float seconds);
    void NotifySongChange();

    void SetTimeText(std::wstring_view text);
    void SetTrackInfo(TrackInfo track);
    void SetFrequency(unsigned hertz);
    void SetBitrate(unsigned kilobits);

    // Points are in client coordinates, and `keys` are MK_ flags. Down and up are the left button's.
    bool OnMouseDown(POINT point, UINT keys);
    bool OnMouseUp(POINT point, UINT keys);
    void OnDoubleClick(POINT point);
    void OnMouseMove(POINT point, UINT keys);

    // Puts the window back where the drag began.
    void CancelWindowDrag();
    bool IsOverStopButton(POINT point) const;

private:
    class BusyScope
    {
    public:
        explicit BusyScope(PrismFunctions& skin) : m_depth(++skin.m_handlerDepth) {}
        BusyScope(const BusyScope&) = delete;
        ~BusyScope() { --m_depth; }

    private:
        int& m_depth;
    };

    struct WindowDrag
    {
        POINT anchor;
        RECT start;
    };

    void LoadState();
    void SetTexts(ControlId kind, std::wstring_view text);

    bool IsOnSurface(POINT point) const;
    void FollowCursor();
    std::vector<PrismGUIObject*> UpdateHover(POINT point);
    void BeginWindowDrag(POINT point);
    void DragWindow(POINT point) const;

    bool m_savesState;
    std::wstring m_stateFile;
    int m_handlerDepth = 0;

    std::vector<PrismGUIText*> m_texts;
    unsigned m_frequency = 0;
    unsigned m_bitrate = 0;

    std::optional<WindowDrag> m_drag;
};

} // namespace ovra::v4
