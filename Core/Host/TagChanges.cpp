#include "Host/TagChanges.h"

#include "Base/File.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Host/LaterBoxes.h"

#include <algorithm>
#include <utility>

namespace ovra {

void EndTagChange(const HostClient& host, const std::wstring& file, TagChange::State state, HWND owner)
{
    ForgetTagInfo(file);
    PathText name{file};
    host.SendTo(kToEverybody, msg::kReloadFile, msg::kReloadFile.value(name));
    for (const Identifier receivers : {destination::kCore, destination::kUserComponents})
        host.SendTo({receivers}, msg::Notify::kTagsChanged, msg::Notify::kFileName(name));

    if (state == TagChange::State::Failed)
    {
        const std::wstring text =
            L"Unable to write to: \n'" + file + L"'\n\nPlease ensure that the file is not in use.";
        GetLaterBoxes().Raise({text, L"Unable to write", MB_ICONERROR, owner, true});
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

void TagChanges::EndAll(const HostClient& host, std::chrono::steady_clock::time_point deadline)
{
    const std::vector<Out> out = std::exchange(m_out, {});
    // Every change has the same deadline, so waiting for them one after another takes no longer than for the last.
    std::vector<TagChange::State> states;
    for (const Out& change : out)
        states.push_back(change.change->WaitUntil(deadline - kGraceForWrites));

    // A file that answered just now and whose writing is under way is best not cut off half way: those writings have
    // what is left of the deadline, all together. One that has not begun never will.
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        if (states[i] == TagChange::State::Running && !out[i].change->Abandon())
            states[i] = out[i].change->WaitUntil(deadline);
    }

    std::wstring unwritten;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        if (states[i] == TagChange::State::Running)
            unwritten += L"\n'" + out[i].file + L"'";
        else
            EndTagChange(host, out[i].file, states[i], nullptr);
    }
    if (unwritten.empty())
        return;
    const std::wstring text =
        L"These files did not answer before Ovra closed, so their tags were not written:\n" + unwritten;
    MessageBoxW(nullptr, text.c_str(), L"Not written", MB_ICONWARNING);
}

bool TagChanges::IsOut(std::wstring_view file) const
{
    return std::ranges::any_of(m_out, [&](const Out& out) { return IsSamePath(out.file, file); });
}

} // namespace ovra
