/*
 * Runs the common file dialogs and the shell's folder browser, and turns their raw buffers and
 * item lists into plain strings. The file choosers fill in one shared description and pass it to a
 * runner that loads the library for that single call. A dialog that cannot be run looks the same
 * to the caller as one that was cancelled.
 */
#include "Songbook/Window/FileDialogs.h"

#include "Base/ComApartment.h"
#include "Base/Handles.h"
#include "Base/Path.h"

#include <commdlg.h>
#include <shlobj.h>

namespace ovra {
namespace {

// In characters, for the folder, all chosen names and the NULs between them together.
constexpr std::size_t kRoomForManyNames = 67600;

// Filters are pairs of a description and a pattern, each ended by a NUL; the literal's own NUL ends the list.
constexpr const wchar_t* kOpenFilter = L"Playlists (.m3u, .m3u8, .pls, .wpl)\0*.m3u;*.m3u8;*.pls;*.wpl\0"
                                       L"M3U Playlist (.m3u)\0*.m3u\0"
                                       L"M3U8 (Unicode) Playlist (.m3u8)\0*.m3u8\0"
                                       L"PLS Playlist (.pls)\0*.pls\0"
                                       L"WPL Playlist (.wpl)\0*.wpl\0"
                                       L"All Files (*.*)\0*.*\0";
// The first pair is the one preselected, and it matches the default extension that the save dialog
// passes.
constexpr const wchar_t* kSaveFilter = L"M3U8 (Unicode) Playlist (.m3u8)\0*.m3u8\0"
                                       L"M3U Playlist (.m3u)\0*.m3u\0"
                                       L"All Files (*.*)\0*.*\0";

// For *.mp3 and *.ogg the first pair has the pattern "*.mp3;*.ogg", and a pair for each format
// follows. The string's own terminator supplies the second NUL that ends the list.
std::wstring FilterOf(const FormatList& formats)
{
    std::wstring all;
    std::wstring each;
    for (const auto& [pattern, description] : formats)
    {
        all += (all.empty() ? L"" : L";") + pattern;
        each += description + L" (" + pattern + L")" + L'\0' + pattern + L'\0';
    }
    return std::wstring{L"All Supported Audio Formats"} + L'\0' + all + L'\0' + each;
}

// The result points into `names` and at the other strings, so they must outlive the dialog, and
// `names` must not be resized meanwhile. Its size is also the limit the dialog is told.
OPENFILENAMEW DescribeDialog(HWND owner, const wchar_t* title, const wchar_t* filter, const wchar_t* extension,
                             DWORD flags, std::wstring& names)
{
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrTitle = title;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrDefExt = extension;
    dialog.lpstrFile = names.data();
    dialog.nMaxFile = static_cast<DWORD>(names.size());
    dialog.Flags = flags | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    return dialog;
}

std::wstring PathOf(LPCITEMIDLIST item)
{
    wchar_t path[MAX_PATH];
    return item && SHGetPathFromIDListW(item, path) ? path : L"";
}

void FreeItem(LPITEMIDLIST item)
{
    CoTaskMemFree(item);
}

int CALLBACK OnBrowseEvent(HWND dialog, UINT event, LPARAM parameter, LPARAM startFolder)
{
    if (event == BFFM_INITIALIZED)
    {
        // TRUE says that the start folder is passed as a path and not as an item list.
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, startFolder);
    }
    else if (event == BFFM_SELCHANGED)
    {
        const std::wstring path = PathOf(reinterpret_cast<LPCITEMIDLIST>(parameter));
        SendMessageW(dialog, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path.c_str()));
    }
    return 0;
}

// The dialogs' library brings the printing ones with it, so it is loaded when a dialog is wanted rather than at start.
bool RunFileDialog(const char* function, OPENFILENAMEW& dialog)
{
    const UniqueModule library{LoadLibraryW(L"comdlg32.dll")};
    const auto run = FindExport<BOOL WINAPI(OPENFILENAMEW*)>(library.get(), function);
    // Runs while `library` is still held; the module is let go only after the dialog has closed.
    return run && run(&dialog);
}

} // namespace

std::wstring ChoosePlaylistToOpen(HWND owner)
{
    std::wstring name(MAX_PATH, L'\0');
    OPENFILENAMEW dialog = DescribeDialog(owner, L"Open Playlist", kOpenFilter, L"m3u*", OFN_FILEMUSTEXIST, name);
    // c_str() cuts the buffer at its first NUL; returning `name` itself would give a string of
    // MAX_PATH characters.
    return RunFileDialog("GetOpenFileNameW", dialog) ? name.c_str() : L"";
}

std::wstring ChoosePlaylistToSave(HWND owner)
{
    std::wstring name(MAX_PATH, L'\0');
    OPENFILENAMEW dialog = DescribeDialog(owner, L"Save Playlist As", kSaveFilter, L"m3u8", OFN_OVERWRITEPROMPT, name);
    return RunFileDialog("GetSaveFileNameW", dialog) ? name.c_str() : L"";
}

std::vector<std::wstring> ChooseAudioFiles(HWND owner, const FormatList& formats, std::wstring& folder)
{
    const std::wstring filter = FilterOf(formats);
    std::wstring names(kRoomForManyNames, L'\0');
    OPENFILENAMEW dialog =
        DescribeDialog(owner, L"Add files to playlist", formats.empty() ? nullptr : filter.c_str(), L"MP*",
                       OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, names);
    dialog.lpstrInitialDir = folder.c_str();
    SetForegroundWindow(owner);
    if (!RunFileDialog("GetOpenFileNameW", dialog))
        return {};

    // One whole path, or a folder followed by several names.
    const std::wstring first = names.c_str();
    std::vector<std::wstring> paths;
    // For several files nFileOffset lies beyond the first string: "C:\Music" has 8 characters and
    // the names start at 9. For the single path "C:\Music\a.mp3" the offset is also 9, but the
    // string has 14, so the loop does not run. An empty name ends the list.
    for (const wchar_t* name = &names[first.size() + 1]; dialog.nFileOffset > first.size() && *name;
         name += wcslen(name) + 1)
        paths.push_back(AsFolder(first) + name);
    if (paths.empty())
        paths.push_back(first);
    // Kept without its closing separator. A cancelled dialog has returned before this, so the
    // caller's folder is then unchanged.
    folder = FolderOf(paths.front());
    if (!folder.empty())
        folder.pop_back();
    return paths;
}

std::wstring ChooseFolder(HWND owner, std::wstring& folder)
{
    const std::wstring start = folder;
    BROWSEINFOW dialog{};
    dialog.hwndOwner = owner;
    dialog.lpszTitle = L"Choose a directory to add to the playlist";
    dialog.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_STATUSTEXT | BIF_RETURNONLYFSDIRS;
    dialog.lpfn = OnBrowseEvent;
    dialog.lParam = reinterpret_cast<LPARAM>(start.c_str());

    const ComApartment com; // the new dialog style needs it
    // The item list belongs to the caller. It is freed at the end of this statement, after its
    // path has been copied out and while COM is still initialised.
    const std::wstring chosen = PathOf(Unique<LPITEMIDLIST, FreeItem>{SHBrowseForFolderW(&dialog)}.get());
    if (!chosen.empty())
        folder = chosen;
    return chosen;
}

} // namespace ovra
