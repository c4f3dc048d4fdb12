// Where downloaded bytes wait for the decoder. Neither kind grows in memory.
#pragma once

#include "Base/Bytes.h"

#include <memory>

namespace ovra::audio {

// One thread may append while another reads what was appended before.
class DownloadStore
{
public:
    virtual ~DownloadStore() = default;

    // Each append begins where the previous one ended.
    virtual bool Append(std::int64_t offset, ByteView bytes) = 0;

    // At least one byte, or none on failure.
    virtual std::size_t Read(std::int64_t offset, std::span<std::uint8_t> bytes) = 0;
};

// Keeps the latest `size` bytes.
std::unique_ptr<DownloadStore> MakeRingStore(std::size_t size);

// Keeps everything in a temporary file, which the system deletes even after a crash. Null on failure.
std::unique_ptr<DownloadStore> MakeFileStore();

} // namespace ovra::audio
