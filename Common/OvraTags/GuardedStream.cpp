/*
 * Checks the stack depth before each read and the progress of each write; either check can set
 * m_failed, which is never cleared.
 */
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

TagLib::ByteVector GuardedStream::readBlock(unsigned long length)
{
    // The stack grows downwards, so this trips once a read runs over 64 KB below the constructor.
    // Every later read is then empty too, which leaves a recursive parser nothing to descend into.
    if (StackPosition() + kStackAllowance < m_stackStart)
        m_failed = true;
    return m_failed ? TagLib::ByteVector{} : FileStream::readBlock(length);
}

void GuardedStream::writeBlock(const TagLib::ByteVector& data)
{
    // The base call returns nothing, so the distance the position moved has to show how much was
    // stored.
    const long start = tell();
    FileStream::writeBlock(data);
    if (tell() - start != static_cast<long>(data.size()))
        m_failed = true;
}

} // namespace ovra
