// How long the interface may wait for a file of the user's, as the end-to-end tests of shares that answer late measure
// it: the time that a message to the program takes to be answered, beside the same message for a file that answers.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <vector>

namespace ovra::test {

// The longest that the interface thread waits for a file of the user's before it shows that the answer is not known
// yet. The tests hold the program to it, rather than to whatever patience the program has.
inline constexpr std::chrono::milliseconds kOneFileBound{250};

// The longest that the interface may take to answer, on a loaded machine, while it waits for no file: less than one
// wait for a file, plus its own work, which took up to 90 ms under a load of 15.
inline constexpr std::chrono::milliseconds kNoFileWait{200};

// How much longer a message may take to be answered while the interface waits for a file that does not answer than
// the same message for a file that does, measured in the same run so that the machine's load cancels: one wait for a
// file, and the spread of the two measurements. A wait of two, 0.5 s, fails.
inline constexpr std::chrono::milliseconds kOneFileWait = kOneFileBound + std::chrono::milliseconds{100};

// How long `action` took.
inline std::chrono::milliseconds TimeOf(const std::function<void()>& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// An action on a file whose share does not answer, beside the same action on one that does (the control).
struct InterfaceWait
{
    const char* what;
    std::chrono::milliseconds control;
    std::chrono::milliseconds measured;
};

// Each held up the interface by no more than one wait for a file, and the control by none.
inline void ExpectOneFileWaitAtMost(const std::vector<InterfaceWait>& waits)
{
    for (const auto& [what, control, measured] : waits)
    {
        std::cout << "The interface took " << measured.count() << " ms " << what << ", and " << control.count()
                  << " ms for a file that answers.\n";
        EXPECT_LT(control, kNoFileWait) << what << ", for a file that answers";
        EXPECT_LT(measured, control + kOneFileWait) << what;
    }
}

} // namespace ovra::test
