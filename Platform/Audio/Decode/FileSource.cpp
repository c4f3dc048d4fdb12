/*
 * Reads a disk file at explicit offsets: each read passes m_offset to ReadFileAt and then advances
 * it by the bytes that arrived, so a seek merely stores a number.
 */
#include "Audio/Decode/FileSource.h"

namespace ovra::audio {

OVERLAPPED PlaceInFile(std::int64_t offset)
{
    OVERLAPPED place{};
    // The offset is split into 32-bit halves: 0x100000010 becomes Offset 0x10 and OffsetHigh 1.
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

std::size_t ReadFileAt(HANDLE file, std::int64_t offset, std::span<std::uint8_t> bytes)
{
    OVERLAPPED place = PlaceInFile(offset);
    DWORD count = 0;
    return ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &count, &place) ? count : 0;
}

std::unique_ptr<FileSource> FileSource::Open(const wchar_t* path)
{
    UniqueHandle file{CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
    LARGE_INTEGER size;
    if (!file || GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size))
        return nullptr;
    return std::make_unique<FileSource>(std::move(file), size.QuadPart);
}

std::size_t FileSource::Read(std::span<std::uint8_t> bytes)
{
    // After an abort each read gives 0 bytes, which ReadFully takes for the end.
    const std::size_t count = m_aborted ? 0 : ReadFileAt(m_file.get(), m_offset, bytes);
    m_offset += static_cast<std::int64_t>(count);
    return count;
}

bool FileSource::Seek(std::int64_t offset)
{
    m_offset = offset;
    return offset >= 0;
}

std::int64_t FileSource::FilePosition(AudioFilePosition which) const
{
    // Anything but the current position is answered with the size measured at opening.
    return which == BASS_FILEPOS_CURRENT ? m_offset.load() : m_size;
}

} // namespace ovra::audio
