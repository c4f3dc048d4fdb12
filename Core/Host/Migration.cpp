#include "Host/Migration.h"

#include "Base/File.h"
#include "Host/FolderOperations.h"
#include "SkinFiles/Previews/SkinPreviewCache.h"

namespace ovra {
namespace {

constexpr wchar_t kSkins[] = L"Interfaces\\";
constexpr wchar_t kPreviews[] = L"Interfaces\\Previews\\";
constexpr wchar_t kStates[] = L"Interfaces\\States\\";
constexpr wchar_t kPresets[] = L"Equalizer Presets\\";
constexpr wchar_t kDefaultSkin[] = L"Interfaces\\Default.zip";

constexpr const wchar_t* kCollections[] = {L"Stations\\", L"Playlists\\"};
constexpr const wchar_t* kDataFiles[] = {L"Settings.dat", L"Library.dat", L"Ovra.m3u", L"Ovra.m3u8"};
constexpr const wchar_t* kShippedPreviews[] = {L"Default.zip.otn", L"Default.zip_default.psd.otn",
                                               L"Default.zip_default_thin.psd.otn", L"Default.zip_playlist.psd.otn"};

// With no more than this, the old folder holds only what was shipped.
constexpr std::size_t kShippedSkinFiles = 2;

// True when the folder was missing, which marks its step as not done yet.
bool CreateIfMissing(const std::wstring& folder)
{
    return !FolderExists(folder) && CreateFolders(folder);
}

void CopyFileIfChanged(const std::wstring& source, const std::wstring& destination)
{
    if (FileExists(source) && FileFingerprint(source) != FileFingerprint(destination))
        static_cast<void>(ReplaceWithCopy(destination, source));
}

void MoveSkins(const std::wstring& from, const std::wstring& to, HWND owner)
{
    if (!CreateIfMissing(to + kSkins) || CountFiles(from + kSkins) <= kShippedSkinFiles)
        return;

    const int answer = MessageBoxW(nullptr,
                                   L"Ovra's default location for Skins has moved to My Documents.\n\n"
                                   L"Would you like to copy your existing skins there now?\n\n"
                                   L"(If not you'll have to manully copy them later)",
                                   L"Copy Skins to new location now?", MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        return;

    // Previews and states stay with the user data.
    CopyFolderContents(from + kSkins, to + kSkins, owner);
    DeleteFolder(to + kPreviews);
    DeleteFolder(to + kStates);
}

void MoveCollections(const UserFolders& folders, HWND owner)
{
    const std::wstring& from = FolderExists(folders.userData) ? folders.userData : folders.program;
    MoveSkins(from, folders.documents, owner);
    for (const wchar_t* collection : kCollections)
    {
        if (CreateIfMissing(folders.documents + collection))
            CopyFolderContents(from + collection, folders.documents + collection);
    }
}

void InstallPresets(const std::wstring& from, const std::wstring& to)
{
    CreateIfMissing(to);
    if (FolderFingerprint(from) != FolderFingerprint(to))
        CopyFolderContents(from, to);
}

void InstallPreviews(const UserFolders& folders)
{
    if (!CreateIfMissing(folders.userData + kPreviews))
        return;
    for (const wchar_t* name : kShippedPreviews)
    {
        const std::wstring preview = folders.userData + kPreviews + name;
        CopyFileIfChanged(folders.program + kPreviews + name, preview);
        AdoptShippedPreview(preview, folders.documents + kDefaultSkin);
    }
}

void InstallDefaults(const UserFolders& folders)
{
    InstallPresets(folders.program + kPresets, folders.userData + kPresets);
    for (const wchar_t* file : kDataFiles)
    {
        if (!PathExists(folders.userData + file))
            CopyFileIfChanged(folders.program + file, folders.userData + file);
    }
    CopyFileIfChanged(folders.program + kDefaultSkin, folders.documents + kDefaultSkin);
    InstallPreviews(folders);
}

} // namespace

void MigrateUserData(const UserFolders& folders, HWND owner)
{
    if (folders.program == folders.documents)
        return;
    MoveCollections(folders, owner);
    InstallDefaults(folders);
}

} // namespace ovra
