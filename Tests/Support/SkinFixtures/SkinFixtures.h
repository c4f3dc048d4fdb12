// Small skins and packs, made on the spot.
#pragma once

#include "Skin/Document/PSDWriter.h"
#include "Support/TempFolder.h"

namespace ovra::test {

inline constexpr Pixel kSkinRed = MakePixel(200, 0, 0);
inline constexpr Pixel kSkinGreen = MakePixel(0, 200, 0);
inline constexpr Pixel kSkinBlue = MakePixel(0, 0, 200);

struct SkinLayer
{
    std::wstring name;
    GUIRect rect{0, 0, 10, 10};
    Pixel colour = kSkinBlue;
};

// A background of one colour, and the layers on top of it.
Bytes MakeSkin(int width, int height, Pixel colour = kSkinRed, const std::vector<SkinLayer>& layers = {});

// A document that only the playlist's window takes.
Bytes MakePlaylistSkin(int width, int height);

// Both make the folders that lead to the file, and return its path.
std::wstring WriteSkin(const std::filesystem::path& file, const Bytes& document);
std::wstring WritePack(const std::filesystem::path& file, const std::vector<std::pair<std::wstring, Bytes>>& members);

// The files at every depth, relative to the folder and sorted.
std::vector<std::wstring> FilesBelow(const std::filesystem::path& folder);

} // namespace ovra::test
