/*
 * Answers whether a path is a folder with a plain yes or no, after showing the path to a watcher
 * that is copied under the mutex and called outside it.
 */
#include "Songbook/Files/Folders.h"

#include "Base/File.h"

#include <mutex>

namespace ovra {
namespace {

std::mutex g_watchLock;
std::function<void(const std::wstring&)> g_watch;

} // namespace

bool IsFolderOnDisk(const std::wstring& path)
{
    std::function<void(const std::wstring&)> watch;
    {
        const std::lock_guard lock{g_watchLock};
        watch = g_watch;
    }
    if (watch)
        watch(path);
    return FolderExists(path);
}

void WatchFolderChecks(std::function<void(const std::wstring& path)> watch)
{
    const std::lock_guard lock{g_watchLock};
    g_watch = std::move(watch);
}

} // namespace ovra
