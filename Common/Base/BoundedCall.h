// A call that may never come back, such as a read of a file on a share that has stopped answering. It runs on another
// thread, and its caller waits for it only until a deadline. A call still running then is left to finish by itself:
// its thread keeps the module that holds this code loaded until it ends, and frees what the call made. So what the
// function uses, it owns (by value or by a shared pointer).
#pragma once

#include "Base/ModuleThread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>

namespace ovra {

namespace bounded {

// So many calls that have not come back are all that a stalled share may hold; later ones answer nothing at once.
inline constexpr int kMaxRunning = 8;

// A thread that has served a call waits this long for the next, since starting one costs more than most calls.
inline constexpr std::chrono::milliseconds kIdleTime{500};

struct Job
{
    virtual ~Job() = default;
    virtual void Run() = 0;
};

// The threads of this module that serve calls. It is never freed, since one of them may be the last to use it.
struct Pool
{
    std::mutex mutex;
    std::condition_variable work;
    std::deque<std::shared_ptr<Job>> jobs;
    int calls = 0; // waiting or running
    int idle = 0;  // threads waiting for a job
};

inline Pool& GetPool()
{
    static Pool* const pool = new Pool;
    return *pool;
}

inline void ServeJobs()
{
    Pool& pool = GetPool();
    std::unique_lock lock{pool.mutex};
    for (;;)
    {
        ++pool.idle;
        const bool given = pool.work.wait_for(lock, kIdleTime, [&] { return !pool.jobs.empty(); });
        --pool.idle;
        if (!given)
            return;
        std::shared_ptr<Job> job = std::move(pool.jobs.front());
        pool.jobs.pop_front();
        lock.unlock();
        job->Run();
        job.reset(); // what the call made goes before the thread does
        lock.lock();
        --pool.calls;
    }
}

// False when too many calls have not come back, or when no thread could be started for it.
inline bool Submit(std::shared_ptr<Job> job)
{
    Pool& pool = GetPool();
    const std::lock_guard lock{pool.mutex};
    if (pool.calls >= kMaxRunning)
        return false;
    if (static_cast<std::size_t>(pool.idle) <= pool.jobs.size())
    {
        if (!StartModuleThread(ServeJobs))
            return false;
    }
    pool.jobs.push_back(std::move(job));
    ++pool.calls;
    pool.work.notify_one();
    return true;
}

template <class Result>
struct Answer
{
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<Result> result;
};

template <class Result, class Function>
struct Task : Job, Answer<Result>
{
    explicit Task(Function call) : function(std::move(call)) {}

    void Run() override
    {
        Result value = function();
        {
            const std::lock_guard lock{this->mutex};
            this->result = std::move(value);
        }
        this->answered.notify_all();
    }

    Function function;
};

} // namespace bounded

template <class Result>
class BoundedCall
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kMaxRunning = bounded::kMaxRunning;
    static constexpr std::chrono::milliseconds kStopPoll{20};

    // Starts the call, unless so many have not come back that some must be stuck.
    template <class Function>
    explicit BoundedCall(Function function)
    {
        auto task = std::make_shared<bounded::Task<Result, Function>>(std::move(function));
        if (bounded::Submit(task))
            m_answer = std::move(task);
    }

    // Its answer, or nothing when the deadline or the stop came first, or when the call could not start.
    std::optional<Result> Wait(Clock::time_point deadline, const std::stop_token& stop = {})
    {
        if (!m_answer)
            return std::nullopt;
        // The stop is looked at now and then: a wait that a stop token ends can hang for good with this library.
        std::unique_lock lock{m_answer->mutex};
        while (!m_answer->result)
        {
            const Clock::time_point now = Clock::now();
            if (now >= deadline || stop.stop_requested())
                return std::nullopt;
            m_answer->answered.wait_until(lock, std::min(deadline, now + kStopPoll));
        }
        return std::move(m_answer->result);
    }

private:
    std::shared_ptr<bounded::Answer<Result>> m_answer; // shared with the thread, which may outlive this
};

// Runs the function and waits for its answer until the deadline, or until a stop is requested.
template <class Function>
auto CallBounded(Function function, std::chrono::steady_clock::time_point deadline, const std::stop_token& stop = {})
{
    return BoundedCall<std::invoke_result_t<Function&>>{std::move(function)}.Wait(deadline, stop);
}

} // namespace ovra
