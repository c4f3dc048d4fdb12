// How skins are named. A skin is a document, "C:\Skins\Blue.psd", or a member of a pack, "C:\Skins\Pack.zip?Blue.psd".
#pragma once

#include <string>
#include <string_view>

namespace ovra {

inline constexpr std::wstring_view kSkinDocumentExtension = L".psd";

// The member that pictures a pack in the chooser. It is no skin itself.
inline constexpr std::wstring_view kPackPreviewMember = L"preview.psd";

bool IsSkinDocument(std::wstring_view name);
bool IsSkinPack(std::wstring_view name);

// Where skins are installed, and where what is kept about them lies. All folders end in a backslash.
std::wstring SkinFolderIn(std::wstring_view documentsFolder);
std::wstring PreviewFolderIn(std::wstring_view userFolder);
std::wstring StateFolderIn(std::wstring_view userFolder);

struct SkinPath
{
    std::wstring file;
    std::wstring member; // outside text, never to be used as a path; empty when a pack is named as a whole

    // The member is what follows the first "?".
    static SkinPath Parse(std::wstring_view path);

    // A pack as a whole ends in "?".
    std::wstring ToString() const;

    bool IsInPack() const { return !member.empty() || IsSkinPack(file); }

    // The named member, or else the document that is called like the pack.
    std::wstring GetPreferredMember() const;

    // The path without its folder, under which the skin's state and preview are kept.
    std::wstring GetSkinName() const;
};

} // namespace ovra
