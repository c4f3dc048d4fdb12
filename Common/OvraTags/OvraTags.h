// The exports of OvraTags.dll. The library keeps one tag record for each thread that calls it, and takes no lock: a
// sequence of calls on one thread sees only what it did itself, and waits for no other thread's. Texts are
// NUL-terminated UTF-16; `chars` counts characters, the terminator included.
#pragma once

#ifdef OvraTags_EXPORTS
#define OVRA_TAGS_API extern "C" __declspec(dllexport)
#else
#define OVRA_TAGS_API extern "C" __declspec(dllimport)
#endif

// Empties the record and makes it not valid.
OVRA_TAGS_API void __cdecl OvraTagsResetInformation();

// Replaces the record by a file's tags; the record is valid when this succeeds. Module names and the tags of formats
// that only the audio library knows are read through that library, which the program must have set up. After a
// failure, GetLastError tells a file that was read and has no tags, ERROR_SUCCESS, from one that could not be read.
OVRA_TAGS_API bool __cdecl OvraTagsReadTagInformation(const wchar_t* path);

// Stores the record's title, artist, album, genre, comment, year and track in a file, or empties those seven fields.
// Everything else in the file stays, and after a failure the file is as it was.
OVRA_TAGS_API bool __cdecl OvraTagsWriteTagInformation(const wchar_t* path);
OVRA_TAGS_API bool __cdecl OvraTagsRemoveTags(const wchar_t* path);

// The getters answer false or 0 while the record is not valid. A text is cut to fit, and the rest of the buffer zeroed.
OVRA_TAGS_API bool __cdecl OvraTagsGetTitle(wchar_t* buffer, int chars);
OVRA_TAGS_API bool __cdecl OvraTagsGetArtist(wchar_t* buffer, int chars);
OVRA_TAGS_API bool __cdecl OvraTagsGetAlbum(wchar_t* buffer, int chars);
OVRA_TAGS_API bool __cdecl OvraTagsGetGenre(wchar_t* buffer, int chars);
OVRA_TAGS_API bool __cdecl OvraTagsGetComment(wchar_t* buffer, int chars);
OVRA_TAGS_API bool __cdecl OvraTagsGetLyrics(wchar_t* buffer, int chars);
OVRA_TAGS_API int __cdecl OvraTagsGetYear();
OVRA_TAGS_API int __cdecl OvraTagsGetTrack();

// Copies the encoded picture and answers its size in bytes. A size of 0 only asks; a buffer too small gives -1.
OVRA_TAGS_API int __cdecl OvraTagsGetAlbumArt(void* buffer, int size);

// The setters change a field, never whether the record is valid.
OVRA_TAGS_API void __cdecl OvraTagsSetTitle(const wchar_t* text);
OVRA_TAGS_API void __cdecl OvraTagsSetArtist(const wchar_t* text);
OVRA_TAGS_API void __cdecl OvraTagsSetAlbum(const wchar_t* text);
OVRA_TAGS_API void __cdecl OvraTagsSetGenre(const wchar_t* text);
OVRA_TAGS_API void __cdecl OvraTagsSetComment(const wchar_t* text);
OVRA_TAGS_API void __cdecl OvraTagsSetYear(int year);
OVRA_TAGS_API void __cdecl OvraTagsSetTrack(int track);

// Evaluates a title format (docs/title-format.md) against the record, valid or not.
OVRA_TAGS_API void __cdecl OvraTagsCreateUserFormattedString(const wchar_t* format, wchar_t* buffer, int chars);
