/*
 * Runs the program's own plugin manager over copies of the two built version-4 libraries, and
 * expects a record with an explanation for each, but no loaded module.
 */
#include "FakeHost/FakeHost.h"
#include "Host/PluginManager.h"
#include "Support/Process.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

TEST(Version4Plugins, AreListedAsOutdatedByTheProgramsOwnPluginManager)
{
    const TempFolder folder;
    for (const char* name : {"Glance.dll", "Prism.dll"})
        std::filesystem::copy_file(BuildFolder() / "Plugins" / name, folder / name);

    FakeHost core;
    PluginManager plugins{core};
    plugins.Scan(folder.Path().wstring() + L'\\');

    // An empty list would pass the loop below without a single check, hence the assertion.
    ASSERT_EQ(plugins.GetRecords().size(), 2u);
    for (const auto& record : plugins.GetRecords())
    {
        EXPECT_EQ(record->GetIdentity().description,
                  L"Unable to load: Old plugin version (4 instead of 7). Please update plugin.");
        // Asks by full path whether the library is still in the process, without loading it.
        EXPECT_EQ(GetModuleHandleW(record->GetPath().c_str()), nullptr);
    }
}

} // namespace
} // namespace ovra::test
