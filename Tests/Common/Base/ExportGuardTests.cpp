/*
 * Checks that CatchAll turns anything thrown into the given failure value, calls the optional note
 * once, and otherwise hands on the body's own result.
 */
#include "Base/ExportGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>

namespace ovra {
namespace {

// Has no std::exception as its base, so a handler for that type alone would miss it.
struct NotAnException
{};

const std::function<void()> kThrowers[] = {
    [] { throw std::bad_alloc{}; },
    [] { throw std::system_error{std::make_error_code(std::errc::resource_unavailable_try_again)}; },
    [] { throw std::length_error{"too long"}; },
    [] { throw NotAnException{}; },
    [] { throw 42; },
};

TEST(ExportGuard, AnswersTheFailureForAnythingThrownAndNotesItOnce)
{
    for (const auto& thrower : kThrowers)
    {
        int noted = 0;
        const auto note = [&] { ++noted; };
        // The comma runs the thrower first; the 5 is never reached and only gives the lambda its
        // int result.
        const auto answerFive = [&] { return thrower(), 5; };
        EXPECT_EQ(CatchAll(-1, answerFive, note), -1);
        EXPECT_EQ(noted, 1);
        EXPECT_EQ(CatchAll(nullptr, [&] { return thrower(), std::make_unique<int>(5); }), nullptr);

        bool finished = false;
        // A body without a result needs no failure value; the flag shows that it was cut short.
        CatchAll([&] { thrower(), finished = true; });
        EXPECT_FALSE(finished);
    }
}

TEST(ExportGuard, PassesOnWhatTheBodyAnswers)
{
    int noted = 0;
    const auto note = [&] { ++noted; };
    const auto answerFive = [] { return 5; };
    EXPECT_EQ(CatchAll(-1, answerFive, note), 5);
    EXPECT_EQ(noted, 0);
    EXPECT_EQ(*CatchAll(nullptr, [] { return std::make_unique<int>(5); }), 5);

    bool finished = false;
    CatchAll([&] { finished = true; });
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace ovra
