#include "Base/VolumeShares.h"

#ifdef _WIN32
#include "Base/Win32.h"
#endif

namespace ovra {

KnownVolumes& TheKnownVolumes()
{
    static auto* const known = new KnownVolumes; // asked by threads that may outlive the rest, so never destroyed
    return *known;
}

void AskVolume(std::wstring_view volume)
{
#ifdef _WIN32
    if (volume.empty())
        return;
    // Its root, which is there for as long as the volume is: a drive's "C:\", a share's "\\server\share\".
    const std::wstring root = std::wstring{volume} + L'\\';
    GetFileAttributesW(root.c_str());
    TheKnownVolumes().Add(volume);
#else
    (void)volume; // the paths of this build name no volumes
#endif
}

} // namespace ovra
