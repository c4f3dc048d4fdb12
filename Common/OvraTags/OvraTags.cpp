#include "OvraTags/OvraTags.h"

#include "Base/ExportGuard.h"
#include "OvraTags/TagReader.h"
#include "OvraTags/TagWriter.h"
#include "OvraTags/ThreadRecord.h"
#include "OvraTags/TitleFormat.h"

#include <algorithm>

using namespace ovra;

namespace {

std::wstring TextOf(const wchar_t* text)
{
    return text ? text : L"";
}

void CopyText(const std::wstring& text, wchar_t* buffer, int chars)
{
    if (!buffer || chars <= 0)
        return;
    std::fill_n(buffer, chars, L'\0');
    text.copy(buffer, chars - 1);
}

// The thread's record when it holds what a read gave, else null.
const OvraTagInfo* FindValidRecord()
{
    const TagRecord* record = FindOwnRecord();
    return record && record->valid ? &record->info : nullptr;
}

bool GetText(std::wstring OvraTagInfo::*field, wchar_t* buffer, int chars)
{
    const OvraTagInfo* record = FindValidRecord();
    if (record)
        CopyText(record->*field, buffer, chars);
    return record != nullptr;
}

int GetNumber(int OvraTagInfo::*field)
{
    const OvraTagInfo* record = FindValidRecord();
    return record ? record->*field : 0;
}

void SetText(std::wstring OvraTagInfo::*field, const wchar_t* text)
{
    CatchAll([&] { OwnRecord().info.*field = TextOf(text); });
}

void SetNumber(int OvraTagInfo::*field, int value)
{
    CatchAll([&] { OwnRecord().info.*field = value; });
}

} // namespace

// A hostile file can make TagLib ask for more memory than there is, and every text copied in or out may fail to fit:
// so each call that allocates runs guarded, the first call of a thread among them, as it makes the thread's record.
// The getters copy into the caller's buffer and cannot throw.

void OvraTagsResetInformation()
{
    if (TagRecord* record = FindOwnRecord())
    {
        record->info.Reset();
        record->valid = false;
    }
}

bool OvraTagsReadTagInformation(const wchar_t* path)
{
    OvraTagsResetInformation();
    DWORD error = ERROR_SUCCESS; // a file that makes the reading fail holds nothing that can be read
    const bool read = CatchAll(false, [path, &error] {
        TagRecord& record = OwnRecord();
        TagReading reading = ReadTags(TextOf(path));
        error = reading.error;
        if (reading.tags)
            record.info = std::move(*reading.tags);
        return record.valid = reading.tags.has_value();
    });
    SetLastError(read ? ERROR_SUCCESS : error);
    return read;
}

bool OvraTagsWriteTagInformation(const wchar_t* path)
{
    return CatchAll(false, [path] {
        const TagRecord* record = FindOwnRecord();
        return record ? WriteTagLibTags(TextOf(path), record->info) : WriteTagLibTags(TextOf(path), {});
    });
}

bool OvraTagsRemoveTags(const wchar_t* path)
{
    return CatchAll(false, [path] { return WriteTagLibTags(TextOf(path), {}); });
}

bool OvraTagsGetTitle(wchar_t* buffer, int chars)
{
    return GetText(&OvraTagInfo::title, buffer, chars);
}

bool OvraTagsGetArtist(wchar_t* buffer, int chars)
{
    return GetText(&OvraTagInfo::artist, buffer, chars);
}

bool OvraTagsGetAlbum(wchar_t* buffer, int chars)
{
    return GetText(&OvraTagInfo::album, buffer, chars);
}

bool OvraTagsGetGenre(wchar_t* buffer, int chars)
{
    return GetText(&OvraTagInfo::genre, buffer, chars);
}

bool OvraTagsGetComment(wchar_t* buffer, int chars)
{
    return GetText(&OvraTagInfo::comment, buffer, chars);
}

bool OvraTagsGetLyrics(wchar_t* buffer, int chars)
{
    return GetText(&OvraTagInfo::lyrics, buffer, chars);
}

int OvraTagsGetYear()
{
    return GetNumber(&OvraTagInfo::year);
}

int OvraTagsGetTrack()
{
    return GetNumber(&OvraTagInfo::track);
}

int OvraTagsGetAlbumArt(void* buffer, int size)
{
    const OvraTagInfo* record = FindValidRecord();
    const int artSize = record ? static_cast<int>(record->albumArt.size()) : 0;
    if (size == 0 || artSize == 0)
        return artSize;
    if (!buffer || size < artSize)
        return -1;
    std::ranges::copy(record->albumArt, static_cast<std::uint8_t*>(buffer));
    return artSize;
}

void OvraTagsSetTitle(const wchar_t* text)
{
    SetText(&OvraTagInfo::title, text);
}

void OvraTagsSetArtist(const wchar_t* text)
{
    SetText(&OvraTagInfo::artist, text);
}

void OvraTagsSetAlbum(const wchar_t* text)
{
    SetText(&OvraTagInfo::album, text);
}

void OvraTagsSetGenre(const wchar_t* text)
{
    SetText(&OvraTagInfo::genre, text);
}

void OvraTagsSetComment(const wchar_t* text)
{
    SetText(&OvraTagInfo::comment, text);
}

void OvraTagsSetYear(int year)
{
    SetNumber(&OvraTagInfo::year, year);
}

void OvraTagsSetTrack(int track)
{
    SetNumber(&OvraTagInfo::track, track);
}

void OvraTagsCreateUserFormattedString(const wchar_t* format, wchar_t* buffer, int chars)
{
    CopyText({}, buffer, chars); // what the caller is left with should the title not fit in memory
    CatchAll([=] {
        OvraTagInfo& record = OwnRecord().info;
        record.formattedTitle = EvaluateUserFormat(TextOf(format), record);
        CopyText(record.formattedTitle, buffer, chars);
    });
}
