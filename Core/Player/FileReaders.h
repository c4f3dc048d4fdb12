// The few threads on which the player reads files that may never answer. A file on a share that has stopped answering
// holds the thread that reads it inside the system for good, and nothing can cancel that: so whoever hands a reading
// over waits for it only until a deadline, and the reader goes on by itself, to end the work whenever the file answers.
//
// There are never more than kMaxReaders, however many files stall. They are made as they are needed and kept while
// files are asked about, since under Wine a new thread costs about 1.7 ms, several times the reading of a file's tags;
// one that has had nothing to do for a few seconds ends. They touch nothing but what their work owns, so they may
// outlive every other object of the program.
//
// A share that stops answering usually stops for all of its files. So no volume takes more than kMaxReadersOfAVolume
// readers at once, and once that many readings of a volume have outlasted their callers' patience, no further reading
// of it is begun until one ends: those are answered at once, and the other volumes keep their readers. A single file
// that hangs leaves the rest of its drive readers to spare.
#pragma once

#include "Base/Path.h" // VolumeOf, by which the readers are shared out

#include <chrono>
#include <cstddef>
#include <functional>
#include <string_view>

namespace ovra {

// How long a caller waits for the reading of one file, from the moment that it was asked for.
inline constexpr std::chrono::milliseconds kReadPatience{2000};

inline constexpr std::size_t kMaxReaders = 8;
inline constexpr std::size_t kMaxReadersOfAVolume = 3;

// Hands `work`, which reads `path`, to a free reader, waiting for one until the deadline, which is also how long its
// caller waits for the work itself; whether it did. The work owns whatever it uses, and throws nothing.
bool RunOnReader(std::function<void()> work, std::wstring_view path, std::chrono::steady_clock::time_point deadline);

} // namespace ovra
