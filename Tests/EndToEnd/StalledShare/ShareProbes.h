// What the tests of shares that answer late or not at all watch the program with.
#pragma once

#include "Support/Desktop.h"
#include "Support/HostTools.h"
#include "Support/InterfaceWaits.h"
#include "Support/OvraApp.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

namespace ovra::test {

inline std::chrono::milliseconds Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// Asks a window's thread again and again, every few tens of milliseconds, and keeps the longest time it took to
// answer. A thread that does not answer at all counts as the whole time asked.
class AnswerProbe
{
public:
    explicit AnswerProbe(HWND window)
        : m_thread([this, window] {
              while (!m_stop)
              {
                  const auto asked = std::chrono::steady_clock::now();
                  DWORD_PTR ignored = 0;
                  const bool answered = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL,
                                                            static_cast<UINT>(kUnanswered.count()), &ignored);
                  m_longest = std::max(m_longest.load(), answered ? Since(asked) : kUnanswered);
                  Sleep(30);
              }
          })
    {}
    ~AnswerProbe() { Stop(); }

    std::chrono::milliseconds StopAndTakeLongest()
    {
        Stop();
        return m_longest;
    }

private:
    static constexpr std::chrono::milliseconds kUnanswered{10'000};

    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    std::atomic<bool> m_stop = false;
    std::atomic<std::chrono::milliseconds> m_longest{};
    std::thread m_thread;
};

// The longest that the window's thread took to answer while `action` ran, and for `settle` after it.
inline std::chrono::milliseconds LongestAnswerWhile(HWND window, const std::function<void()>& action,
                                                    std::chrono::milliseconds settle)
{
    AnswerProbe probe{window};
    action();
    PumpFor(settle);
    return probe.StopAndTakeLongest();
}

// A file in a folder that never answers: a Unix FIFO that the build machine holds open without writing to it, so
// that a read of it waits.
class StalledFolderFile
{
public:
    explicit StalledFolderFile(const std::filesystem::path& file)
        : m_file(file), m_writer(Command{"bash", "-c", R"(mkfifo "$0" && exec 3<>"$0" && exec sleep 600)", file})
    {
        EXPECT_TRUE(WaitUntil([&] { return TryTool({"test", "-p", file}).status == 0; }));
    }

    // Whether a process besides the writer holds it open, as a read of it waits.
    bool IsBeingRead() const
    {
        const Command holders{"bash", "-c", R"sh(find /proc/[0-9]*/fd -lname "$(realpath "$0")" 2>/dev/null | wc -l)sh",
                              m_file};
        const std::string count = TryTool(holders).output;
        return !count.empty() && std::stoi(count) >= 2;
    }

    // While the writer holds it: without one, even a look at its attributes would wait under Wine.
    ~StalledFolderFile() { RunTool({"rm", m_file}); }

private:
    std::filesystem::path m_file;
    BackgroundTool m_writer;
};

// The program's windows, as its user sees them.
class ProgramWindows
{
public:
    explicit ProgramWindows(const OvraApp& app) : m_app(app) {}

    HWND Main() const
    {
        return Visible([](HWND window) { return ClassOf(window) == L"PrismWndClass"; });
    }
    HWND Playlist() const
    {
        return Visible([](HWND window) { return TextOf(window).starts_with(L"Playlist - "); });
    }
    // The hidden window that owns the rest.
    HWND App() const { return GetWindow(m_app.ConfigWindow(), GW_OWNER); }

    [[nodiscard]] bool PlaylistShows(int files) const
    {
        const std::wstring title = L"Playlist - " + std::to_wstring(files) + L" files";
        if (WaitUntil([&] { return TextOf(Playlist()) == title; }))
            return true;
        std::wcout << L"The playlist shows \"" << TextOf(Playlist()) << L"\".\n";
        return false;
    }

private:
    HWND Visible(const std::function<bool(HWND)>& test) const
    {
        for (const HWND window : m_app.Windows())
        {
            if (IsWindowVisible(window) && test(window))
                return window;
        }
        return nullptr;
    }

    const OvraApp& m_app;
};

// Closes the program as the user does, and waits for it to end: how long that took after the close.
inline std::chrono::milliseconds CloseAndTimeTheEnd(OvraApp& app, const ProgramWindows& windows)
{
    const auto closed = std::chrono::steady_clock::now();
    PostMessageW(windows.App(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app.WaitForExit());
    const std::chrono::milliseconds took = Since(closed);
    std::cout << "The program ended " << took.count() << " ms after it was closed.\n";
    return took;
}

} // namespace ovra::test
