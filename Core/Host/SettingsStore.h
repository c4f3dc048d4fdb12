// The program's settings and their file, "Settings.dat". Any thread may read and write values.
#pragma once

#include "Framework/Settings/SettingsDocument.h"

#include <mutex>

namespace ovra {

class SettingsStore
{
public:
    explicit SettingsStore(const std::wstring& userDataFolder) : m_path(userDataFolder + L"Settings.dat") {}

    // Without a file there are no settings yet.
    void Load();

    // After a failure the previous file is still there. Saving before loading fails: it would empty the file.
    bool Save() const;

    std::wstring GetValue(std::wstring_view key) const;
    void SetValue(std::wstring_view key, std::wstring_view value);

private:
    const std::wstring m_path;
    mutable std::mutex m_mutex;
    SettingsDocument m_document;
    bool m_loaded = false;
};

} // namespace ovra
