// A small host of interface version 4, which the program itself no longer is. It loads the real libraries, routes
// their words, keeps their settings and menu items, serves their modeless windows and answers from a table.
#pragma once

#include "Prism/Framework/BaseComponent.h"

#include <functional>
#include <list>
#include <map>

namespace ovra::v4::test {

class HostV4 final : public OvraCoreBase
{
public:
    using Handler = std::function<void(const ComponentMessage&)>;

    struct MenuItem
    {
        unsigned uid;
        std::string text;
        bool checked = false;
    };

    HostV4();
    ~HostV4();

    // Loads and starts a plug-in of the program folder, such as L"Glance"; null when that fails.
    BaseComponent* Load(const std::wstring& name);

    // Kills and frees them all. The settings stay, so a Load after this is a restart.
    void UnloadAll();

    void SendMessage(ComponentMessage* message) override;

    // Replaces the handler of a word, which sees the message before any component does.
    void On(const Action& action, Handler handler) { m_handlers[action.word] = std::move(handler); }

    template <typename T>
    void Answer(const ValueAction<T>& action, std::type_identity_t<T> value)
    {
        On(action, [=](const ComponentMessage& message) {
            if (T* variable = message.FindParameter(action.value))
                *variable = value;
        });
    }

    // How often the word was sent.
    int Count(const Action& action) { return m_counts[action.word]; }

    // Null when there is no such item.
    const MenuItem* FindMenuItem(std::string_view text) const;
    void ChooseMenuItem(std::string_view text);

    // Opens the options page, and acts on it from inside its own message loop.
    void WithOptions(std::function<void(HWND)> act);

    std::map<std::string, std::string> settings; // by whole key
    std::vector<MenuItem> menu;
    std::vector<OvraWindow*> modelessWindows;

private:
    struct Plugin
    {
        UniqueModule module;
        BaseComponent* component;
    };

    static LRESULT CALLBACK ServeModelessWindows(int code, WPARAM removal, LPARAM message);
    static void Unhook(HHOOK hook) { UnhookWindowsHookEx(hook); }

    void AnswerSettingsAndWindows();
    void AnswerMenuWords();

    std::list<Plugin> m_plugins;
    std::map<std::string, Handler> m_handlers;
    std::map<std::string, int> m_counts;
    unsigned m_lastUid = 0;
    Unique<HHOOK, Unhook> m_hook; // works in whichever loop the test pumps
};

} // namespace ovra::v4::test
