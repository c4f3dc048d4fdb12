// Songbook with its real window and the default skin, started by a fake host. The host's player plays ".mp3" files,
// titles each with its file name in brackets, and measures each as a minute.
#pragma once

#include "FakeHost/FakeHost.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Songbook/BasicPlaylist.h"
#include "Songbook/Resource.h"
#include "Support/Desktop.h"
#include "Support/TempFolder.h"

namespace ovra::test {

using Texts = std::vector<std::wstring>;

struct SongbookRig
{
    SongbookRig();
    ~SongbookRig() { Stop(); }

    void Start();
    void Stop();
    void Restart();

    std::wstring Setting(const std::wstring& name) const;
    void SetSetting(const std::wstring& name, const std::wstring& value);

    // Makes an empty file in the music folder.
    std::wstring Touch(const std::wstring& name) const { return music.Write(name, "").native(); }

    // Writes a playlist in which each letter is a track of ten seconds, titled with that letter.
    std::wstring WriteList(const std::wstring& name, std::string_view letters) const;
    std::wstring PathOf(const std::wstring& letter) const { return (music / (letter + L".mp3")).native(); }

    void Send(const Action& action) const { Deliver(*component, action); }
    void Send(const Action& action, const std::wstring& fileName) const;
    void Open(const std::wstring& playlist) const { Send(msg::kOpenPlaylist, playlist); }
    void Command(int id) const { SendMessageW(Window(), WM_COMMAND, id, 0); }
    void Search(const wchar_t* text) const { SetDlgItemTextW(Window(), IDC_SEARCH, text); }
    void Select(const std::vector<int>& rows) const;
    [[nodiscard]] bool WaitUntilAdded() const;
    [[nodiscard]] bool WaitForTitle(const std::wstring& title) const;

    HWND Window() const { return component->GetWindow().GetHwnd(); }
    HWND ListBox() const { return GetDlgItem(Window(), IDC_LIST); }
    int AskListBox(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    PlaylistSession& Session() const { return component->GetWindow().GetSession(); }

    // Titles, run together.
    std::wstring All() const;
    std::wstring Selected() const;
    std::wstring Current() const;

    TempFolder music;
    TempFolder profile;
    const FormatList formats{{L"*.mp2;*.mp3", L"MPEG"}, {L"*.cda", L"CD"}};
    FakeHost host;
    std::wstring loaded; // the player's file
    std::wstring played; // the names of all that it was told to play, run together
    std::unique_ptr<BasicPlaylist> component;
};

} // namespace ovra::test
