// A call that may never come back, such as a read of a file on a share that has stopped answering. It runs on another
// thread, and its caller waits for it only until a deadline. A call still running then is left to finish by itself:
// its thread keeps the module that holds this code loaded until it ends, and frees what the call made. So what the
// function uses, it owns (by value or by a shared pointer).
//
// A question about a path is shared out by the path's volume, as the player's readers are (Base/VolumeShares.h): a
// share that stops answering stops for all of its files, and holds one call until it answers, so the other volumes
// keep theirs; a volume that is there keeps a call beside those of its paths that answer late, a folder whose paths
// hang holds kMaxStuckOfAFolder and leaves the volume's other folders theirs, up to kMaxStuckOfAVolume stuck in all,
// and the volumes with calls out late, with those that have never
// answered, take no more than kMaxRunning - kMaxRunningOfAVolume together. A question that comes while a call of its
// volume asks the volume whether it is there waits for that answer, a few of them at most; a question about a path
// that is late is turned away, or tries one more path of its folder; and a call that has been out for
// VolumeShares::kLateAfter is waited for only as long as its path is not late, so that a worker going through the
// paths of a dead share waits for none of them for long. And it is asked once: the same question about the same path,
// asked while it is out, waits for the answer of the one that is out rather than holding one more call. A question
// counts as out for as long as it has been asked, not as it has been joined: one that has been out longer than a caller
// is prepared to wait answers that caller nothing at once.
#pragma once

#include "Base/ModuleThread.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "Base/VolumeShares.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <type_traits>
#include <utility>

namespace ovra {

namespace bounded {

// So many fresh calls of one volume at once, and so many calls in all that have not come back. Later ones answer
// nothing at once.
inline constexpr int kMaxRunningOfAVolume = 3;
inline constexpr int kMaxStuckOfAFolder = kMaxRunningOfAVolume;     // of a folder of a volume that is there
inline constexpr int kMaxStuckOfAVolume = 2 * kMaxRunningOfAVolume; // of all its folders together
inline constexpr int kMaxRunning = 16;

// A thread that has served a call waits this long for the next, since starting one costs more than most calls.
inline constexpr std::chrono::milliseconds kIdleTime{500};

struct Job
{
    virtual ~Job() = default;
    virtual void Run() = 0;

    std::wstring path;       // that it asks about; empty for none
    std::uint64_t share = 0; // in the volumes' shares
};

// The threads of this module that serve calls. It is never freed, since one of them may be the last to use it.
struct Pool
{
    std::mutex mutex;
    std::condition_variable work;
    std::deque<std::shared_ptr<Job>> jobs;
    std::deque<std::shared_ptr<Job>> waiting; // for their volume to answer the call that is asking it
    int idle = 0;                             // threads waiting for a job
    VolumeShares shares{
        {.threads = kMaxRunning, .held = kMaxRunning, .ofAVolume = kMaxRunningOfAVolume, .stuck = kMaxStuckOfAVolume}};
};

inline Pool& GetPool()
{
    static Pool* const pool = new Pool;
    return *pool;
}

inline void ServeJobs();

// Starts a thread for the job unless one waits; false when none could be started. The mutex is held.
inline bool Start(Pool& pool, std::shared_ptr<Job> job, std::chrono::steady_clock::time_point now)
{
    if (static_cast<std::size_t>(pool.idle) <= pool.jobs.size())
    {
        if (!StartModuleThread(ServeJobs))
            return false;
    }
    job->share = pool.shares.Begin(job->path, now);
    pool.jobs.push_back(std::move(job));
    pool.work.notify_one();
    return true;
}

// Starts the calls that waited for their volume, as far as they may begin now. The mutex is held.
inline void StartWaiting(Pool& pool)
{
    const auto now = std::chrono::steady_clock::now();
    for (auto next = pool.waiting.begin(); next != pool.waiting.end();)
    {
        if (!pool.shares.MayBegin((*next)->path, false, now))
        {
            ++next;
            continue;
        }
        if (!Start(pool, *next, now))
            return;
        next = pool.waiting.erase(next);
    }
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
        const std::uint64_t share = job->share;
        lock.unlock();
        pool.shares.AskVolumeOf(share, job->path, pool.mutex, [&] { StartWaiting(pool); });
        job->Run();
        lock.lock();
        pool.shares.Answered(share, std::chrono::steady_clock::now());
        lock.unlock();
        job.reset(); // what the call made goes before the thread does
        lock.lock();
        pool.shares.End(share, std::chrono::steady_clock::now());
        StartWaiting(pool);
    }
}

// False when too many calls, in all or of the job's volume, have not come back, or when no thread could be started.

inline bool Submit(std::shared_ptr<Job> job)
{
    Pool& pool = GetPool();
    const std::lock_guard lock{pool.mutex};
    const auto now = std::chrono::steady_clock::now();
    if (pool.shares.MayBegin(job->path, false, now))
        return Start(pool, std::move(job), now);
    // A call of the volume is asking it whether it is there, which takes microseconds on one that is: this one
    // begins once it has answered, and a few wait so, whatever the volume does.
    if (!pool.shares.IsAsking(job->path, now) ||
        std::ranges::count_if(pool.waiting,
                              [&](const auto& waiting) {
                                  return EqualsNoCase(VolumeOf(waiting->path), VolumeOf(job->path));
                              }) >= kMaxRunningOfAVolume ||
        pool.waiting.size() >= static_cast<std::size_t>(kMaxRunning))
        return false;
    pool.waiting.push_back(std::move(job));
    return true;
}

template <class Result>
struct Answer
{
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<Result> result;
    std::wstring question; // with its path; empty for a call that nobody joins
    std::chrono::steady_clock::time_point asked = std::chrono::steady_clock::now();
    std::wstring path; // asked about, if any
};

// Whether the path's volume has calls that hang, or its folder calls that are stuck: a call about it is not worth
// waiting for any longer.
inline bool IsLate(const std::wstring& path)
{
    if (path.empty())
        return false;
    Pool& pool = GetPool();
    const std::lock_guard lock{pool.mutex};
    return pool.shares.IsLate(path, std::chrono::steady_clock::now());
}

// The questions that are out, of one kind of answer. Never freed, since a thread left behind may be the last to use it.
template <class Result>
struct Questions
{
    std::mutex mutex;
    std::map<std::wstring, std::weak_ptr<Answer<Result>>, LessNoCase> out;

    static Questions& Get()
    {
        static Questions* const questions = new Questions;
        return *questions;
    }

    // Once it has been answered, the same question is asked anew. Only its own entry goes: a question asked again
    // after this one came back is out in its own right.
    void Answered(const std::shared_ptr<Answer<Result>>& answer)
    {
        const std::lock_guard lock{mutex};
        if (const auto found = out.find(answer->question); found != out.end() && found->second.lock() == answer)
            out.erase(found);
    }
};

template <class Result, class Function>
struct Task : Job
{
    Task(std::shared_ptr<Answer<Result>> given, Function call) : answer(std::move(given)), function(std::move(call)) {}

    void Run() override
    {
        Result value = function();
        if (!answer->question.empty())
            Questions<Result>::Get().Answered(answer);
        {
            const std::lock_guard lock{answer->mutex};
            answer->result = std::move(value);
        }
        answer->answered.notify_all();
    }

    const std::shared_ptr<Answer<Result>> answer;
    Function function;
};

} // namespace bounded

template <class Result>
class BoundedCall
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kMaxRunning = bounded::kMaxRunning;
    static constexpr int kMaxRunningOfAVolume = bounded::kMaxRunningOfAVolume;
    static constexpr int kMaxStuckOfAFolder = bounded::kMaxStuckOfAFolder;
    static constexpr int kMaxStuckOfAVolume = bounded::kMaxStuckOfAVolume;
    static constexpr std::chrono::milliseconds kStopPoll{20};

    // Starts the call, unless so many have not come back that some must be stuck.
    template <class Function>
    explicit BoundedCall(Function function)
    {
        auto answer = std::make_shared<bounded::Answer<Result>>();
        if (bounded::Submit(std::make_shared<bounded::Task<Result, Function>>(answer, std::move(function))))
            m_answer = std::move(answer);
    }

    // Asks `question` (a word that names it, such as "list") about the path: joins the same question about the same
    // path while it is out, and otherwise starts the call, unless so many calls, or calls of the path's volume, have
    // not come back that some must be stuck.
    template <class Function>
    BoundedCall(std::wstring_view question, std::wstring_view path, Function function)
        : BoundedCall(question, path, nullptr, std::move(function))
    {}

    // The same for a question whose answer is made for its asker alone, such as a listing that leaves out what the
    // asker's scan has entered already: only the questions of the same asker are joined. The function holds the
    // asker, so that no other takes its address while the question is out.
    template <class Function>
    BoundedCall(std::wstring_view question, std::wstring_view path, const void* asker, Function function)
    {
        bounded::Questions<Result>& questions = bounded::Questions<Result>::Get();
        std::wstring key = std::wstring{question} + L'\n' + std::to_wstring(reinterpret_cast<std::uintptr_t>(asker)) +
                           L'\n' + std::wstring{path};
        const std::lock_guard lock{questions.mutex};
        if (const auto found = questions.out.find(key); found != questions.out.end())
        {
            if ((m_answer = found->second.lock()))
            {
                m_joined = true;
                return;
            }
        }
        auto answer = std::make_shared<bounded::Answer<Result>>();
        answer->question = key;
        auto task = std::make_shared<bounded::Task<Result, Function>>(answer, std::move(function));
        answer->path = task->path = std::wstring{path};
        if (!bounded::Submit(std::move(task)))
            return;
        questions.out[std::move(key)] = answer;
        m_answer = std::move(answer);
    }

    // False for a call that was turned away, as too many have not come back: it is to be asked again later.
    bool IsStarted() const { return m_answer != nullptr; }

    // Its answer, or nothing when the deadline or the stop came first, or when the call could not start. The answer
    // stays, for every caller that has joined the question and for a later wait.
    std::optional<Result> Wait(Clock::time_point deadline, const std::stop_token& stop = {})
    {
        if (!m_answer)
            return std::nullopt;
        if (m_joined)
            deadline = std::min(deadline, m_answer->asked + std::max(deadline - Clock::now(), Clock::duration::zero()));
        // The stop is looked at now and then: a wait that a stop token ends can hang for good with this library.
        // So is whether the volume has become late, as this call may be what makes it so.
        std::unique_lock lock{m_answer->mutex};
        while (!m_answer->result)
        {
            const Clock::time_point now = Clock::now();
            if (now >= deadline || stop.stop_requested())
                return std::nullopt;
            if (now - m_answer->asked >= VolumeShares::kLateAfter)
            {
                lock.unlock();
                const bool late = bounded::IsLate(m_answer->path);
                lock.lock();
                if (late && !m_answer->result)
                    return std::nullopt;
            }
            m_answer->answered.wait_until(lock, std::min(deadline, now + kStopPoll));
        }
        return m_answer->result;
    }

private:
    std::shared_ptr<bounded::Answer<Result>> m_answer; // shared with the thread, which may outlive this
    bool m_joined = false; // a question that was out already, whose wait counts from when it was asked
};

// Runs the function and waits for its answer until the deadline, or until a stop is requested.
template <class Function>
auto CallBounded(Function function, std::chrono::steady_clock::time_point deadline, const std::stop_token& stop = {})
{
    return BoundedCall<std::invoke_result_t<Function&>>{std::move(function)}.Wait(deadline, stop);
}

// The same for a question about a path, which is shared out by volume and joined while it is out.
template <class Function>
auto CallBounded(std::wstring_view question, std::wstring_view path, Function function,
                 std::chrono::steady_clock::time_point deadline, const std::stop_token& stop = {})
{
    return BoundedCall<std::invoke_result_t<Function&>>{question, path, std::move(function)}.Wait(deadline, stop);
}

} // namespace ovra
