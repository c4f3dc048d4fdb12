// How the skinned window finds and loads a skin.
#include "Prism/Window/PrismWindow.h"

#include "Base/File.h"
#include "Base/Text.h"
#include "Framework/Windows/Geometry.h"
#include "PluginKit/Skinned/InterfacePaths.h"
#include "Prism/PlayerWords.h"
#include "Prism/Resource.h"
#include "Prism/SkinSource.h"

namespace ovra::v4 {
namespace {

SkinPath DefaultSkinIn(const std::wstring& workingFolder)
{
    return {SkinFolderIn(workingFolder) + L"Default.zip", L"Default.psd"};
}

// A file that is named in full and missing means the default skin; a bare name that is missing means nothing.
std::optional<SkinPath> FindSkin(const std::wstring& path, const SkinPath& current, const std::wstring& workingFolder)
{
    if (!path.empty())
    {
        const SkinPath currentPack = IsInPack(current) ? current : SkinPath{}; // ".osk" is no pack to version 4
        if (auto found = ResolveInterfacePath(path, workingFolder, currentPack, FileExists))
            return found;
        if (const std::wstring file = SkinPath::Parse(path).file; !IsSkinDocument(file) && !IsPackFile(file))
            return std::nullopt;
    }
    const SkinPath fallback = DefaultSkinIn(workingFolder);
    // The default is looked for as well, so that without it the caller gives up and the showing
    // skin stays.
    return FileExists(fallback.file) ? std::optional{fallback} : std::nullopt;
}

// The named member, or else the first document that is not the pack's preview.
std::optional<std::wstring> ChooseMember(const SkinPack& pack, const std::wstring& wanted)
{
    std::optional<std::wstring> chosen;
    for (const std::wstring& member : pack.ListDocuments())
    {
        if (EqualsNoCase(member, wanted))
            return member;
        // The search goes on after this, since the wanted member may come later. For a preview,
        // "a.psd" and "b.psd", asking for "b.psd" gives that and asking for "c.psd" gives "a.psd".
        // A pack with nothing but a preview gives it only when it is asked for by name.
        if (!chosen && !EqualsNoCase(member, kPackPreviewMember))
            chosen = member;
    }
    return chosen;
}

} // namespace

void PrismWindow::LoadInterface(const std::wstring& path, LoadOptions options)
{
    const std::wstring workingFolder = AskWorkingFolder(m_host);
    if (!options.trusted && IsOutsideSkinFolder(path, workingFolder))
        return OfferInstall(path);

    const std::optional<SkinPath> skin = FindSkin(path, SkinPath::Parse(m_skinPath), workingFolder);
    if (!skin)
        return;

    const SkinPath fallback = DefaultSkinIn(workingFolder);
    // The default is not tried again when it is what has just failed. The texts compared include
    // the member, so another member of the default pack still falls back.
    if (!ShowSkin(*skin, workingFolder, options) && !IsSamePath(TextOf(*skin), TextOf(fallback)))
        ShowSkin(fallback, workingFolder, options);
    m_host.Send(word::kForceClearWorkingSet);
}

std::optional<PSDDocument> PrismWindow::ReadSkin(const SkinPath& path)
{
    if (!IsInPack(path))
        return ReadSkinFile(path.file);

    SkinPack pack{path.file};
    const std::optional<std::wstring> member = ChooseMember(pack, path.GetPreferredMember());
    std::optional<PSDDocument> document = member ? ReadPackMember(pack, *member) : std::nullopt;
    // Fonts change only once the document has been read, because after a failed read the old skin
    // goes on showing and needs its own. A loose file has returned above and leaves them as they
    // are.
    if (document)
        m_fonts.Replace(pack);
    return document;
}

// A document that cannot be read leaves the skin that is showing.
bool PrismWindow::ShowSkin(const SkinPath& path, const std::wstring& workingFolder, LoadOptions options)
{
    std::optional<PSDDocument> document = ReadSkin(path);
    if (!document)
        return false;

    // The size and the channel flag are taken now, since loading changes the one and the document
    // that holds the other is moved away.
    const SIZE oldSize{m_skin.GetWidth(), m_skin.GetHeight()};
    const bool hasSurplusChannels = document->hasSurplusChannels;
    if (!m_skin.LoadDocument(std::move(*document), StateFileOf(path, workingFolder)))
        return false;

    m_skinPath = TextOf(path);
    // A fade starts from nothing, and Tick then raises the opacity step by step.
    m_opacity = options.fade ? 0 : m_targetOpacity;
    // A full interval makes the next tick refresh the snap bounds, instead of leaving the old
    // skin's for up to a second.
    m_sinceSnap = kSnapInterval;
    m_tooltips.Follow(m_skin);
    // Keeps the centre where it was: a skin 400 wide at 100, replaced by one 300 wide, moves to
    // 100 + 200 - 150 = 150. Before the first skin the width is 0 and there is no centre to keep.
    if (const RECT place = WindowRectOf(m_hwnd); !options.keepPosition && oldSize.cx > 0)
        MoveWindowTo(m_hwnd, place.left + oldSize.cx / 2 - m_skin.GetWidth() / 2,
                     place.top + oldSize.cy / 2 - m_skin.GetHeight() / 2);
    FitToSkin();

    // The box runs its own message loop, in which the frame timer goes on, so it waits until the
    // new skin is fully in place.
    if (hasSurplusChannels)
        MessageBoxA(nullptr, "Channel Num is > 4!", "Uh oh!", MB_OK);
    return true;
}

void PrismWindow::FitToSkin()
{
    ResizeWindowTo(m_hwnd, m_skin.GetWidth(), m_skin.GetHeight());
    // Without this, Present could take an unchanged frame as already showing and skip it.
    m_presenter.Invalidate();
    Present();
}

void PrismWindow::OfferInstall(const std::wstring& path)
{
    const auto installer = std::make_shared<PrismInstallSkinDlg>(m_host);
    // Asked before the exchange, so that a path that is refused leaves an earlier dialog open.
    if (!installer->SetSkin(path))
        return;
    // One offer stands at a time. The local pointer keeps the earlier dialog alive until its Close
    // has returned, and by then the member already holds the new one.
    if (const std::shared_ptr earlier = std::exchange(m_installer, installer))
        earlier->Close();
    installer->SetDialog(m_instance, IDD_INSTALL_SKIN, m_hwnd);
    installer->Create(false, true);
}

} // namespace ovra::v4
