// Prism's main window: borderless and always on top, with a skin for its whole face. A timer advances the skin, tells
// it the player's state and presents it with per-pixel alpha and a fading opacity.
#pragma once

#include "PluginKit/Skinned/PackFonts.h"
#include "PluginKit/Skinned/SkinPresenter.h"
#include "Prism/Dialogs/PrismInstallSkinDlg.h"
#include "Prism/Engine/PrismFunctions.h"
#include "Prism/Window/Tooltips.h"

namespace ovra::v4 {

struct LoadOptions
{
    bool fade = true;
    bool keepPosition = false; // the window keeps its top-left corner rather than its centre
    bool trusted = false;      // a skin outside the skin folder is loaded, instead of being offered for installation
};

class PrismWindow final : public OvraWindow
{
public:
    static constexpr int kOpaque = 255;

    explicit PrismWindow(OvraCoreBase& host);
    ~PrismWindow() override { Teardown(); }

    // The window starts hidden and without a size.
    bool CreateSkinWindow(HINSTANCE instance);

    // Saves the skin's state and destroys the windows. The skin stays, since one of its handlers may be running.
    void Teardown();

    // Loads "file.psd", "pack.zip?member.psd" or the bare name of a document, which is looked for in the current pack.
    // A skin that does not load is replaced by the default one. Only a queued load is safe beneath the skin's handlers.
    void LoadInterface(const std::wstring& path, LoadOptions options);
    void QueueOpen(std::wstring path, LoadOptions options) { m_pendingLoad = {std::move(path), options}; }
    void FitToSkin();

    const std::wstring& GetSkinPath() const { return m_skinPath; }
    void SetSkinPath(std::wstring path) { m_skinPath = std::move(path); }

    // The window fades towards it.
    int GetTargetOpacity() const { return m_targetOpacity; }
    void SetTargetOpacity(int opacity) { m_targetOpacity = std::clamp(opacity, 0, kOpaque); }

    void NotifySongChange() { m_skin.NotifySongChange(); }

private:
    struct PendingLoad
    {
        std::wstring path;
        LoadOptions options;
    };

    static constexpr float kSnapInterval = 1.0f; // seconds

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool OnClose() override;
    bool OnTimer(UINT_PTR id) override;
    bool OnPaint() override;
    bool OnDropFiles(HDROP drop) override;
    bool OnNotify(NMHDR& header) override { return Tooltips::Answer(header, m_skin, m_hwnd); }
    bool OnActivate(WPARAM state, bool minimised) override;
    bool OnLButtonDown(POINT point, UINT keys) override { return m_skin.OnMouseDown(point, keys); }
    bool OnLButtonUp(POINT point, UINT keys) override { return m_skin.OnMouseUp(point, keys); }
    bool OnRButtonUp(POINT point, UINT keys) override;
    bool OnMouseMove(POINT point, UINT keys) override;
    bool OnMouseWheel(int delta, UINT keys) override;
    bool OnDoubleClick(POINT point, UINT keys) override;
    bool OnKeyUp(WPARAM key, LPARAM) override;

    void Tick();
    void Present();

    void OfferInstall(const std::wstring& path);
    std::optional<PSDDocument> ReadSkin(const SkinPath& path);
    bool ShowSkin(const SkinPath& path, const std::wstring& workingFolder, LoadOptions options);

    PackFonts m_fonts;
    PrismFunctions m_skin;
    std::wstring m_skinPath;
    std::optional<PendingLoad> m_pendingLoad;
    std::shared_ptr<PrismInstallSkinDlg> m_installer;

    UniqueWindow m_ownerWindow; // never shown; owning the real one keeps that off the taskbar
    Tooltips m_tooltips;
    SkinPresenter m_presenter;
    GUIRect m_regionBounds; // what the window is cut to

    int m_opacity = 0;
    int m_targetOpacity = kOpaque;
    DWORD m_lastTick = 0;  // milliseconds
    float m_sinceSnap = 0; // seconds
    bool m_menuShowing = false;
};

} // namespace ovra::v4
