/*
 * Takes a job's skin names through its getPreview callback on a separate thread, in up to three
 * passes, and collects the cells under a lock until TakeFinished empties the collection.
 */
#include "SkinFiles/Previews/PreviewWorker.h"

#include <utility>

namespace ovra {

PreviewWorker::PreviewWorker(Job job) : m_job(std::move(job)), m_thread([this](std::stop_token stop) { Run(stop); }) {}

std::vector<PreviewWorker::Finished> PreviewWorker::TakeFinished()
{
    const std::scoped_lock lock{m_lock};
    return std::exchange(m_finished, {});
}

void PreviewWorker::Run(const std::stop_token& stop)
{
    const std::size_t count = m_job.skinNames.size();
    std::vector<bool> done(count);
    // An item is done once it has a picture or rendering has been tried, so a failed rendering is
    // not repeated. One that is merely not cached stays open for a later pass.
    const auto pass = [&](std::size_t first, std::size_t end, PreviewSource source) {
        for (std::size_t index = first; index < std::min(end, count) && !stop.stop_requested(); ++index)
            done[index] = done[index] || ProcessItem(index, source) || source == PreviewSource::CacheOrRender;
    };

    if (m_job.firstVisible > 0)
        pass(m_job.firstVisible, m_job.firstVisible + m_job.visibleCount, PreviewSource::CacheOrRender);
    pass(0, count, PreviewSource::CacheOnly);
    pass(0, count, PreviewSource::CacheOrRender);
}

bool PreviewWorker::ProcessItem(std::size_t index, PreviewSource source)
{
    std::optional<PreviewCell> cell = m_job.getPreview(m_job.skinNames[index], source);
    if (!cell)
        return false;
    {
        // The lock ends with this block, before the callback, so that onFinishedOne may itself
        // lead to TakeFinished without a deadlock.
        const std::scoped_lock lock{m_lock};
        m_finished.push_back({index, std::move(*cell)});
    }
    m_job.onFinishedOne();
    return true;
}

} // namespace ovra
