// A local file as a source of bytes.
#pragma once

#include "Audio/Source.h"
#include "Base/Handles.h"

#include <atomic>
#include <memory>

namespace ovra::audio {

// Reading and writing at an offset needs no file pointer that threads would have to share. A read gives 0 on failure.
OVERLAPPED PlaceInFile(std::int64_t offset);
std::size_t ReadFileAt(HANDLE file, std::int64_t offset, std::span<std::uint8_t> bytes);

// Others may read, write or delete the file meanwhile.
class FileSource final : public Source
{
public:
    // Null unless the path names a readable file on a disk; a pipe or a device might never answer.
    static std::unique_ptr<FileSource> Open(const wchar_t* path);

    FileSource(UniqueHandle file, std::int64_t size) : m_file(std::move(file)), m_size(size) {}

    std::size_t Read(std::span<std::uint8_t> bytes) override;
    bool Seek(std::int64_t offset) override;
    std::int64_t Size() const override { return m_size; }
    bool IsRemote() const override { return false; }
    std::int64_t FilePosition(AudioFilePosition which) const override;
    void Abort() override { m_aborted = true; } // cuts short a seek that has to read its way through the file

private:
    UniqueHandle m_file;
    const std::int64_t m_size;
    std::atomic<std::int64_t> m_offset = 0;
    std::atomic<bool> m_aborted = false;
};

} // namespace ovra::audio
