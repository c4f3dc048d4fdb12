/*
 * Builds layered documents in memory, stores them as single files or zip packs, and lists what
 * lies below a folder. The writers return the path as a string, so that a test can pass it
 * straight on.
 */
#include "SkinFixtures/SkinFixtures.h"

#include "Base/Zip.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ovra::test {

Bytes MakeSkin(int width, int height, Pixel colour, const std::vector<SkinLayer>& layers)
{
    PSDWriter writer{width, height};
    writer.AddFilledLayer(L"Background", {0, 0, width, height}, colour);
    for (const SkinLayer& layer : layers)
        writer.AddFilledLayer(layer.name, layer.rect, layer.colour);
    return writer.Write();
}

Bytes MakePlaylistSkin(int width, int height)
{
    // The layer's name is all that is given; its rectangle and colour are SkinLayer's defaults, 10
    // by 10 and blue.
    return MakeSkin(width, height, kSkinGreen, {{L"pl_list"}});
}

std::wstring WriteSkin(const std::filesystem::path& file, const Bytes& document)
{
    WriteBytes(file, AsText(document));
    return file;
}

std::wstring WritePack(const std::filesystem::path& file, const std::vector<std::pair<std::wstring, Bytes>>& members)
{
    std::vector<ZipContent> contents;
    for (const auto& [name, bytes] : members)
        contents.push_back({name, bytes});
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(WriteZip(file, contents));
    return file;
}

std::vector<std::wstring> FilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::wstring> files;
    // With an error code, a missing folder gives an empty list instead of an exception.
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator{folder, missing})
    {
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(folder));
    }
    // Directory order is unspecified, and sorting lets a test compare with a fixed list.
    std::ranges::sort(files);
    return files;
}

} // namespace ovra::test
