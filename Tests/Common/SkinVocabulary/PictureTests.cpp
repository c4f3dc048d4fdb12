/*
 * Tests the objects whose picture comes from elsewhere: the visualisation, the album cover and a
 * canvas that copies a child window. In each case the layer in the document acts as a mask, and
 * the colours come from a host handler or from the window's WM_PRINT. The tests check how the
 * picture is fitted into the mask, when it fades, and that the source is not asked more often than
 * needed.
 */
#include "Skin/Objects/GUICanvas.h"
#include "SkinFixture.h"

namespace ovra::test {
namespace {

class Pictures : public SkinFixture
{
protected:
    Pictures() : SkinFixture(8, 2) {}

    // Four pixels by two, the corners and the right end of the middle transparent.
    void AddStencil(std::wstring name)
    {
        // Blue occurs only at column 1 of the upper row. That is the centre of four by two pixels
        // with halves rounded down, so the base colour can be told from the red around it.
        document.AddLayer(std::move(name), {0, 0, 4, 2}, {0, kBlue, kRed, 0, 0, kRed, kRed, 0});
    }
};

TEST_F(Pictures, TheVisualisationDrawsThroughItsLayerWhileItsPluginIsThere)
{
    namespace vis = msg::GetVisData;
    host.Answer(msg::kIsActive, 1);
    AddStencil(L"visualisation");
    Load();
    EXPECT_EQ(SettledRow(), "........") << "no picture yet";

    host.On(vis::kAction, [](const ComponentMessage& message) {
        const int count = *message.FindParameter(vis::kWidth) * *message.FindParameter(vis::kHeight);
        // The handler writes straight into the buffer it is given, width times height pixels, all
        // in the base colour. Column 2 of the layer is red and still comes out blue, so only the
        // layer's transparency is used.
        std::fill_n(message.FindParameter(vis::kPixels), count, *message.FindParameter(vis::kBaseColor));
        message.Answer(vis::kWasUpdated, true);
    });
    EXPECT_EQ(SettledRow(), ".bb.....") << "in the colour of the layer's centre";
    Find(L"visualisation").SetBounds({0, 0, 8, 2});
    // The mask is repeated every four columns; stretched to eight it would have given "..bbbb..".
    EXPECT_EQ(SettledRow(), ".bb..bb.");
    ClickAt(skin, 1);
    EXPECT_EQ(host.Count(msg::kAlternateVis), 1);

    host.Answer(msg::kIsActive, 0);
    EXPECT_EQ(SettledRow(), "........");
    const int asked = host.Count(vis::kAction);
    Tick(skin);
    // An inactive plugin is not asked for data, even though the object is still in the skin.
    EXPECT_EQ(host.Count(vis::kAction), asked);
    host.Answer(msg::kIsActive, 1);
    EXPECT_EQ(SettledRow(), ".bb..bb.");
}

TEST_F(Pictures, TheCoverIsScaledIntoItsLayerAndFadesWithTheFile)
{
    namespace art = msg::GetAlbumArt;
    host.On(art::kAction, [](const ComponentMessage& message) {
        if (!message.FindParameter(art::kFileName)->Equals(L"covered.mp3"))
            return;
        // The upper row starts with four green pixels, then white, blue and two white; the lower
        // row is red. Halved to four columns, the upper row is green, green, a mix of white and
        // blue, and white, of which the mask lets the middle two through.
        std::vector<Pixel> pixels{kGreen, kGreen, kGreen, kGreen, kWhite, kBlue, kWhite, kWhite};
        pixels.resize(16, kRed);
        message.Answer(art::kBitmap, CreateBitmap(8, 2, 1, 32, pixels.data()));
        message.Answer(art::kWidth, 8);
        message.Answer(art::kHeight, 2);
    });
    AddStencil(L"albumart");
    Load();

    skin.SetAlbumArtFile(L"bare.mp3");
    EXPECT_EQ(SettledRow(), "........");
    skin.SetAlbumArtFile(L"covered.mp3");
    Tick(skin, 2);
    EXPECT_EQ(Row(), ".??.....");
    EXPECT_EQ(SettledRow(), ".g?.....") << "white and blue are mixed, neither is dropped";
    Find(L"albumart").SetBounds({0, 0, 8, 2});
    // At eight columns the cover fits pixel for pixel, and no new fade begins. Changing to a file
    // without a cover removes the picture at once.
    EXPECT_EQ(Row(), ".gg..bw.");
    skin.SetAlbumArtFile(L"bare.mp3");
    EXPECT_EQ(Row(), "........");

    AddStencil(L"albumart flipy");
    Load();
    skin.SetAlbumArtFile(L"covered.mp3");
    // Flipped, the red lower row of the cover is on top.
    EXPECT_EQ(Row(), ".rr.....");
}

// The core may still be searching the file's folder, as a share that is asleep keeps it.
TEST_F(Pictures, TheCoverOfAFolderStillBeingSearchedShowsOnceItIsFound)
{
    namespace art = msg::GetAlbumArt;
    bool found = false;
    host.On(art::kAction, [&](const ComponentMessage& message) {
        // "Still searching" differs from "no cover": after the first the skin keeps asking, so the
        // picture appears with no further call to SetAlbumArtFile.
        message.Answer(art::kSearching, !found);
        if (!found)
            return;
        std::vector<Pixel> pixels(16, kGreen);
        message.Answer(art::kBitmap, CreateBitmap(8, 2, 1, 32, pixels.data()));
        message.Answer(art::kWidth, 8);
        message.Answer(art::kHeight, 2);
    });
    AddStencil(L"albumart");
    Load();

    skin.SetAlbumArtFile(L"covered.mp3");
    EXPECT_EQ(SettledRow(), "........");
    found = true;
    EXPECT_EQ(SettledRow(), ".gg.....");

    // Once it has been answered, it is not asked about again.
    const int asked = host.Count(art::kAction);
    Settle(skin);
    EXPECT_EQ(host.Count(art::kAction), asked);
}

int g_prints = 0;

LRESULT CALLBACK PrintGreen(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // For WM_PRINT, wParam is the device context to draw into. Other messages, such as those sent
    // during creation, need the default handling.
    if (message != WM_PRINT)
        return DefWindowProcW(window, message, wParam, lParam);

    ++g_prints;
    const RECT all{0, 0, 100, 100};
    FillRect(reinterpret_cast<HDC>(wParam), &all, UniqueBrush{CreateSolidBrush(RGB(0, 255, 0))}.get());
    return 0;
}

TEST_F(Pictures, TheCanvasCopiesItsWindowOnceARepaint)
{
    const WNDCLASSW windowClass{.lpfnWndProc = PrintGreen, .lpszClassName = L"Green"};
    RegisterClassW(&windowClass);
    const UniqueWindow child{
        CreateWindowExW(0, L"Green", L"", WS_POPUP, 0, 0, 4, 2, nullptr, nullptr, nullptr, nullptr)};
    Add(L"pl_list", 0, 4, MakePixel(255, 0, 0, 128));
    Load();
    EXPECT_EQ(SettledRow(), "........");

    auto& canvas = Find<GUICanvas>(L"pl_list");
    canvas.AttachWindow(child.get());
    canvas.Resize(6, 2);
    // Before a window is attached the layer's own red is not drawn. Afterwards the colour is the
    // window's and the partial opacity the layer's, also in columns 4 and 5, which the layer did
    // not cover before the resize.
    EXPECT_EQ(SettledRow(), "??????..");
    EXPECT_EQ(RenderPixels(skin)[5], MakePixel(0, 126, 0, 127));

    // The renders above have printed too. From here on, a dirty area beside the canvas must not
    // print, and two dirty areas inside it must share one print.
    g_prints = 0;
    skin.AddDirtyRect({7, 0, 8, 1});
    skin.Render();
    EXPECT_EQ(g_prints, 0);
    skin.AddDirtyRect({0, 0, 1, 1});
    skin.AddDirtyRect({3, 1, 4, 2});
    skin.Render();
    EXPECT_EQ(g_prints, 1);
}

} // namespace
} // namespace ovra::test
