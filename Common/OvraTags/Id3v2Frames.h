// The ID3v2 frames that pass through Ovra as plain bytes: chapters, which TagLib would parse by a recursion that a
// hostile file can drive off the stack, and the frames that version 2.4 has abolished, which TagLib would drop.
#pragma once

#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>

namespace ovra {

// For opening a file: leaves chapters unparsed.
TagLib::ID3v2::FrameFactory* GetFrameFactory();

// Before saving it: TagLib has marked those frames for removal.
void KeepUnparsedFrames(const TagLib::ID3v2::Tag& tag);

} // namespace ovra
