#include "Shell/PluginPackage.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Base/Zip.h"
#include "Host/UserFolders.h"
#include "Shell/Elevation.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr std::size_t kMaxMemberSize = 0x3FFFFFFF;

// A colon would name a drive or a file's hidden stream.
bool IsSafeName(std::wstring_view name)
{
    return !name.empty() && name.size() < MAX_PATH && name.find(L':') == std::wstring_view::npos &&
           !IsRootedPath(name) && !IsEscapingPath(name);
}

bool IsFolder(const ZipMember& member)
{
    return IsSafeName(member.name) && member.size == 0 && FileNameOf(member.name).empty();
}

bool IsFile(const ZipMember& member)
{
    return IsSafeName(member.name) && member.size > 0 && member.size <= kMaxMemberSize;
}

bool WriteMember(const std::wstring& target, ByteView contents)
{
    return CreateFolders(std::wstring{FolderOf(target)}) && ReplaceFileContents(target, contents);
}

} // namespace

std::vector<std::wstring> ListPluginPackage(const std::wstring& package)
{
    const ZipReader archive{package};
    std::vector<std::wstring> names;
    for (const ZipMember& member : archive.GetMembers())
    {
        if (IsFile(member))
            names.push_back(member.name);
    }
    return names;
}

UnpackProblems UnpackPluginPackageQuietly(const std::wstring& package, const std::wstring& folder,
                                          const std::function<bool()>& mayWrite)
{
    ZipReader archive{package};
    UnpackProblems problems;
    problems.damaged = !archive.IsListedWhole();
    std::uint64_t size = 0;
    for (const ZipMember& member : archive.GetMembers())
        size += IsFile(member) ? member.size : 0;
    if (size > kMaxPluginPackageSize)
        return {.tooLarge = true};
    // The package may be on a share that falls asleep part of the way through: what is read first is all written.
    std::vector<std::pair<std::wstring, std::optional<Bytes>>> members;
    for (const ZipMember& member : archive.GetMembers())
    {
        std::wstring target = folder + member.name;
        std::ranges::replace(target, L'/', L'\\');
        if (IsFolder(member))
            members.emplace_back(std::move(target), std::nullopt);
        else if (!IsFile(member))
            continue;
        else if (std::optional<Bytes> contents = archive.Read(member, kMaxMemberSize))
            members.emplace_back(std::move(target), std::move(contents));
        else
            problems.damaged = true;
    }
    if (mayWrite && !mayWrite())
        return {};
    for (auto& [target, contents] : members)
    {
        if (!contents)
            CreateFolders(target);
        else if (!WriteMember(target, *contents))
            problems.unwritten.push_back(std::move(target));
    }
    return problems;
}

void ShowUnpackProblems(const std::wstring& package, const UnpackProblems& problems, HWND owner)
{
    for (const std::wstring& target : problems.unwritten)
    {
        const std::wstring text = L"Unable to write to '" + target + L"'.\nFile may be in use.";
        MessageBoxW(owner, text.c_str(), L"Unable to write", MB_ICONWARNING);
    }
    if (problems.tooLarge)
    {
        const std::wstring text = L"'" + package + L"' is too large to be installed.";
        MessageBoxW(owner, text.c_str(), L"Unable to install", MB_ICONWARNING);
    }
    if (problems.damaged)
    {
        const std::wstring text = L"'" + package + L"' is damaged or is not an Ovra plugin file.";
        MessageBoxW(owner, text.c_str(), L"Unable to install", MB_ICONWARNING);
    }
}

void UnpackPluginPackage(const std::wstring& package, const std::wstring& folder, HWND owner)
{
    ShowUnpackProblems(package, UnpackPluginPackageQuietly(package, folder), owner);
}

bool InstallsInThisProcess()
{
    return g_elevation.isAdministrator();
}

void InstallPluginFile(const std::wstring& package, HWND owner)
{
    if (InstallsInThisProcess())
        UnpackPluginPackage(package, PluginFolder(), owner);
    else
        g_elevation.run(owner, ProgramFile(), L"/InstPlugin=" + FullPathOf(package));
}

std::wstring PluginFolder()
{
    return FindProgramFolder() + L"Plugins\\";
}

} // namespace ovra
