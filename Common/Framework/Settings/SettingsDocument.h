// A tree of text values addressed by dotted paths such as "Ovra.Core.Settings.Volume", and its file. It serves the
// settings, the media library and the equaliser presets. It takes no lock.
#pragma once

#include "Framework/Settings/SettingsNode.h"

#include <string>
#include <string_view>
#include <vector>

namespace ovra {

class SettingsDocument
{
public:
    // Empty when the path is missing: to every reader the two are the same.
    std::wstring GetValue(std::wstring_view path) const;

    // Creates the missing nodes. False when the path has no segment, or too many.
    bool SetValue(std::wstring_view path, std::wstring_view value);

    // Replaces the tree with that of a file's contents, and the other way round. Whether the contents were read whole:
    // what is damaged is passed over, and the rest kept.
    bool ReadText(std::string_view contents);
    std::string WriteText() const;

    // Carries what was stored under the components' earlier identifiers over to their current ones. Only for the
    // program's own settings.
    void RenameLegacyIdentifiers();

    // Gives every value of the other document that this one lacks, as a damaged file takes what it lost from the
    // defaults.
    void AddMissingValues(const SettingsDocument& defaults);

    // All nodes at a path, in the file's order, for a reader that walks a list.
    std::vector<const SettingsNode*> NodesAt(std::wstring_view path) const;

    // False, with an empty tree, when the file is missing or cannot be read: when another program holds it, or when it
    // is far larger than any that this program writes. A file that was read with damage gives what could be read.
    bool Load(const std::wstring& path);

    // Whether the last Load found a file that it could not read. Save leaves that file alone.
    bool CouldNotRead() const { return !m_unreadablePath.empty(); }

    // Whether the last Load found damage in its file, and Save has not yet replaced it.
    bool ReadWithDamage() const { return !m_damagedPath.empty(); }

    // For a reader that finds part of what the file of the last Load holds unreadable: it is kept as a damaged one.
    void TakeAsDamaged(const std::wstring& path) { m_damagedPath = path; }

    // Replaces the file. False, with the old file untouched, on any failure, and for a file that the last Load found
    // but could not read: this tree lacks what that file holds. A file that was read with damage is first kept beside
    // it, once (see KeepDamagedCopy); without that copy it is not replaced.
    [[nodiscard]] bool Save(const std::wstring& path);

    // Empties the tree for a fresh fill, remembering a file that could not be read whole.
    void Clear() { m_root = SettingsNode{}; }

private:
    SettingsNode m_root;
    std::wstring m_unreadablePath;
    std::wstring m_damagedPath;
};

} // namespace ovra
