// The playlist files that were last opened or saved, newest first.
#pragma once

#include <algorithm>
#include <array>
#include <string>

namespace ovra {

class RecentPlaylists
{
public:
    static constexpr int kCount = 4;

    // Empty for a slot that is not in use.
    const std::wstring& operator[](int slot) const { return m_paths[slot]; }

    void Add(std::wstring path)
    {
        const auto givenUp = std::find(m_paths.begin(), m_paths.end() - 1, path);
        std::move_backward(m_paths.begin(), givenUp, givenUp + 1);
        m_paths.front() = std::move(path);
    }

private:
    std::array<std::wstring, kCount> m_paths;
};

} // namespace ovra
