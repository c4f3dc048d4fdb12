// The real Ovra.exe with the test remote as its only plug-in.
#pragma once

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Remote/Remote.h"
#include "Support/Desktop.h"
#include "Support/OvraApp.h"
#include "Support/Recorder.h"

#include <gtest/gtest.h>

namespace ovra::test {

inline const std::wstring kCoreSettings = L"Ovra.Core.Settings.";

class BareProgram : public testing::Test
{
protected:
    // A tone at half of full scale, tagged as a song by "Band".
    std::wstring MakeSong(const std::string& title, double pitch, double seconds = 60) const;
    void Play(std::wstring_view file) const;

    HWND AppWindow() const;
    [[nodiscard]] bool CaptionBecomes(std::wstring_view caption) const;
    [[nodiscard]] bool IsBroadcast(Identifier action) const;

    TempFolder m_folder;
    Remote m_remote;
    OvraApp m_app{{.plugins = std::vector<std::wstring>{}, .extraPlugins = {Remote::Plugin()}}};
};

} // namespace ovra::test
