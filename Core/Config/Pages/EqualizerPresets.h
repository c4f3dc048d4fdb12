// Equaliser presets: ".oep" files in the settings format, each named after its file. They are only ever read.
#pragma once

#include "Framework/Messages/PlayerMessages.h"

#include <optional>

namespace ovra {

class EqualizerPresets
{
public:
    explicit EqualizerPresets(const std::wstring& userDataFolder) : m_folder(userDataFolder + L"Equalizer Presets\\") {}

    std::vector<std::wstring> ListNames() const;

    // A band that the preset lacks is 0. Nothing when it has none at all.
    std::optional<EqualizerBands> Load(const std::wstring& name) const;

private:
    std::wstring m_folder;
};

} // namespace ovra
