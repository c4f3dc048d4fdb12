#include "Config/HandOver.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "Framework/FileKinds.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"

namespace ovra {
namespace {

constexpr std::uint64_t kSameSelectionMs = 1000;
constexpr Address kToPlaylist{.destination = destination::kEverybody, .type = component_type::kPlaylist};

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

// What is no file may be a folder or an address; the playlist sorts those out.
bool HandOver::IsForPlaylist(const std::wstring& path) const
{
    const FormatList* formats = m_host.Ask(msg::kGetFileExtensions);
    return IsPlaylistFile(path) || (formats && IsPlayable(path, *formats)) || !FileExists(path);
}

} // namespace ovra
