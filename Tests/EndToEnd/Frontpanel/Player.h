// The real program with Frontpanel as its only plug-in, and where the controls of the default skin are on the screen.
#pragma once

#include "SkinVocabulary/ControlId.h"
#include "Support/Desktop.h"
#include "Support/Input.h"
#include "Support/OvraApp.h"
#include "Support/Picture.h"

#include <gtest/gtest.h>

namespace ovra::test {

inline const std::wstring kSkinSetting = L"Ovra.Components.frontpanel.Settings.Interface.filename";

HWND WaitForMainWindow();

class Player : public testing::Test
{
protected:
    [[nodiscard]] bool Start();
    [[nodiscard]] bool StartWith(const std::filesystem::path& track);
    [[nodiscard]] bool Restart() { return app.Quit() && Start(); }

    // The lowest control of that kind in one of the default pack's documents. `across` runs from 0 to 1.
    RECT AreaOf(ControlId control, const wchar_t* document = L"default.psd") const;
    POINT PointOn(ControlId control, double across = 0.5, const wchar_t* document = L"default.psd") const;

    // Until about that many of a window's pixels have the colour, or none has.
    [[nodiscard]] static bool WaitForColour(HWND shown, COLORREF colour, int atLeast);
    [[nodiscard]] static bool WaitForNoColour(HWND shown, COLORREF colour);

    static std::filesystem::path Installed(const std::wstring& name);

    TempFolder files;
    OvraApp app{{.plugins = {{L"Frontpanel"}}}};
    HWND window = nullptr;
};

} // namespace ovra::test
