// The memory that a test shares with the remote plug-in inside the running program.
#pragma once

#include "Base/Handles.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Remote/HeapUse.h"

#include <atomic>
#include <memory>
#include <variant>

namespace ovra::test {

inline constexpr wchar_t kRemoteName[] = L"OvraTestRemote"; // of the memory, and of the plug-in's window class
inline constexpr UINT kRemoteSendMessage = WM_APP;
inline constexpr UINT kRemoteMeasureHeaps = WM_APP + 1;

// The parameter types that mean the same in another process.
using RemoteValue = std::variant<bool, int, unsigned, long, unsigned long, float, POINT, HWND, PlayMode, OvraMessages,
                                 EqualizerBands, TimeText, LabelText, PathText, TagText, LongText>;

// All zeros is the empty state.
struct Mailbox
{
    struct Parameter
    {
        Identifier key;
        RemoteValue value;
    };

    struct Sighting
    {
        Identifier action;
        std::atomic<int> count;
        PathText fileName; // of the latest one
    };

    // The message that the test wants sent.
    Address address;
    Identifier action;
    std::size_t parameterCount;
    Parameter parameters[10];

    // What the plug-in has received, one entry for each action.
    Sighting sightings[64];

    // The answer to kRemoteMeasureHeaps.
    HeapUse heaps;

    // How long the plug-in takes to end, as one whose workers are stuck does.
    std::atomic<unsigned> endMs;
};

class SharedMailbox
{
public:
    Mailbox* operator->() const { return static_cast<Mailbox*>(m_view.get()); }

private:
    UniqueHandle m_mapping{
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Mailbox), kRemoteName)};
    std::unique_ptr<void, decltype(&UnmapViewOfFile)> m_view{MapViewOfFile(m_mapping.get(), FILE_MAP_WRITE, 0, 0, 0),
                                                             &UnmapViewOfFile};
};

} // namespace ovra::test
