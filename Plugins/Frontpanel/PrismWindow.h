// The player's main window: the skin's clock, and its link to the host for what a skin does not handle itself.
#pragma once

#include "Framework/Messages/PluginInterface.h"
#include "Frontpanel/PrismInstallSkinDlg.h"
#include "PluginKit/Skinned/OvraWindowSkinned.h"

namespace ovra {

// One pack serves both the main window and the playlist's, which has keywords of its own.
bool IsPlaylistDocument(const ReadPSD& document);

class PrismWindow : public OvraWindowSkinned
{
public:
    explicit PrismWindow(Component& owner);
    ~PrismWindow() override;

    // Creates the window, hidden and without a skin.
    void Init(HINSTANCE instance) override;

private:
    bool OnClose(HWND window) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnDropFiles(HDROP drop) override;
    bool OnActivate(HWND window, WPARAM state, bool minimised) override;
    bool OnDoubleClick(int x, int y, UINT keys) override;
    bool OnRButtonUp(int x, int y, UINT keys) override;
    bool OnMouseWheel(int delta, UINT keys) override;

    bool AcceptsInterface(const ReadPSD& document) const override { return !IsPlaylistDocument(document); }
    std::wstring GetFallbackInterface() const override { return L"Interfaces\\Default.zip?Default.psd"; }
    void OfferInstall(const std::wstring& path) override;
    void OnPlayerPolled(const NowPlaying& nowPlaying) override;

    void Advance(float seconds);
    Identifier GetPopupMenuAt(POINT canvasPoint) const;

    std::unique_ptr<PrismInstallSkinDlg> m_installer;
    std::wstring m_title;
    DWORD m_lastFrameTime = 0; // milliseconds
    bool m_popupOpen = false;
};

} // namespace ovra
