#include "Player/FileReaders.h"

#include "Player/SystemLock.h"

#include <array>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace ovra {
namespace {

struct Reader
{
    SystemCondition handed;     // work has been handed to it
    std::function<void()> work; // handed and not yet taken
    bool busy = false;
};

// Shared by the readers, which never let it go, and so never destroyed.
struct Readers
{
    SystemLock lock;
    SystemCondition freed; // a reader has finished its work
    std::array<Reader, kMaxReaders> readers;
    std::size_t made = 0; // the first of the array, whose threads run
};

void Serve(const std::shared_ptr<Readers> all, Reader& reader)
{
    std::unique_lock lock{all->lock};
    for (;;)
    {
        reader.handed.Wait(lock, [&] { return static_cast<bool>(reader.work); });
        std::function<void()> work = std::exchange(reader.work, nullptr);
        lock.unlock();
        work();
        work = nullptr; // what it made is freed before the reader counts as free
        lock.lock();
        reader.busy = false;
        all->freed.NotifyAll();
    }
}

Reader* FindFree(Readers& all)
{
    for (std::size_t i = 0; i < all.made; ++i)
    {
        if (!all.readers[i].busy)
            return &all.readers[i];
    }
    return all.made < kMaxReaders ? &all.readers[all.made] : nullptr;
}

} // namespace

bool RunOnReader(std::function<void()> work, std::chrono::steady_clock::time_point deadline)
{
    static const auto theReaders = std::make_shared<Readers>();
    const std::shared_ptr<Readers> all = theReaders;

    std::unique_lock lock{all->lock};
    Reader* reader = nullptr;
    if (!all->freed.WaitUntil(lock, deadline, [&] { return (reader = FindFree(*all)) != nullptr; }))
        return false;

    if (const auto index = static_cast<std::size_t>(reader - all->readers.data()); index == all->made)
    {
        try
        {
            std::thread{Serve, all, std::ref(*reader)}.detach();
        }
        catch (const std::system_error&)
        {
            return false;
        }
        ++all->made;
    }
    reader->busy = true;
    reader->work = std::move(work);
    reader->handed.NotifyOne();
    return true;
}

} // namespace ovra
