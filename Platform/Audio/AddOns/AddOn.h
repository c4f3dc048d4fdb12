// The interface of a decoder add-on; docs/audio-add-ons.md is the guide to it.
//
// An add-on is a DLL named "bass*.dll" in the program's folder "Plugins\BASS", built with the program's compiler. It
// exports OvraAudioGetAddOn. The library offers it whatever its own decoders refuse, in the order of loading, from
// any thread and for several channels at once. An add-on is never unloaded, and lets no exception out.
#pragma once

#include "Audio/Decode/Decoder.h"

#include <memory>

namespace ovra::audio {

inline constexpr std::uint32_t kAddOnVersion = 1;

// Either way of opening may be null. Each answers null for what the add-on does not recognise.
struct AddOn
{
    std::uint32_t version = kAddOnVersion;
    AudioAddOnInfo info;

    // For a file or a download, which outlives the decoder. It may be at any offset. The sound may begin anywhere in
    // the first `searchBytes`.
    std::unique_ptr<Decoder> (*openBytes)(ByteSource& source, std::size_t searchBytes) = nullptr;

    // For a path that stands for something other than its bytes. It is asked before the file is opened.
    std::unique_ptr<Decoder> (*openPath)(const wchar_t* path) = nullptr;
};

using GetAddOnFunction = const AddOn*();
inline constexpr char kGetAddOnName[] = "OvraAudioGetAddOn";

} // namespace ovra::audio
