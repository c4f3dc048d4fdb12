/*
 * Holds downloaded bytes by their offset in the stream, either in a ring that overwrites its
 * oldest bytes or in a temporary file. Neither store has a lock or knows how far it is filled: the
 * caller must read only what an append has completed, and from the ring only what has not been
 * overwritten since.
 */
#include "Audio/Net/DownloadStore.h"

#include "Audio/Decode/FileSource.h"

#include <algorithm>

namespace ovra::audio {
namespace {

class RingStore final : public DownloadStore
{
public:
    explicit RingStore(std::size_t size) : m_ring(size) {}

    bool Append(std::int64_t offset, ByteView bytes) override
    {
        // In a ring of 8, five bytes at offset 13 go to 5, 6 and 7, and the other two to 0 and 1.
        // The piece must not be longer than the ring.
        const std::span<std::uint8_t> first = Stretch(offset, bytes.size());
        std::ranges::copy(bytes.first(first.size()), first.begin());
        std::ranges::copy(bytes.subspan(first.size()), m_ring.begin());
        return true;
    }

    std::size_t Read(std::int64_t offset, std::span<std::uint8_t> bytes) override
    {
        // Stops at the ring's edge, so the count may be smaller than asked; the caller gets the
        // rest with another read.
        const ByteView stretch = Stretch(offset, bytes.size());
        std::ranges::copy(stretch, bytes.begin());
        return stretch.size();
    }

private:
    std::span<std::uint8_t> Stretch(std::int64_t offset, std::size_t count)
    {
        const auto rest = std::span{m_ring}.subspan(static_cast<std::size_t>(offset % std::ssize(m_ring)));
        return rest.first(std::min(count, rest.size()));
    }

    Bytes m_ring;
};

class FileStore final : public DownloadStore
{
public:
    explicit FileStore(UniqueHandle file) : m_file(std::move(file)) {}

    bool Append(std::int64_t offset, ByteView bytes) override
    {
        OVERLAPPED place = PlaceInFile(offset);
        DWORD count = 0;
        return WriteFile(m_file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, &place) &&
               count == bytes.size();
    }

    std::size_t Read(std::int64_t offset, std::span<std::uint8_t> bytes) override
    {
        return ReadFileAt(m_file.get(), offset, bytes);
    }

private:
    UniqueHandle m_file;
};

} // namespace

std::unique_ptr<DownloadStore> MakeRingStore(std::size_t size)
{
    return std::make_unique<RingStore>(size);
}

std::unique_ptr<DownloadStore> MakeFileStore()
{
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH];
    if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"ovr", 0, path))
        return nullptr;
    // GetTempFileNameW has already created the file to reserve its name, so CREATE_NEW would fail
    // here.
    UniqueHandle file{CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr)};
    return file ? std::make_unique<FileStore>(std::move(file)) : nullptr;
}

} // namespace ovra::audio
