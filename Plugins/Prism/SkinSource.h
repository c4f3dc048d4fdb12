// Where version 4 finds a skin's document and its state. It knows ".zip" and ".osf" packs; to it, any other file,
// ".osk" included, is a document.
#pragma once

#include "Prism/Engine/ReadPSD.h"
#include "Prism/Framework/OvraCoreBase.h"
#include "SkinFiles/SkinFolder.h"
#include "SkinFiles/SkinPack.h"

namespace ovra::v4 {

// The program's folder, whose "Interfaces\" holds the skins, their states and their previews. Empty, and so the current
// directory, when the host does not say.
std::wstring AskWorkingFolder(OvraCoreBase& host);

bool IsPackFile(std::wstring_view name);
bool IsInPack(const SkinPath& skin);

// With "?" only before a member.
std::wstring TextOf(const SkinPath& skin);

std::wstring StateFileOf(const SkinPath& skin, std::wstring_view workingFolder);

std::optional<PSDDocument> ReadSkinFile(const std::wstring& path);
std::optional<PSDDocument> ReadPackMember(SkinPack& pack, std::wstring_view member);

std::vector<SkinListEntry> ListInstalledSkins(const std::wstring& skinFolder);

} // namespace ovra::v4
