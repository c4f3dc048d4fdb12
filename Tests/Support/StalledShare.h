// A file on a share that has stopped answering, for tests of what must not wait for it for good: each opening of it
// connects to an end of a named pipe, which writes nothing until the share is told to answer. Reading it blocks as a
// read from a dead share does.
#pragma once

#include "Base/Handles.h"
#include "Support/Wait.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace ovra::test {

class StalledShare
{
public:
    // The file's name may end in any extension that the program is meant to take it for. Each share has a path of its
    // own, so that what the program remembers of an earlier one, such as a reading that came late, is not taken for
    // this one's; and a folder of its own, unless it is given one that it shares with others, as the files of one
    // folder of a share that hang.
    explicit StalledShare(int openings, const std::wstring& name = L"song.mp3", const std::wstring& folder = {})
        : m_path(
              L"\\\\.\\pipe\\ovra-share-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
              (folder.empty() ? std::to_wstring(s_made++) + L"\\" : folder + L"\\" + std::to_wstring(s_made++) + L"-") +
              name)
    {
        while (openings-- > 0)
        {
            m_ends.emplace_back(CreateNamedPipeW(m_path.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                                                 PIPE_UNLIMITED_INSTANCES, 0, 0, 0, nullptr));
        }
    }

    const std::wstring& Path() const { return m_path; }

    // Until that many openings in all have reached the share.
    [[nodiscard]] bool WaitForOpenings(int count) const
    {
        return WaitUntil([&] { return Openings() >= count; });
    }

    // That have reached the share so far.
    int Openings() const { return Count(End::Read) + Count(End::LetGo); }

    // Each opening that waits gets its byte, and makes a channel.
    void Answer() const
    {
        for (const UniqueHandle& end : m_ends)
        {
            DWORD written = 0;
            if (StateOf(end.get()) == End::Read)
                WriteFile(end.get(), "A", 1, &written, nullptr);
        }
    }

    // Until every opening has let its end go, as the channel that it made is freed.
    [[nodiscard]] bool WaitUntilLetGo() const
    {
        return WaitUntil([&] { return Count(End::Read) == 0; });
    }

private:
    enum class End
    {
        Unused,
        Read,
        LetGo,
    };

    static End StateOf(HANDLE end)
    {
        DWORD waiting = 0;
        if (PeekNamedPipe(end, nullptr, 0, nullptr, &waiting, nullptr))
            return End::Read;
        return GetLastError() == ERROR_BROKEN_PIPE ? End::LetGo : End::Unused;
    }

    int Count(End state) const
    {
        return static_cast<int>(
            std::ranges::count_if(m_ends, [&](const UniqueHandle& end) { return StateOf(end.get()) == state; }));
    }

    static inline std::atomic<unsigned> s_made = 0;
    std::wstring m_path;
    std::vector<UniqueHandle> m_ends;
};

} // namespace ovra::test
