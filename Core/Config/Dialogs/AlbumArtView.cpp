/*
 * Load has the host fill in the bitmap, its size and whether a search is still running, all with
 * one message. Draw then stretches that bitmap over the control, or writes a line of text when
 * there is none.
 */
#include "Config/Dialogs/AlbumArtView.h"

#include "Config/DialogFont.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Windows/Geometry.h"

namespace ovra {
namespace {

void DrawPlaceholder(const DRAWITEMSTRUCT& item)
{
    RECT area = item.rcItem;
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_3DFACE));
    const UniqueFont font = CreateBoldFont(item.hwndItem);
    // Declared after the font so that it ends first: a font must not be deleted while a device
    // context has it selected.
    const ScopedSelect selected{item.hDC, font.get()};
    SetTextColor(item.hDC, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(item.hDC, TRANSPARENT);
    DrawTextW(item.hDC, L"No Album Art Found", -1, &area, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

} // namespace

bool AlbumArtView::Load(const HostClient& host, const std::wstring& file, OvraTagInfo& tags)
{
    using namespace msg::GetAlbumArt;
    const ScopedWindowDC screen;
    bool searching = false;
    // Both sources want the same answers, so only the fields that name the source are passed in.
    const auto ask = [&](auto... source) {
        host.Send(kAction, source..., kDC(screen.get()), kBitmap(m_bitmap.put()), kWidth(m_size.cx), kHeight(m_size.cy),
                  kSearching(searching));
    };
    if (tags.albumArt.empty())
        ask(kFileName(PathText{file}));
    else
        ask(kMemory(reinterpret_cast<char*>(tags.albumArt.data())), kMemorySize(tags.albumArt.size()));
    // A search that ended without a picture gives false as well, which ends the caller's timer.
    return searching && !m_bitmap;
}

void AlbumArtView::Draw(const DRAWITEMSTRUCT& item) const
{
    if (!m_bitmap)
        return DrawPlaceholder(item);

    const RECT& area = item.rcItem;
    const UniqueDC source{CreateCompatibleDC(item.hDC)};
    const ScopedSelect selected{source.get(), m_bitmap.get()};
    SetStretchBltMode(item.hDC, COLORONCOLOR);
    // The picture fills the whole area whatever its proportions: 300 by 300 in an area of 100 by
    // 80 comes out flattened.
    StretchBlt(item.hDC, area.left, area.top, WidthOf(area), HeightOf(area), source.get(), 0, 0, m_size.cx, m_size.cy,
               SRCCOPY);
}

} // namespace ovra
