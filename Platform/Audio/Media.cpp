/*
 * Turns a path or an address into a Media: a byte source, the decoder that accepted it and the
 * tags found at the start. The openers make a source, let decoders try it and hand both to With,
 * which answers UnknownFormat when no decoder came back. Failures travel in the error field, so a
 * caller must look there before it touches the decoder.
 */
#include "Audio/Media.h"

#include "Audio/Decode/FfmpegDecoder.h"
#include "Audio/Decode/FileSource.h"
#include "Audio/Decode/ModuleDecoder.h"
#include "Audio/Net/NetSource.h"

namespace ovra::audio {
namespace {

constexpr FfmpegFormat kBuiltInFormats[] = {{"wav"}, {"w64"}, {"aiff"}, {"mp3"}, {"ogg", "vorbis"}};

Media Failed(AudioError error)
{
    return {.error = error};
}

// Completes the media with the decoder and the tags that it found.
Media With(Media media, std::unique_ptr<Decoder> decoder)
{
    if (!decoder)
        return Failed(AudioError::UnknownFormat);
    for (const AudioTag kind : {BASS_TAG_OGG, BASS_TAG_MP4, BASS_TAG_WMA, BASS_TAG_MUSIC_NAME})
    {
        if (const char* list = decoder->Tags(kind))
            media.tags.push_back({kind, CopyTagList(list)});
    }
    media.decoder = std::move(decoder);
    // TakeTagChanges dereferences media.decoder, so this has to follow the move above. It collects
    // stream metadata that arrived while the decoder was being found.
    for (TagChange& tags : media.TakeTagChanges())
        media.tags.push_back(std::move(tags));
    return media;
}

std::unique_ptr<Decoder> FindDecoder(ByteSource& source, std::span<const AddOn* const> addOns, std::size_t searchBytes)
{
    // The built-in formats have the first try, then the add-ons in list order. Once one has
    // produced a decoder, the rest are not asked.
    std::unique_ptr<Decoder> decoder = OpenFfmpegDecoder(source, kBuiltInFormats, searchBytes);
    for (const AddOn* addOn : addOns)
    {
        if (!decoder && addOn->openBytes)
            decoder = addOn->openBytes(source, searchBytes);
    }
    return decoder;
}

} // namespace

std::vector<TagChange> Media::TakeTagChanges()
{
    std::vector<TagChange> changes;
    if (decoder->BeganLink())
        changes.push_back({BASS_TAG_OGG, CopyTagList(decoder->Tags(BASS_TAG_OGG))});
    // Takes metadata until none is left, each piece in a list of its own. Without a source the
    // loop ends at once.
    while (const auto metadata = source ? source->TakeMetadata() : std::nullopt)
        AppendTag(changes.emplace_back(TagChange{BASS_TAG_META}).list, *metadata);
    return changes;
}

Media OpenFile(const wchar_t* path, const DecodeOptions& options)
{
    // An add-on that opens paths itself comes before the built-in formats, and its media keeps a
    // null source.
    for (const AddOn* addOn : options.addOns)
    {
        if (auto decoder = addOn->openPath ? addOn->openPath(path) : nullptr)
            return With({}, std::move(decoder));
    }

    std::unique_ptr<Source> source = FileSource::Open(path);
    if (!source)
        return Failed(AudioError::CannotOpen);
    // A module's samples can be MPEG frames, or happen to look like them.
    auto decoder = FindDecoder(*source, options.addOns, LooksLikeModule(*source) ? 0 : options.searchBytes);
    return With({.source = std::move(source)}, std::move(decoder));
}

Media OpenModule(const wchar_t* path, int frequency, bool withSamples)
{
    std::unique_ptr<Source> source = FileSource::Open(path);
    if (!source)
        return Failed(AudioError::CannotOpen);
    auto decoder = OpenModuleDecoder(*source, frequency, withSamples);
    return With({.source = std::move(source), .isModule = true}, std::move(decoder));
}

Media OpenAddress(std::string_view address, const DecodeOptions& options, const NetOptions& netOptions,
                  HANDLE cancelEvent)
{
    const Patience patience{cancelEvent, netOptions.silenceLimit, netOptions.openLimit};
    HttpResponse response = Fetch(address, netOptions, patience);
    if (response.error != AudioError::None)
        return Failed(response.error);
    // Has to be built before the response is moved into the source below.
    TagChange headers{response.answer.IsIcy() ? BASS_TAG_ICY : BASS_TAG_HTTP, response.answer.ToTagList()};

    auto source = std::make_unique<NetSource>(std::move(response), patience, netOptions.silenceLimit);
    auto decoder = FindDecoder(*source, options.addOns, options.searchBytes);
    // Called even without a decoder, with a bit rate of 0, so that a transfer error is reported in
    // preference to UnknownFormat.
    if (const AudioError error = source->FinishOpening(decoder ? decoder->Info().bitRate : 0);
        error != AudioError::None)
        return Failed(error);
    return With({.source = std::move(source), .tags = {std::move(headers)}}, std::move(decoder));
}

} // namespace ovra::audio
