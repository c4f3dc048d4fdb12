#include "Frontpanel/SkinPreviewer.h"

#include "SkinFiles/Previews/PreviewDrawing.h"
#include "SkinFiles/SkinPack.h"
#include "SkinVocabulary/PrismGUISystem.h"

namespace ovra {
namespace {

constexpr const wchar_t* kSampleTitle = L"Ovra Audio Player";
constexpr const wchar_t* kSampleTime = L"19:81";

bool LoadForPreview(PrismGUISystem& skin, const SkinPath& path)
{
    if (!path.IsInPack())
        return skin.LoadFromFile(path.file);
    const std::optional<PackDocument> found = SkinPack{path.file}.FindPicture(path.member);
    return found && skin.LoadFromDocument(found->document, SkinPath{path.file, found->member}.GetSkinName());
}

void FillSampleData(PrismGUISystem& skin)
{
    skin.SetIndicatorStates({.stopped = true, .stereo = true, .localFile = true});
    skin.SetBitrate(128);
    skin.SetFrequency(44100);
    skin.SetTrackInfo({kSampleTitle, kSampleTitle, L"Artist", L"Album", L"1981", L"Genre", L"Comment", L"1"});
    skin.SetWindowTitle(kSampleTitle);

    // The first step starts the fades that the sample data cause, and the second is long enough to end them.
    constexpr float kLongestFade = 0.25f; // seconds
    skin.Update(0);
    skin.Update(kLongestFade);
    skin.UpdateTimeTexts({kSampleTime, kSampleTime, L"-19:81", kSampleTime});
}

// These layers only mark an area; their pixels are not meant to be seen.
void HidePlaceholders(PrismGUISystem& skin)
{
    for (const wchar_t* keyword : {L"visualisation", L"snaprectangle"})
    {
        for (GUIObject* object : skin.FindByKeyword(keyword))
            GUIRenderer::ShowObject(*object, false, Fade::AtOnce);
    }
}

std::optional<PreviewCell> Render(const SkinPath& path, const std::wstring& userFolder)
{
    PrismGUISystem skin;
    skin.SetStateFolder(userFolder);
    if (!LoadForPreview(skin, path))
        return std::nullopt;

    FillSampleData(skin);
    if (!skin.AreAllLayersHidden())
        HidePlaceholders(skin);
    return PreviewCellOf(skin.RenderToBitmap(skin.GetPreviewObject()).bitmap.get());
}

} // namespace

std::optional<PreviewCell> SkinPreviewer::operator()(const SkinPath& path) const
{
    try
    {
        return Render(path, m_userFolder);
    }
    catch (const std::bad_alloc&) // the largest documents that are read do not fit a 32-bit process
    {
        return std::nullopt;
    }
}

} // namespace ovra
