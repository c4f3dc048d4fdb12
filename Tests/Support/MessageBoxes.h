// Keeps message boxes from hanging a test. Any that appears on the test desktop, in whichever process, is answered:
// as the test has arranged, or else by declining it and failing the test with its text.
#pragma once

#include "Base/Win32.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace ovra::test {

// Arranges the answer to one message box whose text contains the given words. Declare it before doing what brings the
// box up. The test fails if the box never comes, unless it is one that may come: one that says a file has not
// answered yet, on a machine that may be loaded.
class ExpectedMessageBox
{
public:
    enum class Comes
    {
        Surely,
        Maybe,
    };

    explicit ExpectedMessageBox(std::wstring words, int answer = IDOK, Comes comes = Comes::Surely);
    ~ExpectedMessageBox();
    ExpectedMessageBox(const ExpectedMessageBox&) = delete;
    ExpectedMessageBox& operator=(const ExpectedMessageBox&) = delete;

    // Whether the box came in time.
    [[nodiscard]] bool Wait() const;

    // These wait for the box too; they are empty if it does not come.
    std::wstring Text() const { return Wait() ? m_text : L""; }
    std::wstring Caption() const { return Wait() ? m_caption : L""; }

private:
    friend class MessageBoxWatchdog;

    std::wstring m_words;
    int m_answer;
    Comes m_comes;
    std::wstring m_text;
    std::wstring m_caption;
    std::atomic<bool> m_seen = false;
};

// The thread that does the answering. The test program's entry owns the only one.
class MessageBoxWatchdog
{
public:
    MessageBoxWatchdog();

    // It rests while the result lives, for a measurement that its polling would disturb.
    [[nodiscard]] static std::unique_lock<std::mutex> Pause();

private:
    static void Watch(std::stop_token stop);
    static void Answer(HWND box);

    std::jthread m_thread;
};

} // namespace ovra::test
