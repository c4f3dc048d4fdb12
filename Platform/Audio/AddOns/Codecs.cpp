// The add-on for the sampled formats beyond the built-in ones.
#include "Audio/AddOns/AddOn.h"
#include "Audio/Decode/FfmpegDecoder.h"
#include "Base/ExportGuard.h"

namespace ovra::audio {
namespace {

// These names and patterns only describe the formats; what is really opened is decided by
// kAccepted, so a new format needs an entry in both.
constexpr AudioFormatInfo kAnnounced[] = {
    {"Free Lossless Audio Codec", "*.flac"},
    {"Ogg FLAC", "*.oga"},
    {"Opus", "*.opus"},
    {"Speex", "*.spx"},
    {"MPEG-4 Audio (AAC, ALAC)", "*.m4a;*.m4b;*.mp4"},
    {"Advanced Audio Coding", "*.aac"},
    {"Windows Media Audio", "*.wma"},
    {"Musepack", "*.mpc;*.mpp;*.mp+"},
    {"Monkey's Audio", "*.ape"},
    {"WavPack", "*.wv"},
    {"TrueAudio", "*.tta"},
};

// Ogg is listed once for each codec that is accepted in it. AAC has two entries for its two
// framings, and Musepack two for its two stream versions.
constexpr FfmpegFormat kAccepted[] = {
    {"flac"}, {"ogg", "flac"}, {"ogg", "opus"}, {"ogg", "speex"}, {"mp4"}, {"aac"}, {"loas"},
    {"asf"},  {"mpc"},         {"mpc8"},        {"ape"},          {"wv"},  {"tta"},
};

constexpr AddOn kAddOn{
    .info = {std::size(kAnnounced), kAnnounced},
    .openBytes =
        [](ByteSource& source, std::size_t searchBytes) {
            return CatchAll(nullptr, [&] { return OpenFfmpegDecoder(source, kAccepted, searchBytes); });
        },
};

} // namespace

extern "C" __declspec(dllexport) const AddOn* OvraAudioGetAddOn()
{
    // The description is static data of this DLL, so the pointer is good only while the DLL stays
    // loaded.
    return &kAddOn;
}

} // namespace ovra::audio
