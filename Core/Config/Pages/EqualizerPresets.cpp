/*
 * Finds presets in the preset folder and turns one into band values from 0 to 100, reading the
 * disk anew at each call and keeping no state but the folder's path.
 */
#include "Config/Pages/EqualizerPresets.h"

#include "Base/File.h"
#include "Base/Numbers.h"
#include "Base/Path.h"
#include "Framework/Settings/SettingsDocument.h"
#include "Player/OvraPlayer.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr wchar_t kExtension[] = L".oep";

} // namespace

std::vector<std::wstring> EqualizerPresets::ListNames() const
{
    std::vector<std::wstring> names;
    for (const FolderEntry& file : ListFolder(m_folder + L'*'))
    {
        if (!file.IsFolder() && HasExtension(file.name, kExtension))
            names.emplace_back(WithoutExtension(file.name));
    }
    return names;
}

std::optional<EqualizerBands> EqualizerPresets::Load(const std::wstring& name) const
{
    SettingsDocument preset;
    preset.Load(m_folder + name + kExtension);

    EqualizerBands bands{};
    bool anyRead = false;
    for (int band = 0; band < OvraPlayer::kBandCount; ++band)
    {
        const auto hertz = static_cast<int>(OvraPlayer::GetEqualizerBandFrequency(band));
        // The key holds the frequency cut to whole hertz, so a band at 60 Hz would be read from
        // "Ovra.Preset.Band60".
        const std::wstring text = preset.GetValue(L"Ovra.Preset.Band" + std::to_wstring(hertz));
        bands[band] = std::clamp(ParseInt(text), 0, 100);
        // A stored "0" counts as read while text without a digit does not, which the parsed number
        // alone could not tell.
        anyRead |= std::ranges::any_of(text, IsDigit);
    }
    return anyRead ? std::optional{bands} : std::nullopt;
}

} // namespace ovra
