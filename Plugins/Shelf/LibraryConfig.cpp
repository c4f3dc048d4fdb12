/*
 * Loads and saves through one table, which pairs each check box with its setting.
 */
#include "Shelf/LibraryConfig.h"

#include "Shelf/Resource.h"

namespace ovra {
namespace {

constexpr BoundCheckBox kBoxes[] = {{IDC_REPEAT_LIBRARY, L"RepeatLibrary"}, {IDC_RANDOM_LIBRARY, L"RandomLibrary"}};

} // namespace

void LibraryConfig::LoadSettings()
{
    LoadCheckBoxes(kBoxes);
}

void LibraryConfig::SaveSettings()
{
    SaveCheckBoxes(kBoxes);
}

} // namespace ovra
