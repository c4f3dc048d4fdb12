#include "Config/HandOver.h"

#include "Base/Path.h"
#include "Base/Text.h"
#include "Base/Zip.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"

namespace ovra {
namespace {

constexpr std::uint64_t kSameSelectionMs = 1000;
constexpr Address kToPlaylist{.destination = destination::kEverybody, .type = component_type::kPlaylist};

bool IsPackage(std::wstring_view argument)
{
    return HasExtension(argument, {L".osf", L".osk", L".opf"});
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

        // Decided by the text alone, as the disk may be asleep: a name that is neither a playlist nor a track may be
        // a folder, even one with a dot in its name, and the playlist finds out off this thread what it is.
        const std::wstring path = IsDriveArgument(argument) ? argument.substr(0, 2) + L'\\' : argument;
        m_host.SendTo(kToPlaylist, enqueue ? msg::DragDrop::kFileEnqueue : msg::DragDrop::kFile,
                      msg::DragDrop::kFileName(PathText{path}), msg::DragDrop::kWasPlaylist(false));
        enqueue = true;
    }
}

bool HandOver::HandleFinalArgument(const std::wstring& argument)
{
    if (EqualsNoCase(argument, kUninstallWord))
    {
        m_uninstall();
        return true;
    }
    if (!IsPackage(argument))
        return false;
    m_packages.push_back({argument, std::nullopt});
    TakeReadPackages();
    return true;
}

void HandOver::TakeReadPackages()
{
    // Taken out first: what a package is handed to may bring up a box, which lets the heartbeat in again.
    std::vector<std::wstring> answered;
    std::erase_if(m_packages, [&](Package& package) {
        if (!package.read || !package.read->IsStarted())
            package.read.emplace(L"package", package.path, [path = package.path] { return ZipReader{path}.IsOpen(); });
        if (!package.read->Wait(BoundedCall<bool>::Clock::now()))
            return false;
        answered.push_back(std::move(package.path));
        return true;
    });
    for (const std::wstring& package : answered)
        HandOn(package);
}

void HandOver::HandOn(const std::wstring& package) const
{
    if (HasExtension(package, L".opf"))
    {
        m_host.SendTo(kToPlayer, msg::DragDrop::kFile, msg::DragDrop::kFileName(PathText{package}));
        return;
    }
    // Nothing after the question mark: each window takes its own document from the pack.
    using namespace msg::OpenInterface;
    m_host.Send(kAction, kFileName(PathText{package + L'?'}), kFade(true), kDontReposition(false));
}

} // namespace ovra
