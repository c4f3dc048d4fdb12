#include "Shelf/LibraryFile.h"

#include "Base/Numbers.h"

#include <unordered_set>

namespace ovra {
namespace {

constexpr std::wstring_view kCountKey = L"Library.Playlists.Count";

std::wstring KeyOf(std::size_t index)
{
    return L"Library.Playlists." + std::to_wstring(index) + L".Filename";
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

    std::unordered_set<std::wstring> seen;
    const int count = ParseInt(m_document.GetValue(kCountKey));
    for (int index = 0; index < count; ++index)
    {
        std::wstring path = m_document.GetValue(KeyOf(index));
        if (path.empty())
            break;
        if (seen.insert(ToLower(path)).second)
            paths.push_back(std::move(path));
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
