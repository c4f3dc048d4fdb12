/*
 * Shows a fixed text on the title format in a dialog's text box. The constructor only names the
 * instance and the template; the text goes in when the dialog is initialised.
 */
#include "Config/Dialogs/OvraConfigTrackTitleHelp.h"

#include "Resources/DialogIds.h"

#include <windowsx.h>

namespace ovra {
namespace {

// A single value repeats across the line. It equals 18 average characters, so a longer entry on
// the left would push its explanation to the next stop.
constexpr int kTabStop = 72; // dialog units

// The text is shown as it stands and never used as a format string, so its percent signs are not
// doubled for C++. In the example, the space after the first comma of the album's condition is the
// one before "(Harbour", and it vanishes with the album.
constexpr wchar_t kHelp[] =
    L"The format says how a track's title is made from its tags. Plain text is copied as it stands.\r\n"
    L"\r\n"
    L"FIELDS\r\n"
    L"%TITL\tTitle\r\n"
    L"%ARTI\tArtist\r\n"
    L"%ALBM\tAlbum\r\n"
    L"%GNRE\tGenre\r\n"
    L"%YEAR\tYear (0 when there is none)\r\n"
    L"%CMNT\tComment (accepted, but always empty in a title)\r\n"
    L"%TRCK\tTrack number (0 when there is none)\r\n"
    L"\r\n"
    L"EXPRESSIONS\r\n"
    L"%IFV1(x,a)\ta when x is not empty, otherwise nothing\r\n"
    L"%IFV2(x,a,b)\ta when x is not empty, otherwise b\r\n"
    L"%IUPC(x)\tx in upper case\r\n"
    L"%ILWC(x)\tx in lower case\r\n"
    L"%ICAP(x)\tx with the first letter of each word in capitals, the rest in lower case\r\n"
    L"%ITRM(x)\tx without leading and trailing spaces\r\n"
    L"\r\n"
    L"ESCAPES\r\n"
    L"%%\t%\r\n"
    L"%(\t(\r\n"
    L"%,\t,\r\n"
    L"%)\t)\r\n"
    L"\r\n"
    L"EXAMPLE\r\n"
    L"%TRCK. %IFV1(%ARTI,%ARTI - )%TITL%IFV1(%ALBM, %(%ALBM%, %YEAR%))\r\n"
    L"With all fields:\t7. The Tides - Low Water (Harbour, 1999)\r\n"
    L"Without an album:\t7. The Tides - Low Water\r\n"
    L"Nor an artist:\t7. Low Water\r\n"
    L"\r\n"
    L"TAKE CARE\r\n"
    L"A space counts as text, so the condition in %IFV1( %ARTI,a) is never empty.\r\n"
    L"The characters % ( , and ) are reserved. Escape them to have them in the title.";

} // namespace

OvraConfigTrackTitleHelp::OvraConfigTrackTitleHelp(OvraCoreBase& core) : OvraWindow(&core)
{
    SetInstance(core.GetInstance());
    SetDialogId(IDD_TITLE_HELP);
}

bool OvraConfigTrackTitleHelp::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    // The button comes first in the template and takes the focus, so the text is not highlighted.
    Edit_SetTabStops(GetItem(IDC_HELP_TEXT), 1, &kTabStop);
    // Set after the tab stops, since changing those does not redraw a text that is already there.
    SetDlgItemTextW(window, IDC_HELP_TEXT, kHelp);
    return OvraWindow::OnInitDialog(window, wParam, lParam);
}

} // namespace ovra
