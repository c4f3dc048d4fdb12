#include "Host/TagChanges.h"

#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PlaylistMessages.h"

#include <algorithm>

namespace ovra {

void EndTagChange(const HostClient& host, const std::wstring& file, TagChange::State state, HWND owner)
{
    PathText name{file};
    host.SendTo(kToEverybody, msg::kReloadFile, msg::kReloadFile.value(name));
    for (const Identifier receivers : {destination::kCore, destination::kUserComponents})
        host.SendTo({receivers}, msg::Notify::kTagsChanged, msg::Notify::kFileName(name));

    if (state == TagChange::State::Failed)
    {
        const std::wstring text =
            L"Unable to write to: \n'" + file + L"'\n\nPlease ensure that the file is not in use.";
        MessageBoxW(owner, text.c_str(), L"Unable to write", MB_ICONERROR);
    }
}

void TagChanges::Keep(std::wstring file, std::shared_ptr<TagChange> change)
{
    m_out.push_back({std::move(file), std::move(change)});
}

void TagChanges::EndAnswered(const HostClient& host)
{
    // Taken out first: a failure's box lets the heartbeat in again.
    std::vector<Out> answered;
    const auto still = std::ranges::partition(
        m_out, [](const Out& out) { return out.change->WaitUntil({}) == TagChange::State::Running; });
    std::ranges::move(still, std::back_inserter(answered));
    m_out.erase(still.begin(), still.end());
    for (const Out& out : answered)
        EndTagChange(host, out.file, out.change->WaitUntil({}), nullptr);
}

} // namespace ovra
