// How PlaylistWindow takes on a skin, sizes it, and keeps its texts up to date.
#include "Songbook/Window/PlaylistWindow.h"

#include "Framework/Windows/Geometry.h"
#include "Skin/DragRect.h"
#include "Skin/Objects/GUIText.h"
#include "SkinVocabulary/ClickActions.h"
#include "Songbook/Window/SkinLayout.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr SIZE kResetSize{200, 200};

template <typename Object>
Object* FirstOf(const std::vector<GUIObject*>& objects)
{
    for (GUIObject* object : objects)
    {
        if (auto* found = dynamic_cast<Object*>(object))
            return found;
    }
    return nullptr;
}

} // namespace

bool PlaylistWindow::AcceptsInterface(const ReadPSD& document) const
{
    return HasLayerWithKeyword(document, {L"pl_search", L"pl_list", L"pl_menu", L"pl_info", L"pl_scrolltb",
                                          L"pl_scrollbt", L"pl_scrolllr", L"pl_scrollrl"});
}

std::wstring PlaylistWindow::GetFallbackInterface() const
{
    return L"Interfaces\\Default.zip?Playlist.psd";
}

void PlaylistWindow::OnInterfaceLeaving()
{
    m_list.ForgetCanvas();
    m_list.SetScrollSlider(nullptr);
    m_search.ForgetCanvas();
}

void PlaylistWindow::ApplyTransparency()
{
    AutoAnchor(m_skin);
    m_search.ShowIn(FirstOf<GUICanvas>(m_skin.FindByKeyword(L"pl_search")));
    m_list.ShowIn(FirstOf<GUICanvas>(m_skin.FindByKeyword(L"pl_list")));
    m_list.SetScrollSlider(FirstOf<GUISlider>(m_skin.FindByControlId(ControlId::PlaylistScroll)));

    const RECT frame = WindowRectOf(m_hwnd);
    ResizeAtLeast({WidthOf(frame), HeightOf(frame)});
    FitSkin(); // also when the window's size has not changed
    m_skin.SetWindowTitle(m_title);
    UpdateInfoText();
    OvraWindowSkinned::ApplyTransparency();
    Present();
}

void PlaylistWindow::ResetPlacement()
{
    ResizeAtLeast(kResetSize);
    CenterOnWorkArea();
}

void PlaylistWindow::ResizeAtLeast(SIZE size)
{
    RECT rect{0, 0, size.cx, size.cy};
    OnSizing(WMSZ_BOTTOMRIGHT, rect);
    SetWindowPos(m_hwnd, nullptr, 0, 0, rect.right, rect.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool PlaylistWindow::OnSizing(UINT edge, RECT& rect)
{
    ClampSizingRect(rect, edge, {m_skin.GetDocumentWidth(), m_skin.GetDocumentHeight()});
    return false;
}

bool PlaylistWindow::OnSize(UINT type, int, int)
{
    if (type != SIZE_MINIMIZED && !GetInterfaceName().empty())
        FitSkin();
    return true;
}

void PlaylistWindow::FitSkin()
{
    const RECT client = ClientRectOf(m_hwnd);
    LayoutSkin(m_skin, std::max<int>(client.right, m_skin.GetDocumentWidth()),
               std::max<int>(client.bottom, m_skin.GetDocumentHeight()));
    m_search.FollowCanvas();
    m_list.FollowCanvas();
    RequestRefresh();
}

void PlaylistWindow::StepSkin()
{
    if (LoadPendingInterface() || IsLoadingInterface() || !IsVisible())
        return;
    if (m_skin.IsResizing())
    {
        Present();
        return;
    }
    UpdateFrame(kSkinFrameStep);
    Tick(kSkinFrameStep);
}

// The outline on the screen does not show on a layered window, so it is drawn into the frame too. The frame is the
// skin's back buffer, which the next one therefore repaints.
void PlaylistWindow::OnPresent(HDC frame)
{
    if (!m_skin.IsResizing())
        return;
    DrawDragRect(frame, ScreenToClientRect(m_hwnd, m_skin.GetResizeOutline()), {});
    m_skin.AddDirtyRect({0, 0, m_skin.GetCanvasWidth(), m_skin.GetCanvasHeight()});
}

void PlaylistWindow::OnPlayerPolled(const NowPlaying& nowPlaying)
{
    m_session.GetPlayback().SelectPlayingEntry(nowPlaying.fileName);
}

bool PlaylistWindow::OnSkinAction(const GUIObject& button)
{
    const ControlId id = button.GetControlId();
    const POINT below{button.GetRect().left, button.GetRect().bottom};
    if (id == ControlId::ClearSearch)
        ClearSearch();
    else if (id == ControlId::PlaylistMenu)
        ShowMenu(below, std::nullopt);
    else if (id >= ControlId::PlaylistFileMenu && id <= ControlId::PlaylistControlMenu) // in the menu's order
        ShowMenu(below, static_cast<int>(id) - static_cast<int>(ControlId::PlaylistFileMenu));
    else if (id == ControlId::LoadInterface)
        RequestButtonsInterface(button);
    else
        return false;
    return true;
}

// The skin on show stays as it is when the button names it, its objects' state too.
void PlaylistWindow::RequestButtonsInterface(const GUIObject& button)
{
    if (const std::optional<std::wstring> name = GetSkinNameFromLayer(button.GetName(), L"loadinterface"))
        RequestInterfaceLoad(*name, {.keepPosition = button.HasFlag(OptionFlag::DontReposition), .evenIfShown = false});
}

void PlaylistWindow::UpdateTitle()
{
    std::wstring title = m_session.GetTitle();
    if (title == m_title)
        return;
    m_title = std::move(title);
    SetWindowTextW(m_hwnd, m_title.c_str());
    m_skin.SetWindowTitle(m_title);
}

void PlaylistWindow::UpdateInfoText()
{
    const std::optional<AddingProgress>& adding = m_session.GetAddingProgress();
    const std::wstring info =
        adding ? std::to_wstring(std::uint64_t{adding->done} * 100 / std::max(adding->total, 1u)) + L"% Added"
               : FormatDuration(m_list.GetSelectedSeconds()) + L"/" +
                     FormatDuration(m_session.GetList().GetTotalSeconds());
    for (GUIObject* object : m_skin.FindByControlId(ControlId::PlaylistInfo))
    {
        if (auto* text = dynamic_cast<GUIText*>(object); text && text->GetText() != info)
            text->SetText(info);
    }
}

} // namespace ovra
