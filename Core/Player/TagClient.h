// The main program's only way into the tag library. Every function may be called from any thread, as the library keeps
// a record for each. A file that is asked about again is answered from memory, and a file's reading is waited for two
// seconds at most, a quarter of a second on the interface thread (Player/FileReaders.h), so that one on a share that
// has stopped answering holds up neither its caller nor other files. A file's tags and its length are kept together,
// and a file is read by one reader at a time: while its reading is under way, a question about either is answered at
// once, so that a file that stalls holds up its caller once for both.
//
// Where a function takes `pending`, it is set to whether the file's reading is still under way, or could not read the
// file, as a share that answers with a network error does: the answer is then only what was known of the file before
// (often nothing), the file's own comes later, and the file is to be asked about again. Only a file that is not
// there, on a volume that is, has no tags and no length for good.
#pragma once

#include "Base/Handles.h"
#include "OvraTags/OvraTagInfo.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace ovra {

// Fills the record from a file's tags and makes its formatted title; its path is not touched. A file without tags, or
// one that has not answered in time and whose tags were not known before, gives false and leaves the record as it was.
bool LoadTrackInfo(const std::wstring& path, OvraTagInfo& record, const std::wstring& format, bool* pending = nullptr);

// The length of a file, in milliseconds; 0 for one that has none, or that cannot be played.
unsigned LoadTrackLength(const std::wstring& path, bool* pending = nullptr);

// Makes the record's formatted title, of at most 259 characters, from its own fields.
void FormatTrackTitle(OvraTagInfo& record, const std::wstring& format);

// Writes the seven standard fields to `path`, or to the record's own path when `path` is null. Writing and emptying
// are a user's doing, and wait for the file on the caller's thread; TagChange does them on a reader.
bool SaveTagInfo(const wchar_t* path, const OvraTagInfo& record);

// Empties a file's seven standard fields.
bool RemoveTagInfo(const std::wstring& path);

// Makes the next request for this file read it again, tags and length.
void ForgetTagInfo(const std::wstring& path);

// The same, but a reading of the file that is under way stands, and the next request joins it: for a file that is
// loaded, whose reading the interface may have begun a moment before and should not wait for twice.
void ForgetKnownTagInfo(const std::wstring& path);

// The length that a reading of the file has found, however long ago, or nothing; the disk is not asked.
std::optional<unsigned> KnownTrackLength(const std::wstring& path);

// How many readings of tags or lengths of files of the path's volume have read their file so far, to tell a volume that
// answers again; it may wrap around. Nothing is read for this.
unsigned CountAnswersOfVolume(std::wstring_view path);

// Whether the last reading of the file could not read it, so that what is pending is not under way but to be tried
// again. Nothing is read for this.
bool HasTagReadingFailed(const std::wstring& path);

// A write or an emptying of a file's tags that runs on a reader, so that a file that does not answer holds up its
// caller only as long as the caller waits. What has not answered is not done yet, neither done nor failed.
class TagChange
{
public:
    enum class State
    {
        Running,
        Done,
        Failed,
    };

    // Writes the seven standard fields of `record` to `path`, or empties them when there is no record.
    static std::shared_ptr<TagChange> Start(const std::wstring& path, std::optional<OvraTagInfo> record);

    // Runs `write`, which changes `path` and tells whether it did, once the file has answered a first look. It owns
    // what it uses, as it may end after every other object of the program.
    static std::shared_ptr<TagChange> Start(const std::wstring& path, std::function<bool(const std::wstring&)> write);

    // Waits for the change until the deadline at most.
    State WaitUntil(std::chrono::steady_clock::time_point deadline) const;

    // For the program's end: a change whose file has not answered yet never begins, so that it is not cut off half
    // way. False when the file has answered and its writing is under way, which is then best waited for.
    bool Abandon();

private:
    // Whether the writing may begin, once the file has answered.
    bool Begin();

    UniqueHandle m_ended{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<State> m_state = State::Running;

    std::mutex m_mutex; // over the two below
    bool m_begun = false;
    bool m_abandoned = false;
};

} // namespace ovra
