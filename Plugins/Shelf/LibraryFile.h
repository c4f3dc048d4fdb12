// "Library.dat": the library's paths, as a settings document in the user's settings folder.
#pragma once

#include "Framework/Settings/SettingsDocument.h"

#include <vector>

namespace ovra {

class LibraryFile
{
public:
    // Without a folder nothing is read or written.
    explicit LibraryFile(std::wstring_view settingsFolder);

    // Each path once, whatever its case, in the order of the entries' numbers. The stored count is only a hint: every
    // entry that can be read counts, and a damaged one is passed over.
    std::vector<std::wstring> Load();

    // A file that Load found but could not read is left alone; one that it read with damage is kept aside first.
    bool Save(const std::vector<std::wstring>& paths);

private:
    std::wstring m_path;
    SettingsDocument m_document; // empty between uses
};

} // namespace ovra
