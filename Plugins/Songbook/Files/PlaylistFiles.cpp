/*
 * Picks a playlist's format by its extension, reads the file through the disk questions and hands
 * the text to that format's reader, with the playlist's full folder as the base for relative
 * paths. Writing always produces M3U, in an encoding chosen from the name and the entries' paths.
 */
#include "Songbook/Files/PlaylistFiles.h"

#include "Base/Encoding.h"
#include "Base/File.h"
#include "Base/Path.h"
#include "Framework/FileKinds.h"
#include "Songbook/Files/Disk.h"
#include "Songbook/Files/PlaylistFormats.h"

#include <algorithm>

namespace ovra {
namespace {

enum class Format
{
    Unknown,
    M3u,
    Pls,
    Wpl
};

Format FormatOf(std::wstring_view path)
{
    const std::wstring_view extension = ExtensionOf(path);
    // A match anywhere in the extension counts, so "m3u" takes in ".m3u8" as well.
    if (ContainsNoCase(extension, L"m3u"))
        return Format::M3u;
    if (ContainsNoCase(extension, L"pls"))
        return Format::Pls;
    return ContainsNoCase(extension, L"wpl") ? Format::Wpl : Format::Unknown;
}

bool HasAnsiPath(const EntryPtr& entry)
{
    // A character that the ANSI code page lacks does not survive the round trip, so the path then
    // compares unequal.
    return NarrowToWide(WideStringToNarrow(entry->m_path)) == entry->m_path;
}

} // namespace

PlaylistReading TryReadingPlaylistFile(const std::wstring& path, const FormatList& formats)
{
    const Format format = FormatOf(path);
    if (format == Format::Unknown)
        return {};
    const DiskReading reading = TryReadingFromDisk(path);
    if (!reading.contents)
        return {.unanswered = !reading.final};
    const std::optional<Bytes>& contents = reading.contents;

    const std::wstring folder{FolderOf(FullPathOf(path))};
    if (format == Format::M3u)
        return {ReadM3u(AsText(*contents), folder)};
    if (format == Format::Pls)
        return {ReadPls(AsText(*contents), folder)};

    // These lists hold films and pictures too.
    Entries entries = ReadWpl(AsText(*contents), folder);
    std::erase_if(entries, [&](const EntryPtr& entry) { return !IsPlayable(entry->m_path, formats); });
    return {std::move(entries)};
}

bool IsWritablePlaylist(std::wstring_view path)
{
    // A name with an unknown extension passes too, and gets M3U contents.
    return !path.empty() && FormatOf(path) != Format::Pls && FormatOf(path) != Format::Wpl;
}

std::string FormatPlaylistFile(std::wstring_view path, const Entries& entries)
{
    // One path that ANSI would spoil turns the whole file to UTF-8. Titles are not weighed, and an
    // empty list saved as ".m3u" is ANSI.
    const bool ansi = !HasExtension(path, L".m3u8") && std::ranges::all_of(entries, HasAnsiPath);
    return WriteM3u(entries, ansi ? M3uEncoding::Ansi : M3uEncoding::Utf8);
}

bool WritePlaylistFile(const std::wstring& path, const Entries& entries)
{
    return ReplaceFileContents(path, AsBytes(FormatPlaylistFile(path, entries)));
}

} // namespace ovra
