// The few threads on which the player reads files that may never answer. A file on a share that has stopped answering
// holds the thread that reads it inside the system for good, and nothing can cancel that: so whoever hands a reading
// over waits for it only until a deadline, and the reader goes on by itself, to end the work whenever the file answers.
//
// There are never more than kMaxReaders threads, however many files stall. They are made as they are needed and kept
// while files are asked about, since under Wine a new thread costs about 1.7 ms, several times the reading of a file's
// tags; one that has had nothing to do for a few seconds ends. They touch nothing but what their work owns, so they may
// outlive every other object of the program.
//
// A share that stops answering usually stops for all of its files. So no volume holds more than kMaxReadersOfAVolume
// readers at once, stuck or not: a volume whose every reader is stuck takes no further one until one of them ends, and
// the readings of it that are handed over meanwhile wait in a queue for that. A single file that hangs leaves its drive
// the other readers, and the files of every other volume are read at once: with as many as kMaxStuckVolumes volumes
// dead, kMaxReaders - kMaxStuckVolumes * kMaxReadersOfAVolume readers are left for the files that answer.
#pragma once

#include "Base/Path.h" // VolumeOf, by which the readers are shared out

#include <chrono>
#include <cstddef>
#include <functional>
#include <string_view>

namespace ovra {

// How long a caller waits for the reading of one file, from the moment that it was asked for. A reader that has worked
// on one file for longer counts as stuck.
inline constexpr std::chrono::milliseconds kReadPatience{2000};

inline constexpr std::size_t kMaxReadersOfAVolume = 3;
inline constexpr std::size_t kMaxStuckVolumes = 3;
inline constexpr std::size_t kMaxReaders = kMaxStuckVolumes * kMaxReadersOfAVolume + 3;

// What became of a reading handed over.
enum class Handed
{
    Begun,   // a reader works on it
    Queued,  // it waits for a reader that is working, and so is expected soon
    Stalled, // it waits for one of the readers that are stuck: not worth waiting for
    Dropped, // no reader could be made, and the work will not run
};

// Hands `work`, which reads `path`, to a free reader, or queues it for the next reader that its volume may take. The
// work owns whatever it uses, and throws nothing. Nothing here waits for a reader.
Handed RunOnReader(std::function<void()> work, std::wstring_view path);

} // namespace ovra
