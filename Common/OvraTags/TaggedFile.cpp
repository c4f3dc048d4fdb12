/*
 * Opens a stream as the TagLib file class that the path's extension selects, and collects pointers
 * to the tags inside it. A table maps each extension to an instance of one template, which finds
 * out at compile time which kinds of tag its class offers. A result without a file is the only
 * sign of failure.
 */
#include "OvraTags/TaggedFile.h"

#include "Base/Encoding.h"
#include "Base/Path.h"
#include "OvraTags/Id3v2Frames.h"

#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/speexfile.h>
#include <taglib/trueaudiofile.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavpackfile.h>

#include <algorithm>

namespace ovra {
namespace {

constexpr bool kReadProperties = false;

// ID3v1 does not say what its bytes mean; TagLib would take them all for Latin-1.
class Id3v1Text final : public TagLib::ID3v1::StringHandler
{
public:
    // An ID3v1 field has a fixed width and is padded with NULs or blanks. The text ends at the
    // first NUL; in a field filled to its end find gives npos, and the whole of it is taken.
    TagLib::String parse(const TagLib::ByteVector& data) const override
    {
        const std::string_view field{data.data(), data.size()};
        return TagLib::String{DecodeUtf8OrAnsi(field.substr(0, field.find('\0')))}.stripWhiteSpace();
    }
};

template <typename File>
TaggedFile Open(GuardedStream& stream)
{
    std::unique_ptr<File> file;
    // The classes that can hold an ID3v2 tag take a frame factory as well, so the same test picks
    // the constructor here and the tag below.
    if constexpr (requires { file->ID3v2Tag(); })
        file = std::make_unique<File>(&stream, GetFrameFactory(), kReadProperties);
    else
        file = std::make_unique<File>(&stream, kReadProperties);
    if (!file->isValid() || !file->tag() || stream.HasFailed())
        return {};

    TaggedFile tagged;
    if constexpr (requires { file->xiphComment(); })
        tagged.xiph = file->xiphComment();
    if constexpr (std::is_base_of_v<TagLib::Ogg::File, File>)
        tagged.xiph = file->tag();
    // Called without asking for a new tag, so the pointer may be null although the format allows
    // ID3v2.
    if constexpr (requires { file->ID3v2Tag(); })
        tagged.id3v2 = file->ID3v2Tag();
    if constexpr (requires { file->APETag(); })
        tagged.ape = file->APETag();
    // Moved last, because the lines above still use it. The tag pointers stay good, as the file
    // object itself does not move.
    tagged.file = std::move(file);
    return tagged;
}

struct Format
{
    std::wstring_view extension;
    TaggedFile (*open)(GuardedStream&);
};

constexpr Format kFormats[] = {
    {L".mp3", Open<TagLib::MPEG::File>},      {L".ogg", Open<TagLib::Ogg::Vorbis::File>},
    {L".oga", Open<TagLib::Ogg::FLAC::File>}, {L".spx", Open<TagLib::Ogg::Speex::File>},
    {L".flac", Open<TagLib::FLAC::File>},     {L".mpc", Open<TagLib::MPC::File>},
    {L".wv", Open<TagLib::WavPack::File>},    {L".tta", Open<TagLib::TrueAudio::File>},
};

const Format* FindFormat(std::wstring_view path)
{
    const auto found =
        std::ranges::find_if(kFormats, [path](const Format& f) { return HasExtension(path, f.extension); });
    return found == std::end(kFormats) ? nullptr : found;
}

} // namespace

bool IsTaggedFormat(std::wstring_view path)
{
    return FindFormat(path) != nullptr;
}

// The file in the result keeps using the stream, so the caller must keep the stream alive for
// longer.
TaggedFile OpenTaggedFile(std::wstring_view path, GuardedStream& stream)
{
    // TagLib keeps the handler for the whole process, so it is set once, before any file is opened.
    [[maybe_unused]] static const bool handlerSet = [] {
        // TagLib stores just the pointer, so the handler has to be static as well.
        static const Id3v1Text id3v1Text;
        TagLib::ID3v1::Tag::setStringHandler(&id3v1Text);
        return true;
    }();

    const Format* format = FindFormat(path);
    return format && stream.isOpen() ? format->open(stream) : TaggedFile{};
}

} // namespace ovra
