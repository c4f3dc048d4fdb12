/*
 * Sets up a program folder with a pack of two skins, loads the Prism library into the test host
 * and talks to it by messages. Settings belong before Start, which loads the library and finds its
 * window. The waiting methods return false when their time runs out, so a test has to check them.
 */
#include "PrismFixture.h"

#include "Prism/MessageText.h"

namespace ovra::v4::test {

Prism::Prism()
{
    WritePack(skins + L"Default.zip", {{L"default.psd", MakeSkin(200, 100, kSkinRed, {{L"stop", {0, 0, 20, 20}}})},
                                       {L"thin.psd", MakeSkin(100, 20, kSkinGreen)}});
    host.Answer(word::kGetWorkingDir, ToText(root.Path().wstring() + L'\\'));
    Setting("Window.visible") = "true";
}

Prism::~Prism()
{
    host.UnloadAll();
    // A failed check in a destructor still counts against the test that has just run.
    EXPECT_TRUE(host.modelessWindows.empty());
    EXPECT_EQ(FindWindowW(L"PrismWndClass", nullptr), nullptr);
}

void Prism::Start()
{
    ASSERT_TRUE(host.Load(L"Prism"));
    for (const HWND candidate : TopWindows())
    {
        // Windows of this class without an owner are passed over; window stays null if none fits.
        if (ClassOf(candidate) == L"PrismWndClass" && GetWindow(candidate, GW_OWNER))
            window = candidate;
    }
}

std::string& Prism::Setting(const std::string& name)
{
    // "Window.visible" becomes "Ovra.Components.prisminterface.Settings.Window.visible". The
    // reference lets a test write the value as well as read it.
    return host.settings["Ovra.Components.prisminterface.Settings." + name];
}

void Prism::Open(const std::wstring& path)
{
    host.Send(word::OpenInterface::kAction, word::kFileName(ToText(path)));
}

std::wstring Prism::CurrentSkin()
{
    return ToWide(host.Ask(word::kGetLastInterface));
}

bool Prism::WaitForSkin(const std::wstring& path)
{
    return WaitUntil([&] { return CurrentSkin() == path; });
}

bool Prism::WaitForWord(const Action& action, int count)
{
    // At least that many, since more may arrive between two looks.
    return WaitUntil([&] { return host.Count(action) >= count; });
}

bool Prism::WaitForColour(HWND shown, Pixel colour, int pixels)
{
    return WaitUntil([&] {
        PumpFor(100ms); // taking a picture holds up the window's own frames
        return Screenshot(shown).Count(RGB(RedOf(colour), GreenOf(colour), BlueOf(colour)), 8) >= pixels;
    });
}

} // namespace ovra::v4::test
