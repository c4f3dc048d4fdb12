// The form in which the audio library hands out tags: NUL-terminated strings, ended by an empty one.
#pragma once

#include <string_view>
#include <vector>

namespace ovra {

inline std::vector<std::string_view> SplitTagList(const char* list)
{
    std::vector<std::string_view> lines;
    for (; *list != '\0'; list += lines.back().size() + 1)
        lines.emplace_back(list);
    return lines;
}

} // namespace ovra
