#include "Bench/Report.h"
#include "Framework/Settings/SettingsDocument.h"

#include <gtest/gtest.h>

namespace ovra::bench {
namespace {

double SecondsToFillSaveLoadAndRead(int children)
{
    const auto keyOf = [](int child) { return L"Library.Playlists." + std::to_wstring(child) + L".Filename"; };
    return BestSeconds(3, [&] {
        SettingsDocument document;
        for (int child = 0; child < children; ++child)
            document.SetValue(keyOf(child), L"C:\\Music\\List.m3u");
        document.ReadText(document.WriteText());
        for (int child = 0; child < children; ++child)
            ASSERT_FALSE(document.GetValue(keyOf(child)).empty());
    });
}

TEST(Settings, ManyChildren)
{
    const double large = SecondsToFillSaveLoadAndRead(100'000);
    Report("Settings: fill, write, read and look up 100,000 children", large * 1000, "ms");
    ReportAtMost("Settings: the same, against 10,000 children", large / SecondsToFillSaveLoadAndRead(10'000), 15, "x");
}

} // namespace
} // namespace ovra::bench
