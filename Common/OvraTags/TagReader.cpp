/*
 * Turns one file into a tag record by trying four readers in turn and keeping the first record
 * that one of them returns. A reader gives nothing both when the file is not of its kind and when
 * it finds no tags, and either way the file passes on to the next. The TagLib reader alone fills
 * in the path, the lyrics and the album art. When all four pass, the file itself is opened to
 * learn which error to report.
 */
#include "OvraTags/TagReader.h"

#include "Audio/OvraAudio.h"
#include "Base/Encoding.h"
#include "Base/File.h"
#include "Base/Handles.h"
#include "Base/Path.h"
#include "OvraTags/TagLines.h"
#include "OvraTags/TagList.h"
#include "OvraTags/TaggedFile.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/mp4file.h>
#include <taglib/unsynchronizedlyricsframe.h>

namespace ovra {
namespace {

void FreeChannel(AudioHandle channel)
{
    BASS_StreamFree(channel);
}

using UniqueChannel = Unique<AudioHandle, FreeChannel>;

OvraTagInfo ReadStandardFields(const TagLib::Tag& tag)
{
    return {.year = static_cast<int>(tag.year()),
            .track = static_cast<int>(tag.track()),
            .title = tag.title().toWString(),
            .artist = tag.artist().toWString(),
            .album = tag.album().toWString(),
            .genre = tag.genre().toWString(),
            .comment = tag.comment().toWString()};
}

// Looks in the Xiph comment, then ID3v2, then APE. A tag that is missing, or whose lyrics are
// empty, does not end the search.
TagLib::String ReadLyrics(const TaggedFile& tagged)
{
    if (tagged.xiph)
    {
        const TagLib::StringList values = tagged.xiph->fieldListMap().value("LYRICS");
        if (!values.isEmpty() && !values.front().isEmpty())
            return values.front();
    }
    if (tagged.id3v2)
    {
        for (const TagLib::ID3v2::Frame* frame : tagged.id3v2->frameList("USLT"))
        {
            // The list is picked by frame ID, which does not settle the class: TagLib can keep a
            // frame that it did not parse as another type, and the cast then gives null.
            const auto* lyrics = dynamic_cast<const TagLib::ID3v2::UnsynchronizedLyricsFrame*>(frame);
            if (lyrics && !lyrics->text().isEmpty())
                return lyrics->text();
        }
    }
    return tagged.ape ? tagged.ape->itemListMap().value("LYRICS").toString() : TagLib::String{};
}

std::vector<std::uint8_t> ReadAlbumArt(const TagLib::ID3v2::Tag& tag)
{
    // The picture's type is not looked at: with a back cover first and a front cover second, the
    // back cover is taken. Frames without data are passed over.
    for (const TagLib::ID3v2::Frame* frame : tag.frameList("APIC"))
    {
        const auto* attached = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
        if (const TagLib::ByteVector picture = attached ? attached->picture() : TagLib::ByteVector{};
            !picture.isEmpty())
            return {picture.begin(), picture.end()};
    }
    return {};
}

std::optional<OvraTagInfo> ReadTagLibTags(const std::wstring& path)
{
    if (!IsTaggedFormat(path))
        return std::nullopt;
    // Declared before the tagged file, which reads through it: locals are destroyed in reverse
    // order, so the stream outlives its user.
    GuardedStream stream{path, GuardedStream::Access::Read};
    const TaggedFile tagged = OpenTaggedFile(path, stream);
    // The base class asks about the seven standard fields: a tag with only an encoder's name in it counts as none.
    if (!tagged.file || tagged.file->tag()->Tag::isEmpty())
        return std::nullopt;

    OvraTagInfo record = ReadStandardFields(*tagged.file->tag());
    record.path = path;
    record.lyrics = ReadLyrics(tagged).toWString();
    if (tagged.id3v2)
        record.albumArt = ReadAlbumArt(*tagged.id3v2);
    return record;
}

std::optional<OvraTagInfo> ReadModuleName(const std::wstring& path)
{
    if (!HasExtension(path, {L".it", L".xm", L".s3m", L".mtm", L".mod", L".mo3", L".umx"}))
        return std::nullopt;
    // Only the name is wanted, so the samples are left unloaded, which saves time and memory.
    const UniqueChannel module{BASS_MusicLoad(path.c_str(), BASS_UNICODE | BASS_MUSIC_NOSAMPLE)};
    if (!module)
        return std::nullopt;

    const char* name = BASS_ChannelGetTags(module.get(), BASS_TAG_MUSIC_NAME);
    return OvraTagInfo{.title = name && *name ? DecodeUtf8OrAnsi(name) : path};
}

std::optional<OvraTagInfo> ReadMp4Tags(const std::wstring& path)
{
    if (!HasExtension(path, {L".m4a", L".mp4", L".aac", L".m4b"}))
        return std::nullopt;
    GuardedStream stream{path, GuardedStream::Access::Read};
    const TagLib::MP4::File file{&stream};
    if (!file.isValid() || !file.tag() || stream.HasFailed())
        return std::nullopt;

    // The properties come from the header of the first sound track, and are all 0 without one.
    const TagLib::MP4::Properties* sound = file.audioProperties();
    if (!sound || (sound->channels() == 0 && sound->lengthInMilliseconds() == 0))
        return std::nullopt;

    OvraTagInfo record = ReadStandardFields(*file.tag());
    if (record.title.empty())
        record.title = path;
    return record;
}

std::optional<OvraTagInfo> ReadBassTags(const std::wstring& path)
{
    // If BASS cannot open the file the channel is null, no kind of tag is found for it, and the
    // loop runs through to the empty result.
    const UniqueChannel stream{BASS_StreamCreateFile(path.c_str(), BASS_UNICODE | BASS_STREAM_DECODE)};
    for (const AudioTag kind : {BASS_TAG_OGG, BASS_TAG_MP4, BASS_TAG_WMA, BASS_TAG_META, BASS_TAG_ICY, BASS_TAG_HTTP})
    {
        // The first kind that has a list settles the matter, even if no line in it has a known
        // key; the record then keeps its defaults.
        if (const char* list = BASS_ChannelGetTags(stream.get(), kind))
        {
            OvraTagInfo record;
            // Later lines overwrite earlier ones: "artist=A" followed by "author=B" leaves B as
            // the artist.
            for (const std::string_view line : SplitTagList(list))
                ParseTagLine(line, record);
            return record;
        }
    }
    return std::nullopt;
}

} // namespace

TagReading ReadTags(const std::wstring& path)
{
    // The order matters, since a reader further down sees only what those before it refused. An
    // .mp3 whose TagLib tag is empty is neither a module nor MP4 by its extension, so it ends up
    // with ReadBassTags.
    for (const auto read : {ReadTagLibTags, ReadModuleName, ReadMp4Tags, ReadBassTags})
    {
        if (std::optional<OvraTagInfo> record = read(path))
            return {std::move(record)};
    }
    // None of the readers says why it took nothing, so the file is asked whether it can be read at all.
    return {std::nullopt, TryReadingFile(path)};
}

} // namespace ovra
