/*
 * Keeps the library's paths in a settings document, and a list of folders in a UTF-8 text file
 * beside it, one to a line. Load and Save share one document object and leave it empty behind
 * them. A library file with unreadable entries is set aside on loading, and a folder list that
 * could not be read blocks its own replacement, so LoadUnwalked belongs before SaveUnwalked.
 */
#include "Shelf/LibraryFile.h"

#include "Base/Encoding.h"
#include "Base/File.h"
#include "Base/Text.h"

#include <algorithm>
#include <ranges>
#include <span>
#include <unordered_set>

namespace ovra {
namespace {

constexpr std::wstring_view kRootName = L"Library";
constexpr std::wstring_view kListName = L"Playlists";
constexpr std::wstring_view kCountName = L"Count";
constexpr std::wstring_view kListKey = L"Library.Playlists";
constexpr std::wstring_view kCountKey = L"Library.Playlists.Count";

constexpr std::wstring_view kFileKey = L"Filename";

// Entry 3 is kept under "Library.Playlists.3.Filename".
std::wstring KeyOf(std::size_t index)
{
    return std::wstring{kListKey} + L'.' + std::to_wstring(index) + L'.' + std::wstring{kFileKey};
}

} // namespace

LibraryFile::LibraryFile(std::wstring_view settingsFolder)
    : m_path(settingsFolder.empty() ? L"" : std::wstring{settingsFolder} + L"Library.dat"),
      m_unwalkedPath(settingsFolder.empty() ? L"" : std::wstring{settingsFolder} + L"Library.unfinished")
{}

LibraryFile::Contents LibraryFile::Read(const SettingsDocument& document)
{
    Contents contents;
    // Entries are elements named by their numbers, which the file holds in order unless somebody changed it. Anything
    // else in the file is damage, and may be an entry that lost a letter.
    const auto readable = [](const SettingsNode& entry) {
        // At most nine digits are taken, so that std::stoul below cannot overflow: 999999999 fits
        // into 32 bits, while ten digits might not.
        const std::wstring& number = entry.GetName();
        return !number.empty() && number.size() <= 9 && std::ranges::all_of(number, IsDigit) &&
               std::ranges::any_of(entry.ChildrenNamed(kFileKey),
                                   [](const SettingsNode* file) { return !file->GetValue().empty(); });
    };
    std::vector<const SettingsNode*> entries;
    for (const SettingsNode* list : document.NodesAt(kListKey))
    {
        for (const SettingsNode& entry : list->GetChildren())
        {
            if (readable(entry))
                entries.push_back(&entry);
            else if (!EqualsNoCase(entry.GetName(), kCountName))
                contents.whole = false;
        }
    }
    // Tells whether a node has a child of another name than the expected one. The two calls below
    // check the levels above the list with it, so a misspelt "Library" or "Playlists" marks the
    // file as not whole.
    const auto outside = [&](std::span<const SettingsNode* const> nodes, std::wstring_view name) {
        return std::ranges::any_of(nodes, [&](const SettingsNode* node) {
            return std::ranges::any_of(node->GetChildren(),
                                       [&](const SettingsNode& child) { return !EqualsNoCase(child.GetName(), name); });
        });
    };
    const std::vector<const SettingsNode*> roots = document.NodesAt(L"");
    contents.whole &= !outside(roots, kRootName) && !outside(document.NodesAt(kRootName), kListName);

    // Sorted as numbers, "10" comes after "9" and not after "1". Entries with the same number keep
    // the file's order.
    std::ranges::stable_sort(entries, {}, [](const SettingsNode* entry) { return std::stoul(entry->GetName()); });
    std::unordered_set<std::wstring> seen;
    for (const SettingsNode* entry : entries)
    {
        for (const SettingsNode* file : entry->ChildrenNamed(kFileKey))
        {
            if (file->GetValue().empty())
                continue;
            // Paths that differ only in case are one, and the first spelling stays. A duplicate
            // does not count as damage.
            if (seen.insert(ToLower(file->GetValue())).second)
                contents.paths.push_back(file->GetValue());
            // One entry gives one path, its first that is not empty, even if that was a duplicate.
            break;
        }
    }
    return contents;
}

std::vector<std::wstring> LibraryFile::Load()
{
    if (m_path.empty() || !m_document.Load(m_path))
        return {};
    Contents contents = Read(m_document);
    // A file that holds an entry that cannot be read is kept aside before it is replaced, as a damaged one is.
    if (!contents.whole)
        m_document.TakeAsDamaged(m_path);
    // Old entries must not survive into the next save: after loading five and saving three,
    // numbers 3 and 4 would still be in the file.
    m_document.Clear();
    return std::move(contents.paths);
}

bool LibraryFile::Save(const std::vector<std::wstring>& paths)
{
    m_document.SetValue(kCountKey, std::to_wstring(paths.size()));
    for (std::size_t index = 0; index < paths.size(); ++index)
        m_document.SetValue(KeyOf(index), paths[index]);
    const bool saved = !m_path.empty() && m_document.Save(m_path);
    m_document.Clear();
    return saved;
}

std::vector<std::wstring> LibraryFile::LoadUnwalked()
{
    std::vector<std::wstring> folders;
    if (m_unwalkedPath.empty())
        return folders;
    const std::optional<Bytes> contents = ReadWholeFile(m_unwalkedPath);
    // A missing file simply means no folders; one that is there but cannot be read must not be
    // overwritten by SaveUnwalked.
    m_unwalkedUnread = !contents && PathExists(m_unwalkedPath);
    if (!contents)
        return folders;
    for (std::wstring& folder : Split(Utf8ToWide(AsText(*contents)), L"\r\n"))
    {
        if (!folder.empty())
            folders.push_back(std::move(folder));
    }
    return folders;
}

bool LibraryFile::SaveUnwalked(const std::vector<std::wstring>& folders)
{
    if (m_unwalkedPath.empty() || m_unwalkedUnread)
        return false;
    // An empty list is stored as no file at all, so one that is already missing counts as success.
    if (folders.empty())
        return DeleteFileW(m_unwalkedPath.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
    std::string lines;
    for (const std::wstring& folder : folders)
        lines.append(WideToUtf8(folder)).append("\r\n");
    return ReplaceFileContents(m_unwalkedPath, AsBytes(lines));
}

} // namespace ovra
