// "Library.dat": the library's paths, as a settings document in the user's settings folder; and beside it
// "Library.unfinished", the folders that the library had still to walk when it was last saved, a path a line.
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
    // entry that can be read counts, and a damaged one is passed over, which makes the file one read with damage.
    std::vector<std::wstring> Load();

    // What a library document holds, as Load reads it, and whether all of it could be read.
    struct Contents
    {
        std::vector<std::wstring> paths;
        bool whole = true;
    };
    static Contents Read(const SettingsDocument& document);

    // A file that Load found but could not read is left alone; one that it read with damage is kept aside first.
    bool Save(const std::vector<std::wstring>& paths);

    // The folders as the last save left them. A file that cannot be read is not written over.
    std::vector<std::wstring> LoadUnwalked();
    bool SaveUnwalked(const std::vector<std::wstring>& folders);

private:
    std::wstring m_path;
    std::wstring m_unwalkedPath;
    bool m_unwalkedUnread = false;
    SettingsDocument m_document; // empty between uses
};

} // namespace ovra
