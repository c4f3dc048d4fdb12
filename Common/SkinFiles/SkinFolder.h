// The installed skins: listing, installing and deleting them.
#pragma once

#include <string>
#include <vector>

namespace ovra {

struct SkinListEntry
{
    std::wstring name; // in the skin folder: "Blue.psd", "Pack.zip" or "Pack.zip?Blue.psd"
    std::wstring displayText;
    int memberCount = 0;      // of a pack that is listed as a whole: its documents, the preview included
    std::wstring firstMember; // of such a pack

    bool HoldsSeveral() const { return memberCount > 1; }
};

// The documents, and the packs that hold any.
std::vector<SkinListEntry> ListSkins(const std::wstring& skinFolder);

// A pack's documents, without its preview.
std::vector<SkinListEntry> ListPackDocuments(const std::wstring& packPath);

// Replaces a file of that name only when the whole copy is there. The copy is writable.
[[nodiscard]] bool InstallSkinFile(const std::wstring& source, const std::wstring& destination);

// Deletes a document or a pack, and then its state and previews.
[[nodiscard]] bool DeleteSkinFile(const std::wstring& path, const std::wstring& userFolder);

} // namespace ovra
