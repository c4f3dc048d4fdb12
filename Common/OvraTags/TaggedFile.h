// The formats whose tags are both read and written through TagLib. They are picked by extension from a list of our
// own: TagLib would open many more, modules among them, and those belong to the other readers.
#pragma once

#include "OvraTags/GuardedStream.h"

#include <taglib/apetag.h>
#include <taglib/id3v2tag.h>
#include <taglib/tfile.h>
#include <taglib/xiphcomment.h>

#include <memory>
#include <string_view>

namespace ovra {

struct TaggedFile
{
    std::unique_ptr<TagLib::File> file; // null when it could not be opened

    // Those of the file's tags that can hold lyrics or a picture, in their order of precedence.
    TagLib::Ogg::XiphComment* xiph = nullptr;
    TagLib::ID3v2::Tag* id3v2 = nullptr;
    TagLib::APE::Tag* ape = nullptr;
};

bool IsTaggedFormat(std::wstring_view path);

// Opens the stream as the format that the path's extension names. The audio is not scanned for its properties.
TaggedFile OpenTaggedFile(std::wstring_view path, GuardedStream& stream);

} // namespace ovra
