// A module of its own, with its own copy of the parameter classes.
#include "Framework/Messages/HostClient.h"
#include "Framework/Messages/PlayerMessages.h"

extern "C" __declspec(dllexport) int AskLength(ovra::OvraCoreBase* core)
{
    namespace Get = ovra::msg::GetLength;
    int length = 0;
    ovra::HostClient{core}.Send(Get::kAction, Get::kFileName(ovra::PathText{L"song.mp3"}), Get::kLength(length));
    return length;
}
