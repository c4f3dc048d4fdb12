#include "SkinVocabulary/Controls/PrismGUIAlbumArt.h"

#include "Framework/Messages/CoreMessages.h"
#include "Skin/GUIRenderer.h"

namespace ovra {

void PrismGUIAlbumArt::LoadForFile(std::wstring_view path)
{
    m_searchedFile = path;
    Ask(true);
}

void PrismGUIAlbumArt::Update(float seconds)
{
    GUIAlbumArt::Update(seconds);
    if (m_searchedFile.empty())
        return;
    m_sinceAsked += seconds;
    if (m_sinceAsked >= kAskAgainSeconds)
        Ask(false);
}

// The first answer for a file replaces the cover of the one before; a further one only once the search is over.
void PrismGUIAlbumArt::Ask(bool first)
{
    namespace art = msg::GetAlbumArt;
    const ScopedWindowDC screen;
    UniqueBitmap cover;
    SIZE size{};
    bool searching = false;
    GetOwner().GetHost().Send(art::kAction, art::kFileName(PathText{m_searchedFile}), art::kDC(screen.get()),
                              art::kBitmap(cover.put()), art::kWidth(size.cx), art::kHeight(size.cy),
                              art::kSearching(searching));
    m_sinceAsked = 0.0f;
    if (!searching)
        m_searchedFile.clear();
    if (first || cover || !searching)
        SetCover(std::move(cover), size);
}

} // namespace ovra
