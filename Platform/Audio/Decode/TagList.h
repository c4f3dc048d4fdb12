// Tag lists: NUL-terminated strings ended by an empty one. A std::string holds one, with its own terminator as the end.
#pragma once

#include "Audio/OvraAudio.h"

#include <string>
#include <string_view>

namespace ovra::audio {

struct TagChange
{
    AudioTag kind;
    std::string list;
};

// A string is cut at a NUL of its own, and an empty one is left out, since either would end the list early.
inline void AppendTag(std::string& list, std::string_view tag)
{
    tag = tag.substr(0, tag.find('\0'));
    if (!tag.empty())
        list.append(tag).push_back('\0');
}

inline std::string CopyTagList(const char* tags)
{
    std::string list;
    while (tags && tags[list.size()] != '\0')
        AppendTag(list, tags + list.size());
    return list;
}

} // namespace ovra::audio
