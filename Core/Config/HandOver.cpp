#include "Config/HandOver.h"

#include "Base/Path.h"
#include "Base/Text.h"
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

        // Decided by the text alone, as the disk may be asleep: a name that is neither a playlist nor a track may be
        // a folder, even one with a dot in its name, and the playlist finds out off this thread what it is.
        const std::wstring path = IsDriveArgument(argument) ? argument.substr(0, 2) + L'\\' : argument;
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

} // namespace ovra
