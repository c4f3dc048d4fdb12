// Opens a file, a module or an address, and finds the decoder that understands it.
#pragma once

#include "Audio/AddOns/AddOn.h"
#include "Audio/Decode/TagList.h"
#include "Audio/Net/HttpClient.h"
#include "Audio/Source.h"

#include <vector>

namespace ovra::audio {

struct Media
{
    std::unique_ptr<Source> source; // null when the decoder needs none
    std::unique_ptr<Decoder> decoder;
    std::vector<TagChange> tags; // as they are at the beginning
    bool isModule = false;
    AudioError error = AudioError::None; // why there is no decoder

    // The tags that begin with the frames of the decoder's latest read.
    std::vector<TagChange> TakeTagChanges();
};

struct DecodeOptions
{
    std::vector<const AddOn*> addOns;
    std::size_t searchBytes;
};

Media OpenFile(const wchar_t* path, const DecodeOptions& options);
Media OpenModule(const wchar_t* path, int frequency, bool withSamples);
Media OpenAddress(std::string_view address, const DecodeOptions& options, const NetOptions& netOptions,
                  HANDLE cancelEvent);

} // namespace ovra::audio
