#include "SkinVocabulary/Controls/PrismGUIAlbumArt.h"

#include "Framework/Messages/CoreMessages.h"
#include "Skin/GUIRenderer.h"

namespace ovra {

void PrismGUIAlbumArt::LoadForFile(std::wstring_view path)
{
    namespace art = msg::GetAlbumArt;
    const ScopedWindowDC screen;
    UniqueBitmap cover;
    SIZE size{};
    GetOwner().GetHost().Send(art::kAction, art::kFileName(PathText{path}), art::kDC(screen.get()),
                              art::kBitmap(cover.put()), art::kWidth(size.cx), art::kHeight(size.cy));
    SetCover(std::move(cover), size);
}

} // namespace ovra
