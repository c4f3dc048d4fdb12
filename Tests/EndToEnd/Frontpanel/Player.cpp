/*
 * Starts the program, waits for its main window, works out where a skin's controls lie on the
 * screen, and polls screenshots for a colour. AreaOf and PointOn measure from the window that
 * Start stores, so a start must have succeeded before either is called.
 */
#include "Player.h"

#include "SkinFiles/SkinPack.h"
#include "SkinVocabulary/PrismGUISystem.h"

namespace ovra::test {
namespace {

constexpr int kTolerance = 8; // blending darkens a little

} // namespace

HWND WaitForMainWindow()
{
    // It has the track's title from its first frame on.
    return WaitForWindow([](HWND window) { return ClassOf(window) == L"PrismWndClass" && TextOf(window) != L"Ovra"; });
}

bool Player::Start()
{
    window = app.Start() ? WaitForMainWindow() : nullptr;
    return window != nullptr;
}

bool Player::StartWith(const std::filesystem::path& track)
{
    // Saved before the start, so that the setting is there when the program comes up.
    app.SaveSettings({{L"Ovra.Core.Settings.LastFile", track}});
    return Start();
}

RECT Player::AreaOf(ControlId control, const wchar_t* document) const
{
    PrismGUISystem skin;
    skin.LoadFromDocument(SkinPack{Installed(L"Default.zip")}.ReadDocument(document).value().document, document);
    const POINT corner = PointIn(window, 0, 0);
    // Skin coordinates are moved by the window's origin on the screen. A control that the document
    // lacks makes at(0) throw.
    const GUIRect area = skin.FindByControlId(control).at(0)->GetRect().Offset(corner.x, corner.y);
    return {area.left, area.top, area.right, area.bottom};
}

POINT Player::PointOn(ControlId control, double across, const wchar_t* document) const
{
    const RECT area = AreaOf(control, document);
    // The cast drops the fraction: from 10 to 31 at 0.5 gives 10 + 10 = 20.
    return {area.left + static_cast<LONG>((area.right - area.left) * across), (area.top + area.bottom) / 2};
}

bool Player::WaitForColour(HWND shown, COLORREF colour, int atLeast)
{
    return WaitUntil([&] { return Screenshot(shown).Count(colour, kTolerance) >= atLeast; });
}

bool Player::WaitForNoColour(HWND shown, COLORREF colour)
{
    return WaitUntil([&] { return Screenshot(shown).Count(colour, kTolerance) == 0; });
}

std::filesystem::path Player::Installed(const std::wstring& name)
{
    return OvraApp::DocumentsFolder() / L"Interfaces" / name;
}

} // namespace ovra::test
