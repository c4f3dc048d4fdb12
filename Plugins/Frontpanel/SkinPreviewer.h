// Pictures a skin as it would look with a track loaded. Each call has a skin system of its own, without a host or a
// window, so it may run on any thread and neither commands the player nor shows a message.
#pragma once

#include "SkinFiles/Previews/PreviewCell.h"
#include "SkinFiles/SkinPath.h"

#include <optional>

namespace ovra {

class SkinPreviewer
{
public:
    // The folder holds the skins' saved states, which the pictures show.
    explicit SkinPreviewer(std::wstring userFolder) : m_userFolder(std::move(userFolder)) {}

    // Nothing for a skin that does not load.
    std::optional<PreviewCell> operator()(const SkinPath& path) const;

private:
    std::wstring m_userFolder;
};

} // namespace ovra
