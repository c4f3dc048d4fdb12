// Asks the update server whether there is a newer build: on demand, and at most once a fortnight by itself. A worker
// only fetches the answer; the decisions and the windows are the interface thread's. Nothing is ever downloaded.
#pragma once

#include "Config/Update/InternetClient.h"
#include "Host/CoreConfig.h"

#include <atomic>
#include <thread>

namespace ovra {

class UpdateCheck
{
public:
    enum class Trigger
    {
        Automatic, // says nothing unless there is an update
        Manual
    };

    // Without a host no request is made, and every check fails. The destructor gives up a check that is running.
    UpdateCheck(OvraCoreBase& core, ServerAddress server) : m_core(core), m_config(core), m_server(std::move(server)) {}

    // The owner of its boxes and its dialog.
    void SetOwner(HWND owner) { m_owner = owner; }

    // Starts a check when one is due. The very first call asks the user whether there are to be automatic ones.
    void CheckForUpdates(Trigger trigger);

    // Call it regularly. Once the answer is there it is shown, and the call returns when the user has read it.
    void ShowResultIfReady();
    bool HasResult() const { return m_answered; }

    // From the start of a check until its result has been dismissed.
    bool IsRunning() const { return m_running; }

private:
    void AskForConsent() const;
    bool IsAutomaticCheckDue() const;
    void Start(Trigger trigger);
    void ShowResult(const std::wstring& answer) const;

    OvraCoreBase& m_core;
    CoreConfig m_config;
    const ServerAddress m_server;
    HWND m_owner = nullptr;
    Trigger m_trigger = Trigger::Automatic;
    bool m_running = false;

    std::string m_answer; // the worker's until it sets the flag; empty after a failure
    std::atomic<bool> m_answered = false;
    std::jthread m_worker;
};

} // namespace ovra
