// The real host object inside the test program, on scratch folders and without plug-ins. The test beats its heart.
#pragma once

#include "Core/OvraCore.h"
#include "Framework/Messages/CoreMessages.h"
#include "Host/CoreConfig.h"
#include "Support/HostTools.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <map>

namespace ovra::test {

class CoreFixture : public testing::Test
{
protected:
    using Settings = std::map<std::wstring, std::wstring>; // by their names below the core's prefix

    ~CoreFixture() override { Stop(); }

    // Starts, or starts again, on what was saved and these settings.
    void Start(const Settings& settings = {}, OvraCore::Run run = OvraCore::Run::Normal);
    void Stop();

    std::wstring Setting(std::wstring_view name) { return CoreConfig{*m_core}.GetValue(name); }
    std::wstring Caption() const;
    [[nodiscard]] bool BeatUntil(const std::function<bool()>& condition) const;

    // Half a minute of "Song" by "Band".
    std::wstring MakeSong(const char* name = "song.mp3") const;

    TempFolder m_folder;
    std::optional<OvraCore> m_core;
    HostClient m_host{nullptr};
};

} // namespace ovra::test
