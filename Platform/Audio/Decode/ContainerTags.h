// Turns what a demuxer found in a container into a tag list, under the names that the container itself uses.
#pragma once

#include "Audio/Decode/Demuxer.h"
#include "Audio/Decode/TagList.h"

namespace ovra::audio {

// The list is empty when there are none. The demuxer forgets them, as it would otherwise join the next link's values to
// these.
TagChange TakeContainerTags(Demuxer& demuxer);

} // namespace ovra::audio
