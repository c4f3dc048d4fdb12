#include "OvraTags/OvraTags.h"

#include "Base/ExportGuard.h"
#include "OvraTags/TagReader.h"
#include "OvraTags/TagWriter.h"
#include "OvraTags/TitleFormat.h"

#include <algorithm>

using namespace ovra;

namespace {

OvraTagInfo g_tagInfo;
bool g_tagInfoValid = false;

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

bool GetText(const std::wstring& field, wchar_t* buffer, int chars)
{
    if (g_tagInfoValid)
        CopyText(field, buffer, chars);
    return g_tagInfoValid;
}

} // namespace

// A hostile file can make TagLib ask for more memory than there is, and every text copied in or out may fail to fit:
// so each call that allocates runs guarded. The getters copy into the caller's buffer and cannot throw.

void OvraTagsResetInformation()
{
    g_tagInfo.Reset();
    g_tagInfoValid = false;
}

bool OvraTagsReadTagInformation(const wchar_t* path)
{
    OvraTagsResetInformation();
    g_tagInfoValid = CatchAll(false, [path] {
        std::optional<OvraTagInfo> record = ReadTags(TextOf(path));
        if (record)
            g_tagInfo = std::move(*record);
        return record.has_value();
    });
    return g_tagInfoValid;
}

bool OvraTagsWriteTagInformation(const wchar_t* path)
{
    return CatchAll(false, [path] { return WriteTagLibTags(TextOf(path), g_tagInfo); });
}

bool OvraTagsRemoveTags(const wchar_t* path)
{
    return CatchAll(false, [path] { return WriteTagLibTags(TextOf(path), {}); });
}

bool OvraTagsGetTitle(wchar_t* buffer, int chars)
{
    return GetText(g_tagInfo.title, buffer, chars);
}

bool OvraTagsGetArtist(wchar_t* buffer, int chars)
{
    return GetText(g_tagInfo.artist, buffer, chars);
}

bool OvraTagsGetAlbum(wchar_t* buffer, int chars)
{
    return GetText(g_tagInfo.album, buffer, chars);
}

bool OvraTagsGetGenre(wchar_t* buffer, int chars)
{
    return GetText(g_tagInfo.genre, buffer, chars);
}

bool OvraTagsGetComment(wchar_t* buffer, int chars)
{
    return GetText(g_tagInfo.comment, buffer, chars);
}

bool OvraTagsGetLyrics(wchar_t* buffer, int chars)
{
    return GetText(g_tagInfo.lyrics, buffer, chars);
}

int OvraTagsGetYear()
{
    return g_tagInfoValid ? g_tagInfo.year : 0;
}

int OvraTagsGetTrack()
{
    return g_tagInfoValid ? g_tagInfo.track : 0;
}

int OvraTagsGetAlbumArt(void* buffer, int size)
{
    const int artSize = g_tagInfoValid ? static_cast<int>(g_tagInfo.albumArt.size()) : 0;
    if (size == 0 || artSize == 0)
        return artSize;
    if (!buffer || size < artSize)
        return -1;
    std::ranges::copy(g_tagInfo.albumArt, static_cast<std::uint8_t*>(buffer));
    return artSize;
}

void OvraTagsSetTitle(const wchar_t* text)
{
    CatchAll([text] { g_tagInfo.title = TextOf(text); });
}

void OvraTagsSetArtist(const wchar_t* text)
{
    CatchAll([text] { g_tagInfo.artist = TextOf(text); });
}

void OvraTagsSetAlbum(const wchar_t* text)
{
    CatchAll([text] { g_tagInfo.album = TextOf(text); });
}

void OvraTagsSetGenre(const wchar_t* text)
{
    CatchAll([text] { g_tagInfo.genre = TextOf(text); });
}

void OvraTagsSetComment(const wchar_t* text)
{
    CatchAll([text] { g_tagInfo.comment = TextOf(text); });
}

void OvraTagsSetYear(int year)
{
    g_tagInfo.year = year;
}

void OvraTagsSetTrack(int track)
{
    g_tagInfo.track = track;
}

void OvraTagsCreateUserFormattedString(const wchar_t* format, wchar_t* buffer, int chars)
{
    CopyText({}, buffer, chars); // what the caller is left with should the title not fit in memory
    CatchAll([=] {
        g_tagInfo.formattedTitle = EvaluateUserFormat(TextOf(format), g_tagInfo);
        CopyText(g_tagInfo.formattedTitle, buffer, chars);
    });
}
