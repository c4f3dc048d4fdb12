// The main program's only way into the tag library. Every function may be called from any thread: one lock serialises
// the library's call sequences, and a file that is asked about again is answered from memory.
#pragma once

#include "OvraTags/OvraTagInfo.h"

#include <string>

namespace ovra {

// Fills the record from a file's tags and makes its formatted title; its path is not touched. A file without tags
// gives false and leaves the record as it was.
bool LoadTrackInfo(const std::wstring& path, OvraTagInfo& record, const std::wstring& format);

// Makes the record's formatted title, of at most 259 characters, from its own fields.
void FormatTrackTitle(OvraTagInfo& record, const std::wstring& format);

// Writes the seven standard fields to `path`, or to the record's own path when `path` is null.
bool SaveTagInfo(const wchar_t* path, const OvraTagInfo& record);

// Empties a file's seven standard fields.
bool RemoveTagInfo(const std::wstring& path);

// Makes the next request for this file read it again.
void ForgetTagInfo(const std::wstring& path);

} // namespace ovra
