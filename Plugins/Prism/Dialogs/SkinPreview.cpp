/*
 * Turns a skin file or a member of a pack into a small picture. The document is loaded into a
 * temporary PrismFunctions, and its objects are searched for a picture made for this purpose;
 * without one, the skin itself is rendered. Both ways end in CellOf, and a document that cannot be
 * read or loaded gives nothing.
 */
#include "Prism/Dialogs/SkinPreview.h"

#include "Base/Text.h"
#include "Prism/Engine/LayerOptions.h"
#include "Prism/Engine/PrismFunctions.h"
#include "Prism/SkinSource.h"
#include "Skin/Raster/Blend.h"

namespace ovra::v4 {
namespace {

// The named member, without a name the pack's preview, or else the first that reads.
std::optional<PSDDocument> ExtractPreviewDocument(const SkinPath& path)
{
    SkinPack pack{path.file};
    const std::wstring_view wanted = path.member.empty() ? kPackPreviewMember : path.member;
    std::vector<std::wstring> members = pack.ListDocuments();
    // The loop below is reached only when the wanted name is not in the list. A member that is
    // listed but cannot be read gives nothing, and no other takes its place.
    if (std::ranges::any_of(members, [wanted](const std::wstring& member) { return EqualsNoCase(member, wanted); }))
        return ReadPackMember(pack, wanted);

    for (const std::wstring& member : members)
    {
        if (std::optional<PSDDocument> document = ReadPackMember(pack, member))
            return document;
    }
    return std::nullopt;
}

PreviewCell CellOf(std::span<const Pixel> pixels, int width, int height)
{
    std::vector<Pixel> flat(pixels.size());
    std::ranges::transform(pixels, flat.begin(), OnWhite);
    // The system's colour is split into its parts, because a COLORREF orders them in its own way.
    const COLORREF paper = GetSysColor(COLOR_WINDOW);
    return MakePreviewCell(flat, width, height, MakePixel(GetRValue(paper), GetGValue(paper), GetBValue(paper)));
}

} // namespace

std::optional<PreviewCell> RenderSkinForPreview(const std::wstring& workingFolder, const SkinPath& path)
{
    std::optional<PSDDocument> document = IsInPack(path) ? ExtractPreviewDocument(path) : ReadSkinFile(path.file);
    PrismFunctions skin{nullptr};
    if (!document || !skin.LoadDocument(std::move(*document), StateFileOf(path, workingFolder)))
        return std::nullopt;

    for (const auto& object : skin.GetObjects())
    {
        const GUIPicture& picture = object->GetPicture();
        // The name must be exactly "preview", and an empty layer of that name does not count.
        // Returning here saves the rendering.
        if (object->GetName() == L"preview" && !picture.IsEmpty())
            return CellOf(picture.pixels, picture.width, picture.height);
        // Hidden at once, because the rendering below follows without an Update that could carry
        // out a fade.
        if (MatchKeyword(object->GetName(), L"visualisation")) // it only marks an area
            object->ShowAtOnce(false);
    }
    return CellOf(skin.Render().GetPixels(), skin.GetWidth(), skin.GetHeight());
}

} // namespace ovra::v4
