/*
 * Collects the metadata of the whole file and of the audio stream into one list and empties both
 * dictionaries. TakeContainerTags finds the container's dialect, which sets the kind of the list
 * and the table of names. MoveEntries then filters, renames and appends the entries.
 */
#include "Audio/Decode/ContainerTags.h"

#include <algorithm>

namespace ovra::audio {
namespace {

// The demuxers translate some names into FFmpeg's common ones; these lead back.
struct Renaming
{
    std::string_view common;
    std::string_view native;
};

constexpr Renaming kOggNames[] = {
    {"title", "TITLE"},     {"artist", "ARTIST"},     {"album", "ALBUM"},
    {"genre", "GENRE"},     {"date", "DATE"},         {"comment", "COMMENT"},
    {"disc", "DISCNUMBER"}, {"track", "TRACKNUMBER"}, {"album_artist", "ALBUMARTIST"},
};

constexpr Renaming kWmaNames[] = {
    {"title", "Title"},          {"artist", "Author"},       {"album", "WM/AlbumTitle"},
    {"genre", "WM/Genre"},       {"comment", "Description"}, {"album_artist", "WM/AlbumArtist"},
    {"track", "WM/TrackNumber"}, {"date", "WM/Year"},
};

// Other MP4 names pass through under FFmpeg's common names.
constexpr Renaming kMp4Names[] = {{"album_artist", "aART"}};

struct Dialect
{
    const char* container;
    AudioTag kind;
    std::span<const Renaming> names;
};

constexpr Dialect kDialects[] = {
    {"ogg", BASS_TAG_OGG, kOggNames},
    {"flac", BASS_TAG_OGG, kOggNames},
    {"asf", BASS_TAG_WMA, kWmaNames},
    {"mp4", BASS_TAG_MP4, kMp4Names},
};

// Notes on the container that are not tags; listing them would make an untagged file look tagged.
constexpr std::string_view kTechnicalNames[] = {
    "major_brand", "minor_version", "compatible_brands", "creation_time",
    "encoder",     "handler_name",  "vendor_id",         "language",
    "IsVBR",       "WMFSDKVersion", "WMFSDKNeeded",      "DeviceConformanceTemplate",
};

// The dictionary is taken by reference because freeing it also sets the demuxer's own pointer to
// null, which stands for an empty dictionary.
void MoveEntries(AVDictionary*& entries, std::span<const Renaming> names, std::string& list)
{
    const AVDictionaryEntry* entry = nullptr;
    // An empty key with this flag matches every entry, and passing the previous entry moves on to
    // the next.
    while ((entry = av_dict_get(entries, "", entry, AV_DICT_IGNORE_SUFFIX)))
    {
        const std::string_view key = entry->key;
        if (*entry->value == '\0' || std::ranges::count(kTechnicalNames, key) > 0)
            continue;
        const auto renaming = std::ranges::find(names, key, &Renaming::common);
        // A title "Blue" becomes "TITLE=Blue" in Ogg and "Title=Blue" in WMA. A name without a
        // renaming is kept as it is.
        AppendTag(list, std::string{renaming != names.end() ? renaming->native : key} + '=' + entry->value);
    }
    av_dict_free(&entries);
}

} // namespace

TagChange TakeContainerTags(Demuxer& demuxer)
{
    // A container without a dialect gets this kind with an empty list, and its dictionaries are
    // left alone.
    TagChange tags{BASS_TAG_OGG};
    for (const Dialect& dialect : kDialects)
    {
        if (!demuxer.Is(dialect.container))
            continue;
        tags.kind = dialect.kind;
        // Some demuxers attach tags to the file and others to the stream, so both are taken, the
        // file's first.
        MoveEntries(demuxer.Format().metadata, dialect.names, tags.list);
        MoveEntries(demuxer.Stream().metadata, dialect.names, tags.list);
    }
    return tags;
}

} // namespace ovra::audio
