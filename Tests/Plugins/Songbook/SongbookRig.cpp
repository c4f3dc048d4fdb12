/*
 * Builds a fake host around the playlist component and reduces the component's state to short
 * strings of letters that a test can compare. The constructor only prepares the host's answers,
 * and Start has to run before anything that reaches the component or its window. The host, its
 * settings and the temporary folders outlive the component, so Restart shows what one run leaves
 * to the next.
 */
#include "SongbookRig.h"

#include "Base/Path.h"
#include "Framework/Messages/CoreMessages.h"
#include "Lists.h"
#include "Support/Process.h"

namespace ovra::test {
namespace {

const std::wstring kPrefix = L"Ovra.Components.songbook.Settings.";

// Drops the folder and the extension, so that a path ending in "\b.mp3" gives "b".
std::wstring NameOf(std::wstring_view path)
{
    return std::wstring{FileNameOf(WithoutExtension(path))};
}

} // namespace

SongbookRig::SongbookRig()
{
    using namespace msg;
    host.Answer(kGetDocumentsDir, PathText{AsFolder(BuildFolder().native())});
    host.Answer(kGetUserSettingsDir, PathText{AsFolder(profile.Path().native())});
    // The host gets a pointer, which holds because formats is declared before host and so is
    // destroyed after it.
    host.Answer(kGetFileExtensions, &formats);
    host.On(Tags::kGetUserString, [](const ComponentMessage& message) {
        const std::wstring name = NameOf(message.FindParameter(Tags::kFileName)->View());
        message.Answer(Tags::kGetUserString.value, LongText{L"[" + name + L"]"});
    });
    host.On(GetLength::kAction, [](const ComponentMessage& message) { message.Answer(GetLength::kLength, 60'900); });
    host.On(kLoadFile,
            [this](const ComponentMessage& message) { loaded = message.FindParameter(kLoadFile.value)->View(); });
    host.On(kGetLoadedFileName,
            [this](const ComponentMessage& message) { message.Answer(kGetLoadedFileName.value, PathText{loaded}); });
    // Counts on the load having come first: the play message carries no name here, so the last
    // loaded path supplies it. Playing b.mp3 twice adds "bb".
    host.On(kPlay, [this](const ComponentMessage&) { played += NameOf(loaded); });
    SetSetting(L"Window.visible", L"true");
}

void SongbookRig::Start()
{
    // Loaded once for the whole process, and shared by restarts and later rigs. The component
    // itself is made from the class linked into the test.
    static const HMODULE resources = LoadLibraryW((BuildFolder() / "Plugins" / "Songbook.dll").c_str());
    component = std::make_unique<BasicPlaylist>(&host);
    StartComponent(*component, resources);
}

void SongbookRig::Stop()
{
    // The destructor stops as well, so this also runs after an earlier Stop or without any Start,
    // when Send would have no component to deliver to.
    if (component)
        Send(msg::kKill);
    component.reset();
}

void SongbookRig::Restart()
{
    Stop();
    // The new run begins with an empty player, while played goes on growing across restarts.
    loaded.clear();
    Start();
}

std::wstring SongbookRig::Setting(const std::wstring& name) const
{
    return host.GetSetting(kPrefix + name);
}

void SongbookRig::SetSetting(const std::wstring& name, const std::wstring& value)
{
    host.SetSetting(kPrefix + name, value);
}

// For "ab" the lines are "#EXTINF:10,a", "a.mp3", "#EXTINF:10,b" and "b.mp3". The tracks
// themselves are not created; a test that needs one calls Touch.
std::wstring SongbookRig::WriteList(const std::wstring& name, std::string_view letters) const
{
    std::string contents;
    for (const char letter : letters)
        contents += std::string{"#EXTINF:10,"} + letter + "\n" + letter + ".mp3\n";
    return music.Write(name, contents).native();
}

void SongbookRig::Send(const Action& action, const std::wstring& fileName) const
{
    Deliver(*component, action, msg::DragDrop::kFileName(PathText{fileName}));
}

void SongbookRig::Select(const std::vector<int>& rows) const
{
    // Row -1 stands for all rows, so an empty list of rows just clears the selection. Otherwise
    // the caret ends on the last row given.
    AskListBox(LB_SETSEL, FALSE, -1);
    for (const int row : rows)
    {
        AskListBox(LB_SETSEL, TRUE, row);
        AskListBox(LB_SETCARETINDEX, row);
    }
}

bool SongbookRig::WaitUntilAdded() const
{
    return WaitUntil([this] { return !Session().GetAddingProgress(); });
}

bool SongbookRig::WaitForTitle(const std::wstring& title) const
{
    return WaitUntil([&] { return TextOf(Window()) == title; });
}

int SongbookRig::AskListBox(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return static_cast<int>(SendMessageW(ListBox(), message, wParam, lParam));
}

// Includes the entries that a search hides, unlike Selected.
std::wstring SongbookRig::All() const
{
    return LettersOf(Session().GetList().GetEntries());
}

std::wstring SongbookRig::Selected() const
{
    Entries selected;
    // Rows count only what the search shows, so a selected entry that is hidden is missing from
    // the result.
    for (int row = 0; row < AskListBox(LB_GETCOUNT); ++row)
    {
        if (AskListBox(LB_GETSEL, row))
            selected.push_back(Session().GetList().AtRow(row));
    }
    return LettersOf(selected);
}

std::wstring SongbookRig::Current() const
{
    const EntryPtr& current = Session().GetList().GetCurrentEntry();
    return current ? current->m_displayText : L"";
}

} // namespace ovra::test
