// Feeds arbitrary bytes to the settings reader as a file, and then as a value, which must survive a save and a load.
#include "Base/Encoding.h"
#include "Framework/Settings/SettingsDocument.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view contents{reinterpret_cast<const char*>(data), size};
    ovra::SettingsDocument document;
    document.ReadText(contents);
    document.RenameLegacyIdentifiers();
    document.ReadText(document.WriteText());

    // The format keeps no control characters: tabs and line breaks read back as blanks.
    std::wstring value = ovra::Utf8ToWide(contents);
    std::erase_if(value, [](wchar_t unit) { return unit < L' '; });

    constexpr std::wstring_view kKey = L"Ovra.Fuzz.Value";
    document.Clear();
    document.SetValue(kKey, value);
    document.ReadText(document.WriteText());
    if (document.GetValue(kKey) != value)
        std::abort();
    return 0;
}
