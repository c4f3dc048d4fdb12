#include "Player/FileReaders.h"

#include "Base/Text.h"
#include "Player/SystemCondition.h"

#include <algorithm>
#include <array>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace ovra {
namespace {

using Clock = std::chrono::steady_clock;

// A reader with nothing to do for this long ends, so that a player at rest keeps no threads for files; while files are
// asked about, the readers stay, since under Wine a new thread costs as much as several readings.
constexpr std::chrono::seconds kIdleTime{5};

struct Reader
{
    SystemCondition handed;     // work has been handed to it
    std::function<void()> work; // handed and not yet taken
    bool running = false;       // its thread exists
    bool busy = false;
    std::wstring volume;        // of the file that it reads
    Clock::time_point deadline; // until which the caller waits for it; a reading past it is stuck
};

// Shared by the readers, which never let it go, and so never destroyed.
struct Readers
{
    RecursiveMutex lock;   // a critical section, which the conditions wait on
    SystemCondition freed; // a reader has finished its work
    std::array<Reader, kMaxReaders> readers;
};

void Serve(const std::shared_ptr<Readers> all, Reader& reader)
{
    std::unique_lock lock{all->lock};
    for (;;)
    {
        if (!reader.handed.WaitUntil(lock, Clock::now() + kIdleTime, [&] { return static_cast<bool>(reader.work); }))
        {
            reader.running = false;
            return;
        }
        std::function<void()> work = std::exchange(reader.work, nullptr);
        lock.unlock();
        work();
        work = nullptr; // what it made is freed before the reader counts as free
        lock.lock();
        reader.busy = false;
        all->freed.NotifyAll();
    }
}

// What the readers are doing, as far as a reading of one volume is concerned.
struct Survey
{
    Reader* free = nullptr; // or one whose thread may be made
    std::size_t ofVolume = 0;
    std::size_t stuckOfVolume = 0;
    bool allStuck = true;
    Clock::time_point nextStuck = Clock::time_point::max(); // when the next busy reader will count as stuck
};

Survey Look(Readers& all, std::wstring_view volume, Clock::time_point now)
{
    Survey survey;
    Reader* unmade = nullptr;
    for (Reader& reader : all.readers)
    {
        if (!reader.running)
        {
            unmade = unmade ? unmade : &reader;
            continue;
        }
        if (!reader.busy)
        {
            survey.free = survey.free ? survey.free : &reader;
            survey.allStuck = false;
            continue;
        }
        const bool stuck = now >= reader.deadline;
        const bool ofVolume = EqualsNoCase(reader.volume, volume);
        survey.ofVolume += ofVolume;
        survey.stuckOfVolume += ofVolume && stuck;
        survey.allStuck = survey.allStuck && stuck;
        if (!stuck)
            survey.nextStuck = std::min(survey.nextStuck, reader.deadline);
    }
    if (!survey.free && unmade)
    {
        survey.free = unmade;
        survey.allStuck = false;
    }
    return survey;
}

} // namespace

bool RunOnReader(std::function<void()> work, std::wstring_view path, Clock::time_point deadline)
{
    static const auto theReaders = std::make_shared<Readers>();
    const std::shared_ptr<Readers> all = theReaders;
    const std::wstring_view volume = VolumeOf(path);

    std::unique_lock lock{all->lock};
    Reader* reader = nullptr;
    for (;;)
    {
        const Clock::time_point now = Clock::now();
        const Survey survey = Look(*all, volume, now);
        // Neither a volume whose every reader is stuck nor readers that all wait for good are waited for.
        if (survey.stuckOfVolume >= kMaxReadersOfAVolume || survey.allStuck)
            return false;
        if (survey.free && survey.ofVolume < kMaxReadersOfAVolume)
        {
            reader = survey.free;
            break;
        }
        if (now >= deadline)
            return false;
        all->freed.WaitUntil(lock, std::min(deadline, survey.nextStuck));
    }

    if (!reader->running)
    {
        try
        {
            std::thread{Serve, all, std::ref(*reader)}.detach();
        }
        catch (const std::system_error&)
        {
            return false;
        }
        reader->running = true;
    }
    reader->busy = true;
    reader->volume = volume;
    reader->deadline = deadline;
    reader->work = std::move(work);
    reader->handed.NotifyOne();
    return true;
}

} // namespace ovra
