// One extension and the program that the registry gives it to. Associating remembers the previous owner, and
// disassociating gives the extension back; another program's association is never undone.
#pragma once

#include "Base/Handles.h"

#include <span>
#include <string>
#include <vector>

namespace ovra {

inline constexpr wchar_t kAudioProgId[] = L"Ovra.AudioFile";
inline constexpr wchar_t kPlaylistProgId[] = L"Ovra.Playlist";

class FileAssociation
{
public:
    // The extension has its dot.
    explicit FileAssociation(std::wstring extension);

    // Reads the current user's association, or without one the machine's.
    void Refresh();

    // Both refresh the record, and leave it to the caller to tell the shell. Register always writes for the current
    // user and reports its failures in boxes of that owner; Unregister works where the association was found.
    bool Register(HWND owner);
    bool Unregister();

    const std::wstring& GetExtension() const { return m_extension; }
    const std::wstring& GetDescription() const { return m_description; }
    const std::wstring& GetIconLocation() const { return m_iconLocation; }
    bool IsAssociated() const;

    // Only an administrator can undo it.
    bool IsAssociatedMachineWide() const { return IsAssociated() && !m_inCurrentUser; }

private:
    const wchar_t* WriteAssociation() const;

    std::wstring m_extension;
    std::wstring m_progId; // whose it is now; empty when nobody's
    std::wstring m_description;
    std::wstring m_iconLocation;
    bool m_inCurrentUser = false;
};

// Does the work in this process and tells the shell. The names may come from a command line: whatever is not a dot and
// a plain name is left out.
void SetFileAssociations(std::span<const std::wstring> extensions, bool associate, HWND owner);

// Hands the same work to an elevated copy of the program.
void SetFileAssociationsElevated(std::span<const std::wstring> extensions, bool associate, HWND owner);

// Gives back every extension that names one of our ProgIDs, whether or not the player still knows its format.
void ReleaseAllExtensions(HWND owner);

void NotifyAssociationsChanged();

// The large icon at "path,index"; none when there is no comma.
UniqueIcon LoadIconFromLocation(const std::wstring& location);

} // namespace ovra
