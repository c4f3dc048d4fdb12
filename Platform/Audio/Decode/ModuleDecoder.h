// Plays tracker modules through libopenmpt.
#pragma once

#include "Audio/Decode/Decoder.h"

#include <memory>

namespace ovra::audio {

// Judged by the first bytes alone.
bool LooksLikeModule(ByteSource& source);

// Loads the whole module, so the source is not needed afterwards. Without its samples it is silent, but has its name
// and length. Null unless it is a module.
std::unique_ptr<Decoder> OpenModuleDecoder(ByteSource& source, int frequency, bool withSamples);

} // namespace ovra::audio
