// Draws the previews that ship with the skins of a program folder, exactly as the skin chooser would.
#include "Base/File.h"
#include "Frontpanel/SkinPreviewer.h"
#include "PluginKit/Skinned/PackFonts.h"
#include "SkinFiles/Previews/SkinPreviewCache.h"
#include "SkinFiles/Previews/SkinPreviewFile.h"
#include "SkinFiles/SkinFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ovra {
namespace {

bool MakePreview(const std::wstring& folder, const SkinListEntry& skin)
{
    const std::optional<PreviewCell> cell = SkinPreviewer{folder}(SkinPath::Parse(SkinFolderIn(folder) + skin.name));
    return cell && SkinPreviewFile::Write(SkinPreviewPath(folder, skin.name), *cell, kShippedSkinVersion);
}

// The chooser shows a pack as a whole, and each of its documents.
bool MakePreviewsOfPack(const std::wstring& folder, const SkinListEntry& pack)
{
    const std::wstring path = SkinFolderIn(folder) + pack.name;
    SkinPack archive{path};
    PackFonts fonts;
    fonts.Replace(archive);
    return MakePreview(folder, pack) &&
           std::ranges::all_of(ListPackDocuments(path), std::bind_front(MakePreview, folder));
}

bool MakePreviews(const std::wstring& folder)
{
    const std::vector<SkinListEntry> packs = ListSkins(SkinFolderIn(folder));
    return !packs.empty() && CreateFolders(PreviewFolderIn(folder)) &&
           std::ranges::all_of(packs, std::bind_front(MakePreviewsOfPack, folder));
}

} // namespace
} // namespace ovra

int wmain(int argc, wchar_t** argv)
{
    if (argc == 2 && ovra::MakePreviews(ovra::FullPathOf(argv[1]) + L'\\'))
        return EXIT_SUCCESS;
    std::fputs(argc == 2 ? "The previews could not be made.\n" : "usage: PreviewMaker PROGRAM-FOLDER\n", stderr);
    return EXIT_FAILURE;
}
