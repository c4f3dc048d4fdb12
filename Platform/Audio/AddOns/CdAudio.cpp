// The add-on for audio CDs, and its two requests to a real drive.
#include "Audio/AddOns/AddOn.h"
#include "Audio/AddOns/CdTrack.h"
#include "Base/ExportGuard.h"
#include "Base/Handles.h"

#include <winioctl.h>

#include <ntddcdrm.h>

#include <string>

namespace ovra::audio {
namespace {

class SystemDrive final : public CdDrive
{
public:
    // Takes over the device handle and keeps it for as long as the drive object lives.
    explicit SystemDrive(UniqueHandle device) : m_device(std::move(device)) {}

    Bytes ReadTableOfContents() override
    {
        // The buffer has room for the largest table that Windows defines. It is then cut to the
        // size of the reply, so a failed request leaves it empty.
        Bytes table(sizeof(CDROM_TOC));
        table.resize(Request(IOCTL_CDROM_READ_TOC, nullptr, 0, table));
        return table;
    }

    bool ReadSectors(int firstSector, std::span<std::uint8_t> bytes) override
    {
        constexpr LONGLONG kCookedSectorSize = 2048; // the unit of the offset, also for raw reads
        // The number of sectors follows from the buffer: 35280 bytes are 35280 / 2352 = 15
        // sectors.
        RAW_READ_INFO read{.SectorCount = static_cast<ULONG>(bytes.size() / kCdSectorSize), .TrackMode = CDDA};
        // The constant is 64 bits wide, so the product is too. Sector 100 lies at offset 100 *
        // 2048 = 204800.
        read.DiskOffset.QuadPart = firstSector * kCookedSectorSize;
        // A reply that is shorter than the buffer counts as a failure.
        return Request(IOCTL_CDROM_RAW_READ, &read, sizeof read, bytes) == bytes.size();
    }

private:
    // Answers the size of the reply; 0 on failure.
    std::size_t Request(DWORD code, void* input, DWORD inputSize, std::span<std::uint8_t> reply)
    {
        DWORD size = 0;
        const BOOL done = DeviceIoControl(m_device.get(), code, input, inputSize, reply.data(),
                                          static_cast<DWORD>(reply.size()), &size, nullptr);
        return done ? size : 0;
    }

    UniqueHandle m_device;
};

std::unique_ptr<Decoder> OpenDrivePath(const wchar_t* path)
{
    const std::optional<CdTrackName> name = ParseCdTrackName(path);
    if (!name)
        return nullptr;
    const std::wstring drive{name->drive, L':'};
    // GetDriveTypeW wants the root with its backslash, as in "D:\", while the device path below
    // must end in "D:" to name the volume itself.
    if (GetDriveTypeW((drive + L'\\').c_str()) != DRIVE_CDROM)
        return nullptr;
    UniqueHandle device{CreateFileW((L"\\\\.\\" + drive).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr)};
    // The open device passes to the SystemDrive, and that to the decoder, which reads from it
    // until it is destroyed.
    return device ? OpenCdTrack(std::make_unique<SystemDrive>(std::move(device)), name->number) : nullptr;
}

// What the library calls, across the boundary of this DLL.
std::unique_ptr<Decoder> OpenPath(const wchar_t* path)
{
    return CatchAll(nullptr, [path] { return OpenDrivePath(path); });
}

constexpr AudioFormatInfo kAnnounced[] = {{"CD Audio", "*.cda"}};
// Only the path entry is set, since the sound comes from the drive and not from the bytes of the
// .cda file.
constexpr AddOn kAddOn{.info = {std::size(kAnnounced), kAnnounced}, .openPath = OpenPath};

} // namespace

extern "C" __declspec(dllexport) const AddOn* OvraAudioGetAddOn()
{
    return &kAddOn;
}

} // namespace ovra::audio
