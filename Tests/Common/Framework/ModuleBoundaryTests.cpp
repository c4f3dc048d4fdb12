/*
 * Loads a separate DLL that sends a message to the fake host, and checks that the handler here
 * finds the DLL's parameter and that its answer arrives in the DLL's variable.
 */
#include "Base/Handles.h"
#include "FakeHost/FakeHost.h"
#include "Framework/Messages/PlayerMessages.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

TEST(Message, AParameterAddedInOneModuleIsFoundInAnother)
{
    FakeHost host;
    host.On(msg::GetLength::kAction, [](const ComponentMessage& message) {
        EXPECT_EQ(message.GetParameter(msg::GetLength::kFileName, {}).View(), L"song.mp3");
        // The same lookup under another text type finds nothing.
        EXPECT_EQ(message.FindParameter(Parameter<LongText>{L"filename"}), nullptr);
        message.Answer(msg::GetLength::kLength, 1234);
    });

    const UniqueModule sender{LoadLibraryW(L"MessageSender.dll")};
    const auto askLength = FindExport<int(OvraCoreBase*)>(sender.get(), "AskLength");
    ASSERT_NE(askLength, nullptr);
    EXPECT_EQ(askLength(&host), 1234);
}

} // namespace
} // namespace ovra::test
