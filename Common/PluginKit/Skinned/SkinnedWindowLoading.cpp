// How OvraWindowSkinned loads skins. A document is read and judged before the skin on show is given up for it.
#include "PluginKit/Skinned/OvraWindowSkinned.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Windows/Geometry.h"
#include "PluginKit/Skinned/InterfacePaths.h"
#include "SkinVocabulary/ClickActions.h"

namespace ovra {

// Only notes the request; LoadPendingInterface carries it out later. There is room for one, so a
// newer request replaces an older one that has not started.
void OvraWindowSkinned::RequestInterfaceLoad(std::wstring path, InterfaceLoadOptions options)
{
    m_pendingLoad = {std::move(path), options};
}

// With no skin on show the name is empty, which LoadInterface takes as a request for the fallback
// interface.
void OvraWindowSkinned::RequestInterfaceReload()
{
    RequestInterfaceLoad(m_interfaceName, {.keepPosition = true, .offerInstall = false});
}

// Tells whether the file was of a skin's kind, not whether a load will follow: a pack without a
// document for this window gives true and requests nothing.
bool OvraWindowSkinned::RequestDroppedInterface(const std::wstring& path)
{
    if (!IsSkinDocument(path) && !IsSkinPack(path))
        return false;

    std::wstring request = path;
    if (IsSkinPack(path))
    {
        SkinPack pack{path};
        const std::optional<PackDocument> first = FindInterfaceInArchive(pack, {});
        if (!first)
            return true;
        // Names the document found, so that the request no longer stands for the pack as a whole.
        request = SkinPath{path, first->member}.ToString();
    }
    RequestInterfaceLoad(std::move(request), {.offerInstall = false});
    return true;
}

// True for every button of this kind, even when its layer name gives no skin and nothing is
// requested.
bool OvraWindowSkinned::OnLoadInterfaceButton(const GUIObject& button)
{
    if (button.GetControlId() != ControlId::LoadInterface)
        return false;

    if (const std::optional<std::wstring> name = GetSkinNameFromLayer(button.GetName(), L"loadinterface"))
        RequestInterfaceLoad(*name, {.keepPosition = button.HasFlag(OptionFlag::DontReposition)});
    return true;
}

bool OvraWindowSkinned::LoadPendingInterface()
{
    // A request that cannot run yet stays pending for a later call. `m_loading` keeps a second
    // load from starting inside the first, should messages be handled meanwhile.
    if (!m_pendingLoad || m_loading || m_skin.IsBusy())
        return false;
    // Emptied before the load starts, so that a request made during it is kept for the next call
    // instead of being wiped afterwards.
    const PendingInterfaceLoad load = *std::exchange(m_pendingLoad, std::nullopt);
    LoadInterface(load.path, load.options);
    return true;
}

// Starts reading a pack on another thread, for TakeReading to collect. The path is completed and
// resolved by the same steps as in a real load, since the reading is only used if both come to the
// same string. Plain documents are not read ahead.
void OvraWindowSkinned::ReadInterfaceAhead(const std::wstring& path)
{
    const std::wstring documents = m_host.Ask(msg::kGetDocumentsDir).ToString();
    const std::wstring whole = CompleteInterfacePath(path.empty() ? GetFallbackInterface() : path, documents);
    const std::optional<SkinPath> wanted =
        ResolveInterfacePath(whole, documents, SkinPath::Parse(m_interfaceName), FileExists);
    if (!wanted || !wanted->IsInPack())
        return;
    // The task uses this window, so the window must outlive it. A future from std::async waits for
    // its task when dropped, so replacing an earlier reading can block until that one ends.
    m_readAhead = {wanted->ToString(),
                   std::async(std::launch::async, [this, pack = *wanted] { return ReadPack(pack); })};
}

void OvraWindowSkinned::LoadInterface(const std::wstring& path, InterfaceLoadOptions options)
{
    const std::wstring documents = m_host.Ask(msg::kGetDocumentsDir).ToString();
    const std::wstring whole = CompleteInterfacePath(path.empty() ? GetFallbackInterface() : path, documents);
    if (!options.evenIfShown)
    {
        const std::optional<SkinPath> wanted =
            ResolveInterfacePath(whole, documents, SkinPath::Parse(m_interfaceName), FileExists);
        if (wanted && IsShown(*wanted))
            return;
    }
    // OfferInstall takes over from here, and the skin on show stays.
    if (options.offerInstall && IsOutsideSkinFolder(whole, documents))
    {
        OfferInstall(whole);
        return;
    }

    m_loading = true;
    LoadOrFallBack(whole, documents, options.keepPosition);
    m_loading = false;
    m_host.Send(msg::kForceClearWorkingSet); // the old skin's memory can go back
}

// A path that cannot be resolved becomes the fallback at once. After a load, the fallback is used
// when the document had no canvas or when no skin is left on show. A file that merely fails to
// read while another skin is up changes nothing. If the fallback itself was wanted, it is not
// tried twice.
void OvraWindowSkinned::LoadOrFallBack(const std::wstring& path, const std::wstring& documentsFolder, bool keepPosition)
{
    const SkinPath fallback = SkinPath::Parse(documentsFolder + GetFallbackInterface());
    const SkinPath wanted =
        ResolveInterfacePath(path, documentsFolder, SkinPath::Parse(m_interfaceName), FileExists).value_or(fallback);

    const LoadResult result = LoadDocument(wanted, keepPosition);
    const bool needsFallback = result == LoadResult::NoCanvas || m_interfaceName.empty();
    if (needsFallback && !IsSamePath(wanted.ToString(), fallback.ToString()))
        LoadDocument(fallback, keepPosition);
}

// A pack named as a whole stands for the document that it offers this window. A file written since it was loaded
// holds another skin.
bool OvraWindowSkinned::IsShown(const SkinPath& path)
{
    const SkinPath shown = SkinPath::Parse(m_interfaceName);
    if (m_interfaceName.empty() || !IsSamePath(path.file, shown.file) || WriteTimeOf(path.file) != m_shownWriteTime)
        return false;
    // Either a document was named within the pack, or this is a plain file, where both members are
    // empty and match.
    if (!path.member.empty() || !path.IsInPack())
        return IsSamePath(path.member, shown.member);

    // Only opening the pack tells which document it would offer, so this case costs a read.
    SkinPack pack{path.file};
    const std::optional<PackDocument> offered = FindInterfaceInArchive(pack, path.GetPreferredMember());
    return offered && IsSamePath(offered->member, shown.member);
}

OvraWindowSkinned::LoadResult OvraWindowSkinned::LoadDocument(const SkinPath& path, bool keepPosition)
{
    try
    {
        return path.IsInPack() ? LoadFromPack(path, keepPosition) : LoadFromFile(path, keepPosition);
    }
    catch (const std::bad_alloc&) // the largest documents that are read do not fit a 32-bit process
    {
        // Adopt clears the name before it touches the skin and sets it again once the new one is
        // loaded. A name that is still set therefore means a whole skin, which is kept.
        if (m_interfaceName.empty()) // whatever is there is half built
            m_skin.Clear();
        return LoadResult::Failed;
    }
}

OvraWindowSkinned::LoadResult OvraWindowSkinned::LoadFromFile(const SkinPath& path, bool keepPosition)
{
    ReadPSD document;
    const bool read = document.LoadFromFile(path.file);
    // Shown whether or not the read succeeded, as a notice may explain the failure.
    ShowReadNotice(m_hwnd, document.GetNotice());
    return read ? Adopt(document, path, keepPosition) : LoadResult::Failed;
}

OvraWindowSkinned::LoadResult OvraWindowSkinned::LoadFromPack(const SkinPath& path, bool keepPosition)
{
    PackReading reading = TakeReading(path);
    ShowReadNotice(m_hwnd, reading.notice);
    if (!reading.found)
        return LoadResult::Failed;
    // Installed before the skin is built, so that its texts can find them.
    m_fonts.Replace(std::move(reading.fonts));
    // The path takes the member actually found, so the interface name points to the document even
    // when only the pack was asked for.
    return Adopt(reading.found->document, {path.file, reading.found->member}, keepPosition);
}

// Runs either on the loading thread or on the one that reads ahead. It therefore shows and
// installs nothing, but returns the notice and the font files for LoadFromPack to deal with.
OvraWindowSkinned::PackReading OvraWindowSkinned::ReadPack(const SkinPath& path) const
{
    SkinPack pack{path.file};
    PackReading reading;
    reading.found = pack.FindSkin(path.GetPreferredMember(),
                                  [this](const ReadPSD& document) { return AcceptsInterface(document); });
    reading.notice = pack.GetNotice();
    if (reading.found)
        reading.fonts = PackFonts::Read(pack);
    return reading;
}

// What was read ahead for another path is dropped.
OvraWindowSkinned::PackReading OvraWindowSkinned::TakeReading(const SkinPath& path)
{
    // Taken out of the member whether it fits or not, so a reading is used once at most. `get`
    // waits for the task and rethrows what it threw, which puts its std::bad_alloc within reach of
    // LoadDocument's handler. A reading for another path is also waited for, as its future is
    // destroyed before ReadPack starts.
    if (std::optional<ReadAhead> ahead = std::exchange(m_readAhead, std::nullopt);
        ahead && ahead->path == path.ToString())
        return ahead->reading.get();
    return ReadPack(path);
}

std::optional<PackDocument> OvraWindowSkinned::FindInterfaceInArchive(SkinPack& pack, std::wstring_view preferred)
{
    std::optional<PackDocument> found =
        pack.FindSkin(preferred, [this](const ReadPSD& document) { return AcceptsInterface(document); });
    ShowReadNotice(m_hwnd, pack.GetNotice());
    return found;
}

OvraWindowSkinned::LoadResult OvraWindowSkinned::Adopt(const ReadPSD& document, const SkinPath& path, bool keepPosition)
{
    // Checked before anything is given up, so a document without a canvas leaves the old skin
    // whole.
    if (!HasCanvas(document))
        return LoadResult::NoCanvas;

    // From here until the name is set again no skin counts as shown, which is how LoadDocument and
    // LoadOrFallBack recognise a load that broke off.
    m_interfaceName.clear();
    OnInterfaceLeaving();
    if (!m_skin.LoadFromDocument(document, path.GetSkinName()))
        return LoadResult::Failed;

    m_interfaceName = path.ToString();
    m_shownWriteTime = WriteTimeOf(path.file);
    // Fills the new skin with the current track and states before it is first drawn.
    m_skin.SetAlbumArtFile(m_feed.Update(m_skin).fileName);
    // The new skin may have the old one's size, and Follow would then keep the old areas.
    m_tooltips.Invalidate();
    if (m_placeOnLoad)
        PlaceForSkin(keepPosition);
    Redraw();
    ApplyTransparency();
    RequestRefresh(); // objects that fade in have no pixels yet
    return LoadResult::Loaded;
}

void OvraWindowSkinned::PlaceForSkin(bool keepPosition)
{
    const SIZE size = ScaledSizeOf(m_skin.GetBackBuffer(), m_scale);
    RECT frame = WindowRectOf(m_hwnd);
    // Keeps the centre in place: a frame 300 wide at 100 moves by 150 - 100 = 50 for a skin 200
    // wide, and both are centred on 250. A window that has no size yet has no centre to keep.
    if (!keepPosition && !IsRectEmpty(&frame))
        OffsetRect(&frame, WidthOf(frame) / 2 - size.cx / 2, HeightOf(frame) / 2 - size.cy / 2);
    SetWindowPos(m_hwnd, nullptr, frame.left, frame.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace ovra
