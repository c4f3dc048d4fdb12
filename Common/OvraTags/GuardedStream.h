// A file for TagLib to work on, which makes up for two things that TagLib leaves out: it notices a failed write, and
// it stops the recursion that a file with thousands of nested MP4 atoms or ID3v2 chapters would drive off the stack.
#pragma once

#include <taglib/id3v2framefactory.h>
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

    // For the files that may hold an ID3v2 tag.
    TagLib::ID3v2::FrameFactory* GetFrameFactory() { return &m_frames; }

    // Whether TagLib has seen or stored something other than it meant to.
    bool HasFailed() const { return m_failed; }

    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector& data) override;

private:
    struct OpenFrame : TagLib::ID3v2::Frame
    {
        using Frame::Header; // protected there, though a factory has to name it
    };

    class Frames final : public TagLib::ID3v2::FrameFactory
    {
    public:
        explicit Frames(GuardedStream& stream) : m_stream(stream) {}

    private:
        bool updateFrame(OpenFrame::Header* header) const override;

        GuardedStream& m_stream;
    };

    bool CheckDepth();

    const std::uintptr_t m_stackStart;
    Frames m_frames{*this};
    bool m_failed = false;
};

} // namespace ovra
