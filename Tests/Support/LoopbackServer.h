// A server on this machine, for as long as the object lives. It is a program that prints the port it has taken on its
// first line, and after that whatever the test should know of its requests.
#pragma once

#include "Support/HostTools.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace ovra::test {

class LoopbackServer
{
public:
    // Returns when the server is listening.
    explicit LoopbackServer(const Command& command) : m_tool(command) { EXPECT_TRUE(Says("\n")) << m_tool.Errors(); }

    std::uint16_t Port() const { return static_cast<std::uint16_t>(std::atoi(Log().c_str())); }
    std::wstring Address(const std::wstring& path = {}) const
    {
        return L"http://127.0.0.1:" + std::to_wstring(Port()) + path;
    }

    std::string Log() const { return ReadBytes(m_tool.OutputFile()); }

    // Waits for the text to appear in the log.
    bool Says(std::string_view text) const
    {
        return WaitUntil([&] { return Log().find(text) != std::string::npos; });
    }

private:
    BackgroundTool m_tool;
};

} // namespace ovra::test
