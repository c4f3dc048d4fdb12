#include "SkinFiles/Previews/SkinListBox.h"

#include "Base/File.h"
#include "Base/Text.h"
#include "SkinFiles/Previews/PreviewDrawing.h"

namespace ovra {
namespace {

constexpr int kItemSide = 152;
constexpr POINT kCellCorner{12, 7};

void DrawCentred(HDC dc, const std::wstring& text, RECT area, int colour)
{
    SetTextColor(dc, GetSysColor(colour));
    DrawTextW(dc, text.c_str(), -1, &area, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_WORD_ELLIPSIS | DT_NOPREFIX);
}

std::wstring LabelOf(const SkinListEntry& entry)
{
    return entry.HoldsSeveral() ? FormatString(L"%ls (%d)", entry.displayText.c_str(), entry.memberCount)
                                : entry.displayText;
}

} // namespace

SkinListBox::SkinListBox(HWND list, SkinPreviewCache previews) : m_list(list), m_previews(std::move(previews))
{
    SendMessageW(list, LB_SETITEMHEIGHT, 0, kItemSide);
    SendMessageW(list, LB_SETCOLUMNWIDTH, kItemSide, 0);
}

void SkinListBox::Fill(std::vector<SkinListEntry> entries, std::wstring_view selectedName)
{
    StopWorker();
    SendMessageW(m_list, LB_RESETCONTENT, 0, 0);
    m_items.clear();
    for (SkinListEntry& entry : entries)
    {
        const LRESULT place =
            SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.displayText.c_str()));
        if (place >= 0)
            m_items.insert(m_items.begin() + place, Item{std::move(entry), std::nullopt});
    }

    for (std::size_t index = 0; index < m_items.size(); ++index)
    {
        if (IsSamePath(m_items[index].entry.name, selectedName))
        {
            SendMessageW(m_list, LB_SETCURSEL, index, 0);
            SendMessageW(m_list, LB_SETTOPINDEX, index, 0);
        }
    }
    StartWorker();
}

void SkinListBox::StartWorker()
{
    RECT page{};
    GetClientRect(m_list, &page);

    PreviewWorker::Job job;
    for (const Item& item : m_items)
        job.skinNames.push_back(item.entry.name);
    job.firstVisible = static_cast<std::size_t>(SendMessageW(m_list, LB_GETTOPINDEX, 0, 0));
    job.visibleCount = static_cast<std::size_t>((page.bottom / kItemSide) * (page.right / kItemSide + 1));
    job.getPreview = std::bind_front(&SkinPreviewCache::GetPreview, m_previews);
    job.onFinishedOne = [parent = GetParent(m_list)] { PostMessageW(parent, kPictureReadyMessage, 0, 0); };
    m_worker.emplace(std::move(job));
}

void SkinListBox::ShowNewPictures()
{
    if (!m_worker)
        return;
    for (PreviewWorker::Finished& finished : m_worker->TakeFinished())
    {
        m_items[finished.index].picture = std::move(finished.cell);
        RECT place;
        if (SendMessageW(m_list, LB_GETITEMRECT, finished.index, reinterpret_cast<LPARAM>(&place)) != LB_ERR)
            InvalidateRect(m_list, &place, FALSE);
    }
}

const SkinListEntry* SkinListBox::GetSelection() const
{
    const auto index = static_cast<std::size_t>(SendMessageW(m_list, LB_GETCURSEL, 0, 0));
    return index < m_items.size() ? &m_items[index].entry : nullptr;
}

void SkinListBox::SelectAt(POINT screenPoint) const
{
    ScreenToClient(m_list, &screenPoint);
    const LRESULT nearest = SendMessageW(m_list, LB_ITEMFROMPOINT, 0, MAKELPARAM(screenPoint.x, screenPoint.y));
    if (HIWORD(nearest) == 0) // the point is on it
        SendMessageW(m_list, LB_SETCURSEL, LOWORD(nearest), 0);
}

void SkinListBox::DrawItem(const DRAWITEMSTRUCT& item) const
{
    if (item.itemID >= m_items.size())
        return;
    const auto& [entry, picture] = m_items[item.itemID];
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const RECT& area = item.rcItem;
    const HDC dc = item.hDC;

    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    DrawPreviewCell(dc, area.left + kCellCorner.x, area.top + kCellCorner.y, picture ? &*picture : nullptr,
                    selected ? COLOR_HIGHLIGHT : COLOR_BTNFACE, selected ? 2 : 1);
    SetBkMode(dc, TRANSPARENT);
    if (!picture)
        DrawCentred(dc, L"Loading...", area, COLOR_GRAYTEXT);

    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    DrawCentred(dc, LabelOf(entry), {area.left + 5, area.bottom - 16, area.right - 5, area.bottom - 2},
                selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

} // namespace ovra
