// The area that shows the cover which the core finds for a file. While the core is still searching the file's folder,
// as a share that is asleep keeps it, the area asks again now and then, so the cover shows once it is found.
#pragma once

#include "Skin/Objects/GUIAlbumArt.h"

#include <string>

namespace ovra {

class PrismGUIAlbumArt final : public GUIAlbumArt
{
public:
    using GUIAlbumArt::GUIAlbumArt;

    void LoadForFile(std::wstring_view path) override;
    void Update(float seconds) override;

private:
    static constexpr float kAskAgainSeconds = 0.5f;

    void Ask(bool first);

    std::wstring m_searchedFile; // empty unless the core is still searching
    float m_sinceAsked = 0.0f;
};

} // namespace ovra
