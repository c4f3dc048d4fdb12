// The 64-bit package as a new user meets it. `make test` runs this once Tools/package has written it.
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Remote/Remote.h"
#include "SkinFiles/Previews/SkinPreviewCache.h"
#include "SkinFiles/SkinFolder.h"
#include "Support/OvraApp.h"
#include "Support/Recorder.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

namespace fs = std::filesystem;

class Package : public testing::Test
{
protected:
    // In another time zone than it was packed in, which moves the time of every file.
    fs::path Unzip() const
    {
        // The archive is expected two levels above the build folder.
        const fs::path package = BuildFolder().parent_path().parent_path() / "Ovra-win64.zip";
        // In POSIX notation JST-9 lies nine hours ahead of UTC. Zip entries carry local times
        // without a zone, so unzip reads them as other moments.
        RunTool({"env", "TZ=JST-9", "unzip", "-q", package, "-d", files.Path()});
        return files / "Ovra";
    }

    // Must stay declared before app: the initializer of app calls Unzip(), which writes into this
    // folder. Members end in reverse order, so the folder also outlives the program run from it.
    TempFolder files;
    OvraApp app{{.extraPlugins = {Remote::Plugin()}, .source = Unzip()}};
    Remote remote;
};

TEST_F(Package, StartsWithItsPluginsAndPlaysThroughAnAddOn)
{
    Ffmpeg({"-f", "lavfi", "-i", "sine=440:d=30", files / "a.flac"});
    ASSERT_TRUE(app.Start({files / "a.flac"}));
    EXPECT_TRUE(Recorder{}.WaitForPitch(440));

    for (const wchar_t* plugin : {L"frontpanel", L"songbook", L"shelf", L"lightshow"})
    {
        // Set to 0 anew for each plug-in, so that one which leaves the message unanswered fails
        // instead of inheriting the 1 of the plug-in before it.
        int active = 0;
        remote.SendTo({destination::kUserComponents, Identifier{plugin}}, msg::kIsActive, msg::kIsActive.value(active));
        EXPECT_EQ(active, 1) << plugin;
    }
}

TEST_F(Package, TheFirstStartInstallsThePresetsAndPreviewsThatTheChooserAccepts)
{
    ASSERT_TRUE(app.Start());
    EXPECT_TRUE(fs::exists(OvraApp::UserDataFolder() / "Equalizer Presets" / "Manual.oep"));

    const SkinPreviewCache cache{SkinFolderIn(OvraApp::DocumentsFolder().native() + L'\\'),
                                 OvraApp::UserDataFolder().native() + L'\\'};
    // Skins come from two places, the documents inside Default.zip and those that ListSkins finds
    // in the folder itself, and are checked as one list.
    std::vector<SkinListEntry> skins = ListPackDocuments(cache.skinFolder + L"Default.zip");
    std::ranges::copy(ListSkins(cache.skinFolder), std::back_inserter(skins));

    // Without this count, an empty list would let the loop below pass without checking a single
    // preview.
    EXPECT_EQ(skins.size(), 4u);
    for (const SkinListEntry& skin : skins)
        EXPECT_TRUE(cache.GetPreview(skin.name, PreviewSource::CacheOnly)) << skin.name;
}

} // namespace
} // namespace ovra::test
