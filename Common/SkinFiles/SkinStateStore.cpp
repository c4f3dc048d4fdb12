#include "SkinFiles/SkinStateStore.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "SkinFiles/SkinPath.h"

#include <algorithm>
#include <functional>

namespace ovra {
namespace {

constexpr std::size_t kLargestStateFile = std::size_t{16} << 20;

bool IsShared(const SkinStateRecord& record)
{
    return !record.id.empty();
}

SkinState Read(const std::wstring& path)
{
    return SkinStateFile::Parse(ReadWholeFile(path, kLargestStateFile).value_or(Bytes{}));
}

void Write(const std::wstring& path, const SkinState& state)
{
    if (state.empty())
        DeleteFileW(path.c_str());
    else if (CreateFolders(std::wstring{FolderOf(path)}))
        static_cast<void>(ReplaceFileContents(path, SkinStateFile::Format(state)));
}

// The pack's other documents may share objects that this one lacks.
void MergeInto(const std::wstring& path, const SkinState& shared)
{
    SkinState merged = Read(path);
    std::erase_if(merged, [&](const SkinStateRecord& old) {
        return std::ranges::find(shared, old.id, &SkinStateRecord::id) != shared.end();
    });
    merged.insert(merged.end(), shared.begin(), shared.end());
    Write(path, merged);
}

} // namespace

std::wstring SkinStatePath(std::wstring_view userFolder, std::wstring_view skinName)
{
    return StateFolderIn(userFolder) + SanitiseFileName(skinName) + L".ost";
}

SkinState LoadSkinState(std::wstring_view userFolder, std::wstring_view skinName)
{
    SkinState state = Read(SkinStatePath(userFolder, skinName));
    const SkinPath skin = SkinPath::Parse(skinName);
    if (!skin.member.empty())
        std::ranges::copy_if(Read(SkinStatePath(userFolder, skin.file)), std::back_inserter(state), IsShared);
    return state;
}

void SaveSkinState(std::wstring_view userFolder, std::wstring_view skinName, const SkinState& state)
{
    SkinState own = state;
    const auto shared = std::ranges::stable_partition(own, std::not_fn(IsShared));
    const SkinPath skin = SkinPath::Parse(skinName);
    if (!skin.member.empty() && !shared.empty())
    {
        MergeInto(SkinStatePath(userFolder, skin.file), {shared.begin(), shared.end()});
        own.erase(shared.begin(), shared.end());
    }
    Write(SkinStatePath(userFolder, skinName), own);
}

} // namespace ovra
