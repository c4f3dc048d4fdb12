#include "Player/TagClient.h"

#include "Base/File.h"
#include "OvraTags/OvraTags.h"
#include "Player/AudioChannel.h"
#include "Player/FileCache.h"
#include "Player/Guarded.h"

#include <optional>

namespace ovra {
namespace {

constexpr std::size_t kUsualTextCapacity = 256;
constexpr int kTitleCapacity = 260;

struct FormattedTitle
{
    std::wstring format;
    std::wstring text;
};

// What the readings of a file have found. Each reading adds what its question asks for, since measuring a file's length
// can cost several times the reading of its tags. The title is kept with the tags, so that a repeated request need not
// make it again.
struct FileFacts
{
    bool tagsRead = false;
    std::shared_ptr<const OvraTagInfo> tags; // null for a file without tags
    std::optional<unsigned> length;          // until measured
    mutable Guarded<FormattedTitle> title;
};

enum class Fact
{
    Tags,
    Length,
};

FileCache<FileFacts> g_cache;

// The whole text, however long: what is read may be written back. The library cuts it to fit, so a full buffer may
// not have been enough.
std::wstring GetText(bool (*getter)(wchar_t*, int))
{
    for (std::wstring buffer(kUsualTextCapacity, L'\0');; buffer.resize(buffer.size() * 4))
    {
        if (!getter(buffer.data(), static_cast<int>(buffer.size())))
            return {};
        if (const std::size_t length = buffer.find(L'\0'); length + 1 < buffer.size())
            return buffer.substr(0, length);
    }
}

struct TagsRead
{
    std::optional<OvraTagInfo> tags; // none for a file without tags
    bool failed = false;             // the file could not be read, which says nothing of its tags
};

// Runs on a reader, whose record in the library is let go afterwards, as it may hold a large picture. A file that is
// not there has no tags, for good; any other error is no answer.
TagsRead ReadTagInfo(const std::wstring& path)
{
    if (!OvraTagsReadTagInformation(path.c_str()))
    {
        const DWORD error = GetLastError();
        return {std::nullopt, error != ERROR_SUCCESS && !IsMissingError(path, error)};
    }

    OvraTagInfo record{.year = OvraTagsGetYear(),
                       .track = OvraTagsGetTrack(),
                       .title = GetText(OvraTagsGetTitle),
                       .artist = GetText(OvraTagsGetArtist),
                       .album = GetText(OvraTagsGetAlbum),
                       .genre = GetText(OvraTagsGetGenre),
                       .comment = GetText(OvraTagsGetComment),
                       .lyrics = GetText(OvraTagsGetLyrics)};
    if (const int size = OvraTagsGetAlbumArt(nullptr, 0); size > 0)
    {
        record.albumArt.resize(size);
        OvraTagsGetAlbumArt(record.albumArt.data(), size);
    }
    OvraTagsResetInformation();
    return {std::move(record)};
}

FileAnswer<FileFacts> GetFileFacts(const std::wstring& path, Fact fact, bool* pending)
{
    // Null for a file that could not be read.
    const auto read = [fact](const std::wstring& file,
                             const std::shared_ptr<const FileFacts>& known) -> std::shared_ptr<const FileFacts> {
        auto facts = std::make_shared<FileFacts>();
        if (known)
        {
            facts->tagsRead = known->tagsRead;
            facts->tags = known->tags;
            facts->length = known->length;
            facts->title.Set(known->title.Get());
        }
        if (fact == Fact::Tags)
        {
            TagsRead found = ReadTagInfo(file);
            if (found.failed)
                return nullptr;
            facts->tags = found.tags ? std::make_shared<const OvraTagInfo>(std::move(*found.tags)) : nullptr;
            facts->tagsRead = true;
            facts->title.Set({});
        }
        else if (!(facts->length = MeasureFile(file)))
        {
            return nullptr;
        }
        return facts;
    };
    const auto answers = [fact](const FileFacts& facts) {
        return fact == Fact::Tags ? facts.tagsRead : facts.length.has_value();
    };
    FileAnswer<FileFacts> answer = g_cache.Get(path, read, answers);
    if (pending)
        *pending = answer.pending;
    return answer;
}

void SetLibraryRecord(const OvraTagInfo& record)
{
    OvraTagsResetInformation();
    OvraTagsSetTitle(record.title.c_str());
    OvraTagsSetArtist(record.artist.c_str());
    OvraTagsSetAlbum(record.album.c_str());
    OvraTagsSetYear(record.year);
    OvraTagsSetTrack(record.track);
    OvraTagsSetGenre(record.genre.c_str());
    OvraTagsSetComment(record.comment.c_str());
}

bool WriteTagInfo(const std::wstring& path, const OvraTagInfo& record)
{
    SetLibraryRecord(record);
    return OvraTagsWriteTagInformation(path.c_str());
}

} // namespace

bool LoadTrackInfo(const std::wstring& path, OvraTagInfo& record, const std::wstring& format, bool* pending)
{
    const std::shared_ptr<const FileFacts> file = GetFileFacts(path, Fact::Tags, pending).value;
    if (!file->tags)
        return false;

    std::wstring recordPath = record.path;
    record = *file->tags;
    record.path = std::move(recordPath);

    if (FormattedTitle known = file->title.Get(); known.format == format)
    {
        record.formattedTitle = std::move(known.text);
        return true;
    }
    FormatTrackTitle(record, format);
    file->title.Set({format, record.formattedTitle});
    return true;
}

unsigned LoadTrackLength(const std::wstring& path, bool* pending)
{
    return GetFileFacts(path, Fact::Length, pending).value->length.value_or(0);
}

void FormatTrackTitle(OvraTagInfo& record, const std::wstring& format)
{
    wchar_t title[kTitleCapacity];
    SetLibraryRecord(record);
    OvraTagsCreateUserFormattedString(format.c_str(), title, kTitleCapacity);
    OvraTagsResetInformation();
    record.formattedTitle = title;
}

bool SaveTagInfo(const wchar_t* path, const OvraTagInfo& record)
{
    const std::wstring file = path ? path : record.path;
    const bool written = WriteTagInfo(file, record);
    g_cache.Forget(file);
    return written;
}

bool RemoveTagInfo(const std::wstring& path)
{
    const bool removed = OvraTagsRemoveTags(path.c_str());
    g_cache.Forget(path);
    return removed;
}

void ForgetTagInfo(const std::wstring& path)
{
    g_cache.Forget(path);
}

void ForgetKnownTagInfo(const std::wstring& path)
{
    g_cache.Forget(path, FileCache<FileFacts>::Under::Kept);
}

std::optional<unsigned> KnownTrackLength(const std::wstring& path)
{
    const std::shared_ptr<const FileFacts> facts = g_cache.Peek(path);
    return facts ? facts->length : std::nullopt;
}

unsigned CountAnswersOfVolume(std::wstring_view path)
{
    return g_cache.CountAnswersOfVolume(path);
}

bool HasTagReadingFailed(const std::wstring& path)
{
    return g_cache.HasFailed(path);
}

// The reader touches nothing but the change and the tag library, since it may end after the program's other objects.
// Whoever ends the change has the file read again.
std::shared_ptr<TagChange> TagChange::Start(const std::wstring& path, std::optional<OvraTagInfo> record)
{
    return Start(path, [record = std::move(record)](const std::wstring& file) {
        return record ? WriteTagInfo(file, *record) : OvraTagsRemoveTags(file.c_str());
    });
}

std::shared_ptr<TagChange> TagChange::Start(const std::wstring& path, std::function<bool(const std::wstring&)> write)
{
    auto change = std::make_shared<TagChange>();
    const Handed handed = RunOnReader(
        [change, path, write = std::move(write)]() noexcept {
            bool changed = false;
            try
            {
                // A share that is asleep holds this first look at the file.
                GetFileAttributesW(path.c_str());
                if (change->Begin())
                    changed = write(path);
            }
            catch (...)
            {}
            change->m_state = changed ? State::Done : State::Failed;
            SetEvent(change->m_ended.get());
        },
        path);
    if (handed == Handed::Dropped)
        change->m_state = State::Failed;
    return change;
}

TagChange::State TagChange::WaitUntil(std::chrono::steady_clock::time_point deadline) const
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (m_state == State::Running && left.count() > 0)
        WaitForSingleObject(m_ended.get(), static_cast<DWORD>(left.count()));
    return m_state;
}

bool TagChange::Abandon()
{
    const std::lock_guard lock{m_mutex};
    m_abandoned = !m_begun;
    return m_abandoned;
}

bool TagChange::Begin()
{
    const std::lock_guard lock{m_mutex};
    m_begun = !m_abandoned;
    return m_begun;
}

} // namespace ovra
