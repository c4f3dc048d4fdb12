#include "Bench/Report.h"
#include "Framework/Settings/SettingsDocument.h"

#include <gtest/gtest.h>

#include <string>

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

// A list as the writer writes it, whose end was lost: cut inside its closing tag, or with a letter of it changed.
std::string SiblingsDamagedAtTheEnd(int siblings, std::string_view end)
{
    std::string contents = "<Library>\r\n\t<Playlists>\r\n";
    for (int sibling = 0; sibling < siblings; ++sibling)
        contents += "\t\t<" + std::to_string(sibling) + " Filename=\"C:\\Music\\List.m3u\" />\r\n";
    return contents.append(end);
}

std::string StrayEnds(int ends)
{
    std::string contents = "<Library>\r\n\t<Playlists>\r\n\t\t<0 Filename=\"C:\\Music\\List.m3u\" />\r\n";
    for (int end = 0; end < ends; ++end)
        contents += "\t\t</Stray>\r\n";
    return contents;
}

double SecondsToRead(const std::string& contents)
{
    return BestSeconds(5, [&] { SettingsDocument{}.ReadText(contents); });
}

// Reading a damaged file takes time in its size: ten times as much text takes about ten times as long, where a reading
// that moved what it had read for each piece would take a hundred.
TEST(Settings, DamagedFiles)
{
    for (const std::string_view end : {"\t</Playl", "\t</Playlixts>\r\n</Library>\r\n"})
    {
        const double large = SecondsToRead(SiblingsDamagedAtTheEnd(10'000, end));
        const std::string name = end.size() < 10 ? "cut inside the end" : "a letter of the end changed";
        Report("Settings: read 10,000 siblings, " + name, large * 1000, "ms");
        ReportAtMost("Settings: the same, against 1,000 siblings",
                     large / SecondsToRead(SiblingsDamagedAtTheEnd(1'000, end)), 25, "x");
    }
    const double large = SecondsToRead(StrayEnds(80'000));
    Report("Settings: read 80,000 stray end tags", large * 1000, "ms");
    ReportAtMost("Settings: the same, against 8,000", large / SecondsToRead(StrayEnds(8'000)), 25, "x");
}

} // namespace
} // namespace ovra::bench
