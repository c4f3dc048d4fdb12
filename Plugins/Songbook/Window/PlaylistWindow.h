// Songbook's window: a resizable skin with the list and the search box laid over it. It owns the playlist session,
// drives it from a timer and shows its state; the work itself is done by the units that it joins.
#pragma once

#include "PluginKit/BaseComponent.h"
#include "PluginKit/Skinned/OvraWindowSkinned.h"
#include "Songbook/Window/PlaylistCommands.h"
#include "Songbook/Window/PlaylistMenus.h"
#include "Songbook/Window/SearchBox.h"

#include <deque>
#include <functional>

namespace ovra {

class PlaylistWindow : public OvraWindowSkinned
{
public:
    explicit PlaylistWindow(BaseComponent& component);
    ~PlaylistWindow() override;

    void Initialise(HINSTANCE instance);

    // Stops all activity, so that what is saved next is final.
    void ShutDown();

    PlaylistSession& GetSession() { return m_session; }
    PlaylistCommands& GetCommands() { return m_commands; }

    // While files are being added it stops that instead.
    void ClearSearch();
    void ClearSearchIfShifted();

    // Back to the smallest size, in the middle of the screen.
    void ResetPlacement();

    // A dropped file that is no use here is being offered to the others; the component must not take it back.
    bool IsForwardingDrop() const { return m_forwardingDrop; }

    void Show(int command) override;
    void LoadSettings() override;
    void SaveSettings() override;

private:
    bool OnInitDialog(HWND, WPARAM, LPARAM) override { return false; } // takes no focus, and loads nothing yet
    bool OnDestroy(HWND window) override;
    bool OnClose(HWND window) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnSize(UINT type, int width, int height) override;
    bool OnSizing(UINT edge, RECT& rect) override;
    bool OnEraseBackground() override { return true; }
    bool OnContextMenu(HWND window, int screenX, int screenY) override;
    bool OnRButtonUp(int x, int y, UINT keys) override;
    bool OnDropFiles(HDROP drop) override;
    bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;
    bool OnMeasureItem(int, MEASUREITEMSTRUCT&) override { return true; }
    HBRUSH OnCtlColorEdit(HDC dc, HWND) override { return m_search.OnCtlColor(dc); }
    HBRUSH OnCtlColorListBox(HDC dc, HWND) override { return m_list.OnCtlColor(dc); }
    bool TranslateAccelerator(MSG* message) override;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    bool AcceptsInterface(const ReadPSD& document) const override;
    std::wstring GetFallbackInterface() const override;
    void OnInterfaceLeaving() override;
    void Redraw() override {} // not before the new skin has been laid out
    void ApplyTransparency() override;
    void OnPresent(HDC frame) override;
    void OnPlayerPolled(const NowPlaying& nowPlaying) override;

    bool OnSkinAction(const GUIObject& button);
    void RequestButtonsInterface(const GUIObject& button);
    void ShowMenu(POINT client, std::optional<int> position);
    MenuState GetMenuState();
    void ForwardDrop(const std::wstring& path, const Action& action);
    void ReportFailedSave(const std::wstring& path);
    void ReportLateSave(const std::wstring& path);
    void ReportNotSavedOver(const std::wstring& path);
    void Tell(std::wstring text, std::wstring caption, UINT icon);
    void TellWaiting();
    void AfterTheTimer(std::function<void()> work);

    void StepSkin();
    void ResizeAtLeast(SIZE size);
    void FitSkin();
    void UpdateTitle();
    void UpdateInfoText();

    BaseComponent& m_component;
    PlaylistSession m_session;
    ListView m_list{m_session};
    SearchBox m_search{m_session.GetList()};
    PlaylistCommands m_commands{*this, m_session, m_list};
    std::wstring m_title;
    bool m_forwardingDrop = false;
    bool m_ticking = false;
    struct Told
    {
        std::wstring text;
        std::wstring caption;
        UINT icon;
    };
    std::deque<Told> m_toTell;
    std::deque<std::function<void()>> m_afterTheTimer;
    bool m_telling = false; // a box is up
    int m_boxesUp = 0;      // of the commands', whose boxes come first
};

} // namespace ovra
