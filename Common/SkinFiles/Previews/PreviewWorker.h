// The thread that finds the pictures for one filling of a list of skins. It shares nothing with the list but finished
// pictures, and never waits for the list's thread, so it can be stopped at any time.
#pragma once

#include "SkinFiles/Previews/PreviewCell.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace ovra {

enum class PreviewSource
{
    CacheOnly,
    CacheOrRender
};

class PreviewWorker
{
public:
    struct Job
    {
        std::vector<std::wstring> skinNames;

        // The items that a scrolled list shows. They come first, then what is cached, then the rest.
        std::size_t firstVisible = 0;
        std::size_t visibleCount = 0;

        // Both are called on the worker's thread.
        std::function<std::optional<PreviewCell>(const std::wstring&, PreviewSource)> getPreview;
        std::function<void()> onFinishedOne;
    };

    struct Finished
    {
        std::size_t index;
        PreviewCell cell;
    };

    // Starts at once. Destruction waits for the picture that is being made, and for no other.
    explicit PreviewWorker(Job job);

    std::vector<Finished> TakeFinished();

private:
    void Run(const std::stop_token& stop);
    bool ProcessItem(std::size_t index, PreviewSource source);

    const Job m_job;

    std::mutex m_lock;
    std::vector<Finished> m_finished;

    std::jthread m_thread; // last, so that it ends first
};

} // namespace ovra
