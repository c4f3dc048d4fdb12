// The program's settings and their file, "Settings.dat". Any thread may read and write values.
#pragma once

#include "Framework/Settings/SettingsDocument.h"
#include "Host/UserFolders.h"

#include <mutex>

namespace ovra {

class SettingsStore
{
public:
    explicit SettingsStore(const UserFolders& folders)
        : m_path(folders.userData + kFileName), m_shippedPath(folders.program + kFileName)
    {}

    // Without a file there are no settings yet. A file that was read with damage takes what it lacks from the
    // settings that ship, as a first start does, and is kept aside before it is first saved over. One that cannot be
    // read (another program holds it, or it is far too large) gives the settings that ship, and is left as it is.
    void Load();

    // Whether the file was there but could not be read, so that nothing will be saved into it.
    bool CouldNotRead() const;

    // After a failure the previous file is still there. Saving before loading fails: it would empty the file.
    bool Save();

    std::wstring GetValue(std::wstring_view key) const;
    void SetValue(std::wstring_view key, std::wstring_view value);

private:
    static constexpr wchar_t kFileName[] = L"Settings.dat";

    const std::wstring m_path;
    const std::wstring m_shippedPath;
    mutable std::mutex m_mutex;
    SettingsDocument m_document;
    bool m_loaded = false;
};

} // namespace ovra
