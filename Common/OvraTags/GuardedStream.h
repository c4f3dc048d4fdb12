// A file for TagLib to work on, which makes up for two things that TagLib leaves out: it notices a failed write, and
// it stops the recursion that a file with thousands of nested MP4 atoms would drive off the stack.
#pragma once

#include <taglib/tfilestream.h>

#include <cstdint>
#include <string>

namespace ovra {

// Lives on the stack of the function that uses it, which is how it knows the depth of TagLib's calls.
class GuardedStream final : public TagLib::FileStream
{
public:
    enum class Access
    {
        Read,
        ReadWrite,
    };

    GuardedStream(const std::wstring& path, Access access);

    // Whether TagLib has seen or stored something other than it meant to.
    bool HasFailed() const { return m_failed; }

    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector& data) override;

private:
    const std::uintptr_t m_stackStart;
    bool m_failed = false;
};

} // namespace ovra
