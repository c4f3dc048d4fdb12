#include "Shelf/LibraryFile.h"

#include "Base/Text.h"

#include <algorithm>
#include <ranges>
#include <unordered_set>

namespace ovra {
namespace {

constexpr std::wstring_view kListKey = L"Library.Playlists";
constexpr std::wstring_view kCountKey = L"Library.Playlists.Count";

constexpr std::wstring_view kFileKey = L"Filename";

std::wstring KeyOf(std::size_t index)
{
    return std::wstring{kListKey} + L'.' + std::to_wstring(index) + L'.' + std::wstring{kFileKey};
}

bool IsAsciiDigit(wchar_t unit)
{
    return unit >= L'0' && unit <= L'9';
}

} // namespace

LibraryFile::LibraryFile(std::wstring_view settingsFolder)
    : m_path(settingsFolder.empty() ? L"" : std::wstring{settingsFolder} + L"Library.dat")
{}

std::vector<std::wstring> LibraryFile::Load()
{
    std::vector<std::wstring> paths;
    if (m_path.empty() || !m_document.Load(m_path))
        return paths;

    // Entries are elements named by their numbers, which the file holds in order unless somebody changed it.
    std::vector<std::pair<unsigned long, std::wstring_view>> entries;
    for (const SettingsNode* list : m_document.NodesAt(kListKey))
    {
        for (const SettingsNode& entry : list->GetChildren())
        {
            const std::wstring& number = entry.GetName();
            if (number.empty() || number.size() > 9 || !std::ranges::all_of(number, IsAsciiDigit))
                continue;
            for (const SettingsNode* file : entry.ChildrenNamed(kFileKey))
            {
                if (!file->GetValue().empty())
                {
                    entries.emplace_back(std::stoul(number), file->GetValue());
                    break;
                }
            }
        }
    }
    std::ranges::stable_sort(entries, {}, &decltype(entries)::value_type::first);

    std::unordered_set<std::wstring> seen;
    for (const std::wstring_view path : entries | std::views::values)
    {
        if (seen.insert(ToLower(path)).second)
            paths.emplace_back(path);
    }
    m_document.Clear();
    return paths;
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

} // namespace ovra
