#include "OvraTags/GuardedStream.h"

namespace ovra {
namespace {

// Sound files need a few kilobytes; a thread has a megabyte or more.
constexpr std::uintptr_t kStackAllowance = 64 * 1024;

std::uintptr_t StackPosition()
{
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

} // namespace

GuardedStream::GuardedStream(const std::wstring& path, Access access)
    : FileStream(path.c_str(), access == Access::Read), m_stackStart(StackPosition())
{}

bool GuardedStream::CheckDepth()
{
    if (StackPosition() + kStackAllowance < m_stackStart)
        m_failed = true;
    return !m_failed;
}

TagLib::ByteVector GuardedStream::readBlock(unsigned long length)
{
    return CheckDepth() ? FileStream::readBlock(length) : TagLib::ByteVector{};
}

void GuardedStream::writeBlock(const TagLib::ByteVector& data)
{
    const long start = tell();
    FileStream::writeBlock(data);
    if (tell() - start != static_cast<long>(data.size()))
        m_failed = true;
}

// Called before each frame is parsed; false leaves the frame unparsed, and drops it from a saved tag.
bool GuardedStream::Frames::updateFrame(OpenFrame::Header* header) const
{
    // TagLib would drop the frames that version 2.4 has abolished, but a 2.3 tag is saved as 2.3 here.
    const TagLib::ByteVector id = header->frameID();
    const bool abolished = id == "EQUA" || id == "RVAD" || id == "TRDA" || id == "TSIZ";
    return m_stream.CheckDepth() && ((header->version() == 3 && abolished) || FrameFactory::updateFrame(header));
}

} // namespace ovra
