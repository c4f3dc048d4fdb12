// The body of every exported call runs inside CatchAll, since no exception may leave a library: the caller may be
// built with another runtime, and to it a body that throws is one that failed.
//
//     Component* OvraPluginCreate(OvraCoreBase* core)
//     {
//         return CatchAll(nullptr, [core] { return MakeComponent(core); });
//     }
#pragma once

#include <type_traits>
#include <utility>

namespace ovra {

// Answers what `body` answers or, should it throw anything at all, `failure`, after `onThrow` has run (to note the
// reason where the call has a way to give one). `onThrow` must not throw.
template <typename Body, typename OnThrow>
std::invoke_result_t<Body&> CatchAll(std::invoke_result_t<Body&> failure, Body&& body, OnThrow&& onThrow) noexcept
{
    try
    {
        return body();
    }
    catch (...)
    {
        onThrow();
        return failure;
    }
}

template <typename Body>
std::invoke_result_t<Body&> CatchAll(std::invoke_result_t<Body&> failure, Body&& body) noexcept
{
    return CatchAll(std::move(failure), body, [] {});
}

// For a call that answers nothing, and so fails in silence.
template <typename Body>
void CatchAll(Body&& body) noexcept
{
    try
    {
        body();
    }
    catch (...)
    {}
}

} // namespace ovra
