// Zip archives by wide path: skin packs, plug-in packages and skin previews.
#pragma once

#include "Base/Bytes.h"
#include "Base/Handles.h"

#include <optional>
#include <string>
#include <vector>

namespace ovra {

struct ZipMember
{
    std::wstring name;      // as stored: outside text, not yet fit to be a path
    std::uint64_t size = 0; // unpacked, as the archive claims
    std::uint64_t directoryOffset = 0;
    std::uint64_t index = 0;
};

class ZipReader
{
public:
    explicit ZipReader(const std::wstring& path);

    // False when the file is missing or is no archive.
    bool IsOpen() const { return bool{m_archive}; }

    // False when the directory broke off; the members before the break are still listed.
    bool IsListedWhole() const { return m_listedWhole; }

    // In archive order.
    const std::vector<ZipMember>& GetMembers() const { return m_members; }

    // The first member of that name, in any case, or null.
    const ZipMember* Find(std::wstring_view name) const;

    // Nothing when the member is larger than maxSize, ends early or fails its checksum.
    std::optional<Bytes> Read(const ZipMember& member, std::size_t maxSize);

private:
    static void CloseArchive(void* archive);
    bool ListCurrentMember();

    Unique<void*, CloseArchive> m_archive;
    std::vector<ZipMember> m_members;
    bool m_listedWhole = false;
};

struct ZipContent
{
    std::wstring name;
    ByteView bytes;
};

// Replaces the file with a deflated archive of these members. Readers find an archive from its end, so a header of
// another format may come before it.
[[nodiscard]] bool WriteZip(const std::wstring& path, const std::vector<ZipContent>& members, ByteView header = {});

} // namespace ovra
