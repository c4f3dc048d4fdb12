#include "Config/HandOver.h"

#include "Base/Path.h"
#include "Base/Text.h"
#include "Framework/FileKinds.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr std::uint64_t kSameSelectionMs = 1000;
constexpr Address kToPlaylist{.destination = destination::kEverybody, .type = component_type::kPlaylist};

// Whether the path's last name ends in what looks like a file's extension: a dot and a few letters or digits, one of
// them a letter. A folder seldom has one; "Vol.2" or "Mr. Big" do not look like it.
bool HasFileExtension(std::wstring_view path)
{
    constexpr std::size_t kLongestExtension = 8;
    const std::wstring_view extension = ExtensionOf(path).substr(std::min<std::size_t>(ExtensionOf(path).size(), 1));
    return !extension.empty() && extension.size() <= kLongestExtension &&
           std::ranges::all_of(extension, [](wchar_t unit) { return IsLetter(unit) || IsDigit(unit); }) &&
           std::ranges::any_of(extension, IsLetter);
}

} // namespace

void HandOver::Handle(const Arguments& batch, std::uint64_t nowMs)
{
    bool enqueue = m_lastBatchMs && nowMs - *m_lastBatchMs <= kSameSelectionMs;
    m_lastBatchMs = nowMs;

    for (const std::wstring& argument : batch)
    {
        if (argument.starts_with(L'/'))
        {
            enqueue |= EqualsNoCase(argument, kEnqueueSwitch);
            continue;
        }
        if (HandleFinalArgument(argument))
            return;

        const std::wstring path = IsDriveArgument(argument) ? argument.substr(0, 2) + L'\\' : argument;
        if (!IsForPlaylist(path))
            continue;
        m_host.SendTo(kToPlaylist, enqueue ? msg::DragDrop::kFileEnqueue : msg::DragDrop::kFile,
                      msg::DragDrop::kFileName(PathText{path}), msg::DragDrop::kWasPlaylist(false));
        enqueue = true;
    }
}

bool HandOver::HandleFinalArgument(const std::wstring& argument) const
{
    if (EqualsNoCase(argument, kUninstallWord))
    {
        m_uninstall();
        return true;
    }
    if (HasExtension(argument, {L".osf", L".osk"}))
    {
        // Nothing after the question mark: each window takes its own document from the pack.
        using namespace msg::OpenInterface;
        m_host.Send(kAction, kFileName(PathText{argument + L'?'}), kFade(true), kDontReposition(false));
        return true;
    }
    if (HasExtension(argument, L".opf"))
    {
        m_host.SendTo(kToPlayer, msg::DragDrop::kFile, msg::DragDrop::kFileName(PathText{argument}));
        return true;
    }
    return false;
}

// Decided by the text alone, as the disk may be asleep: what has no file's extension may be a folder, which the
// playlist finds out off this thread, and a file of another kind is left out.
bool HandOver::IsForPlaylist(const std::wstring& path) const
{
    const FormatList* formats = m_host.Ask(msg::kGetFileExtensions);
    return IsPlaylistFile(path) || (formats && IsPlayable(path, *formats)) || !HasFileExtension(path);
}

} // namespace ovra
