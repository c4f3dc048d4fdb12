// The real Prism library in the version-4 test host, with a program folder of its own that holds a default skin.
#pragma once

#include "Framework/Windows/Geometry.h"
#include "HostV4/HostV4.h"
#include "Prism/PlayerWords.h"
#include "SkinFixtures/SkinFixtures.h"
#include "Support/Desktop.h"
#include "Support/Input.h"
#include "Support/MessageBoxes.h"
#include "Support/Picture.h"

#include <gtest/gtest.h>

namespace ovra::v4::test {

using namespace ovra::test;

class Prism : public testing::Test
{
protected:
    Prism();
    ~Prism() override;

    void Start();
    std::string& Setting(const std::string& name);

    void Open(const std::wstring& path);
    std::wstring CurrentSkin();
    [[nodiscard]] bool WaitForSkin(const std::wstring& path);
    [[nodiscard]] bool WaitForWord(const Action& action, int count = 1);

    // Whether that many pixels of the window come to have the colour, on the screen.
    [[nodiscard]] static bool WaitForColour(HWND shown, Pixel colour, int pixels);

    TempFolder root;
    const std::wstring skins = (root / "Interfaces/").wstring();

    // 200 x 100 and red, with a stop button in its top-left corner. Its pack also holds "thin.psd", 100 x 20 and green.
    const std::wstring defaultSkin = skins + L"Default.zip?default.psd";

    HostV4 host;
    HWND window = nullptr;
};

} // namespace ovra::v4::test
