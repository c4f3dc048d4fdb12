// The area that shows the cover which the core finds for a file.
#pragma once

#include "Skin/Objects/GUIAlbumArt.h"

namespace ovra {

class PrismGUIAlbumArt final : public GUIAlbumArt
{
public:
    using GUIAlbumArt::GUIAlbumArt;

    void LoadForFile(std::wstring_view path) override;
};

} // namespace ovra
