// A value that several threads share: it is only ever copied out or replaced, under its own lock.
#pragma once

#include <mutex>
#include <utility>

namespace ovra {

template <typename T>
class Guarded
{
public:
    explicit Guarded(T value = {}) : m_value(std::move(value)) {}

    T Get() const
    {
        const std::lock_guard lock{m_mutex};
        return m_value;
    }

    // Answers the previous value, which is therefore destroyed outside the lock.
    T Set(T value)
    {
        const std::lock_guard lock{m_mutex};
        return std::exchange(m_value, std::move(value));
    }

private:
    mutable std::mutex m_mutex;
    T m_value;
};

} // namespace ovra
