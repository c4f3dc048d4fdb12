// The previews of the installed skins. Each is rendered once for a version of its skin, and read from a file after.
#pragma once

#include "SkinFiles/Previews/PreviewWorker.h"
#include "SkinFiles/SkinPath.h"

namespace ovra {

// The cache file for a skin's name, such as "Blue.psd", "Pack.zip" or "Pack.zip?Blue.psd".
std::wstring SkinPreviewPath(std::wstring_view userFolder, std::wstring_view skinName);

// The version in a preview that ships with its skin. Unpacking moves a file's time by the time zone, so the true one is
// known only on the user's machine.
inline constexpr std::uint64_t kShippedSkinVersion = 0;

// Makes such a preview count for the skin file as it now is. Any other preview is left alone.
void AdoptShippedPreview(const std::wstring& previewFile, const std::wstring& skinFile);

struct SkinPreviewCache
{
    std::wstring skinFolder;
    std::wstring userFolder;
    std::function<std::optional<PreviewCell>(const SkinPath&)> render;

    // Nothing for a skin that is gone or does not load.
    std::optional<PreviewCell> GetPreview(const std::wstring& skinName, PreviewSource source) const;
};

} // namespace ovra
