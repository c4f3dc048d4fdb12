// The one operation of ReadPSD that needs the operating system.
#include "Base/File.h"
#include "Skin/Document/ReadPSD.h"

namespace ovra {

bool ReadPSD::LoadFromFile(const std::wstring& path)
{
    m_notice.reset();
    const std::optional<Bytes> bytes = ReadWholeFile(path);
    return bytes && Load(*bytes, path);
}

} // namespace ovra
