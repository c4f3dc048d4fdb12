#include "OvraTags/TagWriter.h"

#include "Base/File.h"
#include "OvraTags/TaggedFile.h"

#include <taglib/id3v2header.h>
#include <taglib/mpegfile.h>

#include <algorithm>

namespace ovra {
namespace {

using TagLib::Tag;

// A field that already reads the same is left alone, since it may hold more than the record can say: the rest of a
// date, the number of tracks, further artists.
template <typename Value, typename Setter>
void Update(Tag& tag, Value (Tag::*get)() const, Setter set, const Value& value)
{
    if ((tag.*get)() != value)
        (tag.*set)(value);
}

void SetStandardFields(Tag& tag, const OvraTagInfo& record)
{
    Update(tag, &Tag::album, &Tag::setAlbum, TagLib::String{record.album});
    Update(tag, &Tag::artist, &Tag::setArtist, TagLib::String{record.artist});
    Update(tag, &Tag::comment, &Tag::setComment, TagLib::String{record.comment});
    Update(tag, &Tag::genre, &Tag::setGenre, TagLib::String{record.genre});
    Update(tag, &Tag::title, &Tag::setTitle, TagLib::String{record.title});
    Update(tag, &Tag::track, &Tag::setTrack, static_cast<unsigned>(std::max(record.track, 0)));
    Update(tag, &Tag::year, &Tag::setYear, static_cast<unsigned>(std::max(record.year, 0)));
}

bool Save(const TaggedFile& tagged)
{
    // Converting an ID3v2.3 tag to 2.4 would lose some of its frames, and the devices that read only 2.3.
    auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(tagged.file.get());
    if (mpeg && mpeg->hasID3v2Tag() && tagged.id3v2->header()->majorVersion() < 4)
        return mpeg->save(TagLib::MPEG::File::AllTags, TagLib::File::StripOthers, TagLib::ID3v2::v3);
    return tagged.file->save();
}

bool WriteCopy(const std::wstring& path, const std::wstring& copy, const OvraTagInfo& record)
{
    GuardedStream stream{copy, GuardedStream::Access::ReadWrite};
    const TaggedFile tagged = OpenTaggedFile(path, stream);
    if (!tagged.file)
        return false;
    SetStandardFields(*tagged.file->tag(), record);
    return Save(tagged) && !stream.HasFailed();
}

} // namespace

bool WriteTagLibTags(const std::wstring& path, const OvraTagInfo& record)
{
    if (!IsTaggedFormat(path))
        return false;
    const FileReplacement replacement{path};
    return replacement.CopyFrom(path) && WriteCopy(path, replacement.GetPath(), record) && replacement.Commit();
}

} // namespace ovra
