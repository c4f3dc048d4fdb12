// The few threads on which the player reads files that may never answer. A file on a share that has stopped answering
// holds the thread that reads it inside the system for good, and nothing can cancel that: so whoever hands a reading
// over waits for it only until a deadline, and the reader goes on by itself, to end the work whenever the file answers.
//
// There are never more than kMaxReaders threads, however many files stall. They are made as they are needed and kept
// while files are asked about, since under Wine a new thread costs about 1.7 ms, several times the reading of a file's
// tags; one that has had nothing to do for a few seconds ends. They touch nothing but what their work owns, so they may
// outlive every other object of the program.
//
// They are shared out by volume (Base/VolumeShares.h): a volume that does not answer holds one reader until it does,
// one whose readings still answer keeps readers beside its slow ones, a folder whose files hang holds a few and leaves
// the other folders of its volume theirs, and the last readers are kept for the questions of the interface thread,
// about what the user looks at or plays, which also go ahead of their volume's backlog. A reading that may not begin
// yet waits in a queue for a reader, of its volume and its folder.
#pragma once

#include "Base/Path.h" // VolumeOf, by which the readers are shared out

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace ovra {

// How long a worker waits for the reading of one file, from the moment that it was asked for, and how long the
// interface thread waits. A file that has not answered by then is not known yet.
inline constexpr std::chrono::milliseconds kReadPatience{2000};
inline constexpr std::chrono::milliseconds kInterfacePatience{250};

inline constexpr std::size_t kMaxReadersOfAVolume = 3;
inline constexpr std::size_t kMaxStuckReadersOfAFolder = kMaxReadersOfAVolume;     // of a folder of a volume there
inline constexpr std::size_t kMaxStuckReadersOfAVolume = 2 * kMaxReadersOfAVolume; // of all its folders together
inline constexpr std::size_t kMaxHeldReaders = 12; // what the readings of workers may take
inline constexpr std::size_t kMaxReaders = kMaxHeldReaders + 4;

// What became of a reading handed over.
enum class Handed
{
    Begun,   // a reader works on it
    Queued,  // it waits for a reader that is working, and so is expected soon
    Stalled, // its volume is late, or every reader is taken by slow readings: not worth waiting for
    Dropped, // no reader could be made, and the work will not run
};

// The thread that asks on behalf of the user, whose readings are urgent and waited for kInterfacePatience at most: the
// thread that calls this, the one that makes the player.
void SetInterfaceThread();
bool IsInterfaceThread();

// How long the calling thread waits for a file: within a OnePatience, what is left of it.
std::chrono::milliseconds ReadPatienceOfThisThread();

// While it lives, the calling thread's waits for files share one patience, so that the questions of one action about
// one file (its tags, then its length) hold the thread no longer than one of them may.
class OnePatience
{
public:
    OnePatience();
    ~OnePatience();
    OnePatience(const OnePatience&) = delete;
    OnePatience& operator=(const OnePatience&) = delete;

private:
    std::optional<std::chrono::steady_clock::time_point> m_outer;
};

// Hands `work`, which reads `path`, to a free reader, or queues it for the next reader that its volume may take. The
// work owns whatever it uses, and throws nothing. Nothing here waits for a reader.
Handed RunOnReader(std::function<void()> work, std::wstring_view path);

// Whether the volume of the path has readings that hang, or its folder readings that are stuck (Base/VolumeShares.h):
// a reading of it that has been out for VolumeShares::kLateAfter is not worth waiting for any longer.
bool IsVolumeLate(std::wstring_view path);

// The readings of the path that wait for a reader become urgent, as the user has come to look at the file: they go
// ahead of their volume's backlog, and may take the readers kept for the interface thread.
void RaiseQueuedReading(std::wstring_view path);

// Hands the readings that wait to the readers that may take them now, as time has passed. It is for those who ask
// about a file whose reading waits, and does the work at most every few hundredths of a second.
void HandQueuedReadings();

} // namespace ovra
