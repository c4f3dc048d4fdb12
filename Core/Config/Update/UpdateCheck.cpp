/*
 * Carries a check from the decision to the message box. CheckForUpdates decides by trigger,
 * consent and day stamp, a worker fetches the answer as text, and ShowResultIfReady takes it up
 * later on the thread that calls it. m_running bars a second check until the result has been
 * shown, and m_answered hands m_answer over from the worker.
 */
#include "Config/Update/UpdateCheck.h"

#include "Base/Encoding.h"
#include "Base/Numbers.h"
#include "Base/Text.h"
#include "BuildSettings.h"
#include "Config/Update/OvraConfigUpdateAvailable.h"

#include <chrono>

namespace ovra {
namespace {

constexpr std::wstring_view kStamp = L"Core.AutoUpdateStamp"; // the day of the last check
constexpr int kDaysBetweenChecks = 14;

// In whole days since 1970.
std::int64_t Today()
{
    return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()).time_since_epoch().count();
}

// All three values are required, so an answer such as "No updates" gives nothing. The changes end
// at an empty line and may therefore span several lines.
std::optional<AvailableUpdate> ParseUpdate(std::wstring_view answer)
{
    AvailableUpdate update{.version = ExtractValue(answer, L"Latest:", L" v", L"\r\n"),
                           .link = ExtractValue(answer, L"Link:", L" ", L"\r\n"),
                           .changes = ExtractValue(answer, L"Changes:", L" ", L"\r\n\r\n")};
    if (update.version.empty() || update.link.empty() || update.changes.empty())
        return std::nullopt;
    return update;
}

} // namespace

void UpdateCheck::CheckForUpdates(Trigger trigger)
{
    if (m_running)
        return;

    // A yes counts from the next start on.
    const bool allowed = m_config.ValueEquals(core_setting::kAutoUpdate, L"true");
    if (m_config.GetValue(core_setting::kAutoUpdate).empty())
        AskForConsent();

    // A manual check needs neither consent nor a due date.
    if (trigger == Trigger::Manual || (allowed && IsAutomaticCheckDue()))
        Start(trigger);
    else if (allowed && m_config.GetValue(kStamp).empty())
        m_config.SetValue(kStamp, L"0"); // due at the next start
}

void UpdateCheck::AskForConsent() const
{
    const int answer = MessageBoxW(m_owner,
                                   L"Ovra can automatically check for new builds in order to ensure you're using the "
                                   L"latest version.\n\nWould you like to enable this feature?",
                                   L"Enable Update Check?", MB_YESNO | MB_ICONQUESTION);
    // A no is stored as well, which keeps the question from coming back.
    m_config.SetValue(core_setting::kAutoUpdate, BoolText(answer == IDYES));
}

bool UpdateCheck::IsAutomaticCheckDue() const
{
    const std::wstring stamp = m_config.GetValue(kStamp);
    // A stamp of 20000 is due from day 20014 on, not on 20013. A missing stamp is not due, while
    // "0" is.
    return !stamp.empty() && Today() - ParseInt(stamp) >= kDaysBetweenChecks;
}

void UpdateCheck::Start(Trigger trigger)
{
    // Stamped before the answer is known, so a failed check also uses up the fortnight.
    m_config.SetValue(kStamp, std::to_wstring(Today()));
    m_trigger = trigger;
    m_running = true;

    const std::wstring version{build::kVersion};
    const std::wstring object = L"version.php?app=ovra&ver=" + version + L"&beta=" +
                                BoolText(m_config.ValueEquals(core_setting::kAutoUpdateBeta, L"true"));
    // The worker uses this object's members. As the last member, the thread is stopped and joined
    // before they are destroyed.
    m_worker = std::jthread{[this, version, object](std::stop_token stop) {
        if (!m_server.host.empty())
            m_answer = FetchFromServer(m_server, object, L"OvraAudioPlayer/" + version, stop).value_or("");
        // Set last and after a failure too, or the check would never end.
        m_answered = true;
    }};
}

void UpdateCheck::ShowResultIfReady()
{
    // Cleared before the box opens, so a call made while it is up does not show the answer twice.
    if (!m_answered.exchange(false))
        return;
    ShowResult(NarrowToWide(m_answer));
    m_running = false;
}

void UpdateCheck::ShowResult(const std::wstring& answer) const
{
    if (std::optional<AvailableUpdate> update = ParseUpdate(answer))
    {
        OvraConfigUpdateAvailable dialog{m_core, std::move(*update)};
        dialog.SetParent(m_owner);
        dialog.Create(true, true);
    }
    else if (m_trigger == Trigger::Manual && answer == L"No updates")
    {
        MessageBoxW(m_owner, L"You have the latest version", L"No Updates", MB_ICONINFORMATION);
    }
    else if (m_trigger == Trigger::Manual && (answer.empty() || answer == L"fail"))
    {
        MessageBoxW(m_owner,
                    L"Unable to connect?\n\nDo you use a Proxy to connect to the Internet? If so Ovra will use the "
                    L"same settings that Internet Explorer uses.",
                    L"Error", MB_ICONERROR);
    }
}

} // namespace ovra
