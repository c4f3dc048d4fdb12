/*
 * Takes a skin from outside the skin folder through picture, question, copy and opening. SetSkin
 * must succeed before the dialog is created, because it makes the picture that is drawn and notes
 * the path that is installed. On OK the file is copied, and the host is then asked to open the
 * copy, not the source.
 */
#include "Prism/Dialogs/PrismInstallSkinDlg.h"

#include "Base/Path.h"
#include "Prism/Dialogs/SkinPreview.h"
#include "Prism/MessageText.h"
#include "Prism/PlayerWords.h"
#include "Prism/Resource.h"
#include "Prism/SkinSource.h"
#include "SkinFiles/Previews/PreviewDrawing.h"

namespace ovra::v4 {

bool PrismInstallSkinDlg::SetSkin(const std::wstring& path)
{
    m_skin = SkinPath::Parse(path);
    m_picture = RenderSkinForPreview(AskWorkingFolder(m_host), m_skin);
    return m_picture.has_value();
}

bool PrismInstallSkinDlg::OnInitDialog()
{
    AnchorControl(IDOK, Anchor::Move, Anchor::Move);
    AnchorControl(IDCANCEL, Anchor::Move, Anchor::Move);
    FitPreviewControl(m_hwnd, IDC_SKIN_PICTURE);
    return OvraWindow::OnInitDialog();
}

bool PrismInstallSkinDlg::OnDrawItem(int, const DRAWITEMSTRUCT& item)
{
    // value() throws without a picture, which is why SetSkin has to have returned true.
    DrawPreviewControl(item, m_picture.value());
    return true;
}

bool PrismInstallSkinDlg::OnOK()
{
    OvraWindow::OnOK();
    if (!InstallAndOpen())
        MessageBoxA(nullptr, "Unable to Install Skin.\n\nDoes one exist that is read only?", "Unable to Install Skin",
                    MB_ICONERROR);
    return true;
}

bool PrismInstallSkinDlg::InstallAndOpen() const
{
    // "D:\New\night.zip" becomes "night.zip" in the skin folder, with the same member selected.
    const SkinPath installed{SkinFolderIn(AskWorkingFolder(m_host)).append(FileNameOf(m_skin.file)), m_skin.member};
    const std::wstring path = TextOf(installed);
    // The ending zero needs a place too, so a path that just fills the buffer is refused. The
    // length is tested before the copy, so that a refusal leaves no file behind.
    if (path.size() >= sizeof(Text::bytes) || !InstallSkinFile(m_skin.file, installed.file))
        return false;

    using namespace word::OpenInterface;
    m_host.Send(kAction, word::kFileName(ToText(path)), kFade(true), kDontReposition(false));
    return true;
}

} // namespace ovra::v4
