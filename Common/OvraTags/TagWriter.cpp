#include "OvraTags/TagWriter.h"

#include "Base/File.h"
#include "Base/Handles.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "OvraTags/Id3v2Frames.h"
#include "OvraTags/TaggedFile.h"

#include <taglib/id3v2header.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cwchar>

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

// TagLib's own save clears the flag that marks the last metadata block, after which it cannot read the file itself.
bool SaveOggFlac(TagLib::Ogg::FLAC::File& file)
{
    constexpr unsigned kCommentPacket = 1;
    constexpr char kTypeMask = 0x7F;
    constexpr char kCommentType = 4;

    const TagLib::ByteVector old = file.packet(kCommentPacket);
    if (old.isEmpty() || (old[0] & kTypeMask) != kCommentType)
        return file.save();

    // A block begins with one byte of flag and type, and three of length.
    const TagLib::ByteVector comment = file.tag()->render(false);
    file.setPacket(kCommentPacket, old.mid(0, 1) + TagLib::ByteVector::fromUInt(comment.size()).mid(1) + comment);
    return file.TagLib::Ogg::File::save();
}

// TagLib would add an ID3v1 tag to every file that it saves, which other programs then read as a second comment.
// So an ID3v2 tag is written, and the older ones only where the file has them already.
bool SaveMpeg(TagLib::MPEG::File& file)
{
    using TagLib::MPEG::File;
    int tags = File::ID3v2;
    if (file.hasID3v1Tag())
        tags |= File::ID3v1;
    if (file.hasAPETag())
        tags |= File::APE;

    // Converting an ID3v2.3 tag to 2.4 would lose some of its frames, and the devices that read only 2.3.
    const bool keepsVersion3 = file.hasID3v2Tag() && file.ID3v2Tag()->header()->majorVersion() < 4;
    return file.save(tags, TagLib::File::StripNone, keepsVersion3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4);
}

bool Save(const TaggedFile& tagged)
{
    if (auto* oggFlac = dynamic_cast<TagLib::Ogg::FLAC::File*>(tagged.file.get()))
        return SaveOggFlac(*oggFlac);
    if (tagged.id3v2)
        KeepUnparsedFrames(*tagged.id3v2);

    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(tagged.file.get()))
        return SaveMpeg(*mpeg);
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

bool IsReadable(const std::wstring& path, const std::wstring& copy)
{
    GuardedStream stream{copy, GuardedStream::Access::Read};
    return OpenTaggedFile(path, stream).file != nullptr;
}

// A write works on a copy beside the file, named after the file and the process that makes it: a write that its
// process's end cuts off leaves its copy, as large as the song, and the next write of the file knows it by its name.
// The name holds a hash of the file's name rather than the name itself, which may be as long as a name can be.
std::wstring CopyPrefixOf(const std::wstring& path)
{
    std::uint32_t hash = 2166136261u;
    for (const wchar_t unit : ToLower(FileNameOf(path)))
    {
        hash ^= unit;
        hash *= 16777619u;
    }
    return FormatString(L"~tags-%08x-", static_cast<unsigned>(hash));
}

std::wstring NewCopyOf(const std::wstring& path)
{
    static std::atomic<unsigned> count;
    return std::wstring{FolderOf(path)} + CopyPrefixOf(path) +
           FormatString(L"%lx-%x.tmp", GetCurrentProcessId(), count++);
}

// A process that cannot be looked at, as one of another user, may be writing still.
bool MayBeRunning(DWORD process)
{
    const UniqueHandle handle{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process)};
    if (!handle)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    return !GetExitCodeProcess(handle.get(), &code) || code == STILL_ACTIVE;
}

// The copies of the file that writes of processes that have ended left behind. A copy that another write is making
// now, in this process or another, stays.
void RemoveCopiesLeftBehind(const std::wstring& path)
{
    const std::wstring folder{FolderOf(path)};
    const std::wstring prefix = CopyPrefixOf(path);
    VisitFolder(folder + prefix + L"*.tmp", [&](const FolderEntry& entry) {
        const wchar_t* const process = entry.name.c_str() + prefix.size();
        wchar_t* end = nullptr;
        const unsigned long writer = std::wcstoul(process, &end, 16);
        if (!entry.IsFolder() && end != process && *end == L'-' && !MayBeRunning(writer))
            DeleteFileW((folder + entry.name).c_str());
        return true;
    });
}

} // namespace

bool WriteTagLibTags(const std::wstring& path, const OvraTagInfo& record)
{
    if (!IsTaggedFormat(path))
        return false;
    RemoveCopiesLeftBehind(path);
    const FileReplacement replacement{path, NewCopyOf(path)};
    const std::wstring& copy = replacement.GetPath();
    return replacement.CopyFrom(path) && WriteCopy(path, copy, record) && IsReadable(path, copy) &&
           replacement.Commit();
}

} // namespace ovra
