/*
 * Previews a skin from outside the skin folder, then copies it in and has it opened. Prepare must
 * succeed first, for it fills both the path that InstallAndOpen copies from and the picture that
 * OnDrawItem draws. On OK the file is installed, its source is deleted if it lay in the temporary
 * folder, and a message tells the skinned windows to open the installed copy.
 */
#include "Frontpanel/PrismInstallSkinDlg.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Frontpanel/Resource.h"
#include "Frontpanel/SkinPreviewer.h"
#include "SkinFiles/Previews/PreviewDrawing.h"
#include "SkinFiles/SkinFolder.h"

namespace ovra {
namespace {

// Expands short names such as LONGNA~1, so that two spellings of one path compare equal. The call
// gives 0 on failure and the size it needs when the buffer is too small; in both cases the path is
// returned as it came.
std::wstring LongPathOf(const std::wstring& path)
{
    wchar_t text[MAX_PATH];
    const DWORD length = GetLongPathNameW(path.c_str(), text, MAX_PATH);
    return length > 0 && length < MAX_PATH ? text : path;
}

// A skin that was opened straight from a download is moved rather than copied.
void DeleteIfTemporary(const std::wstring& source, const std::wstring& installed)
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(static_cast<DWORD>(std::size(folder)), folder);
    // With no usable temporary folder the source is kept.
    if (length == 0 || length > MAX_PATH)
        return;

    // Both sides are brought to long form before the start of the file's path is compared with the
    // folder. A path shorter than the folder's simply does not match. The second test keeps the
    // installed skin from being deleted when it is itself the source.
    const std::wstring temporary = AsFolder(LongPathOf(folder));
    const std::wstring file = LongPathOf(FullPathOf(source));
    if (IsSamePath(file.substr(0, temporary.size()), temporary) && !IsSamePath(file, LongPathOf(installed)))
        DeleteFileW(file.c_str());
}

} // namespace

bool PrismInstallSkinDlg::Prepare(const std::wstring& path)
{
    m_skin = SkinPath::Parse(path);
    m_picture = SkinPreviewer{m_host.Ask(msg::kGetUserSettingsDir).ToString()}(m_skin);
    return m_picture.has_value();
}

bool PrismInstallSkinDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    for (const int id : {IDOK, IDCANCEL})
        AnchorControl(id, Anchor::Move, Anchor::Move);
    FitPreviewControl(window, IDC_SKIN_PICTURE);
    return OvraWindow::OnInitDialog(window, wParam, lParam);
}

bool PrismInstallSkinDlg::OnDrawItem(int, const DRAWITEMSTRUCT& item)
{
    // Throws if there is no picture, which is why a failed Prepare must not be followed by
    // creating the dialog.
    DrawPreviewControl(item, m_picture.value());
    return true;
}

bool PrismInstallSkinDlg::OnOK()
{
    const bool installed = InstallAndOpen();
    OvraWindow::OnOK();

    // Last of all: while the box is open, another offer may replace this object.
    if (!installed)
        MessageBoxW(nullptr, L"Unable to Install Skin.\n\nDoes one exist that is read only?", L"Unable to Install Skin",
                    MB_ICONERROR);
    return true;
}

// True means that the file was copied, not that a window accepted the skin.
bool PrismInstallSkinDlg::InstallAndOpen() const
{
    const SkinPath installed =
        SkinPath::Parse(SkinFolderIn(m_host.Ask(msg::kGetDocumentsDir).View()) + m_skin.GetSkinName());
    // The length is tested first, so a path that would not fit the message's fixed buffer is
    // refused before anything is copied.
    if (installed.ToString().size() >= PathText::kCapacity || !InstallSkinFile(m_skin.file, installed.file))
        return false;
    // Only after the copy has succeeded, as this may remove the source.
    DeleteIfTemporary(m_skin.file, installed.file);

    // Every skinned window finds its own document in a pack, but would take a lone document whatever it is for.
    namespace Open = msg::OpenInterface;
    const Address receivers = installed.IsInPack() ? Address{destination::kEverybody, {}, component_type::kPlaylist}
                                                   : ToComponentType(component_type::kInterface);
    m_host.SendTo(receivers, Open::kAction, Open::kFileName(PathText{installed.ToString()}), Open::kFade(true),
                  Open::kDontReposition(false));
    return true;
}

} // namespace ovra
