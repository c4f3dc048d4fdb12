/*
 * Builds the list of playable file patterns from a fixed table and from the add-on libraries found
 * in a folder beside the program. Load() works on a copy of the newest list and publishes it as a
 * new edition only if it has grown, so readers holding an older one are not disturbed.
 */
#include "Player/SupportedFormats.h"

#include "Audio/OvraAudio.h"
#include "Base/Encoding.h"
#include "Base/File.h"
#include "Base/Path.h"
#include "Base/Text.h"

#include <algorithm>
#include <span>

namespace ovra {
namespace {

constexpr AudioFormatInfo kBuiltInFormats[] = {
    {"Microsoft WAVE", "*.wav"},
    {"MP1/MP2/MP3", "*.mp1;*.mp2;*.mp3"},
    {"Ogg Vorbis", "*.ogg"},
    {"Audio Interchange File Format", "*.aiff"},
    {"MIDI / DirectMusic Files", "*.mid;*.rmi;*.sgt"},
    {"Impulse Tracker", "*.it"},
    {"FastTracker2", "*.xm"},
    {"ScreamTracker 3", "*.s3m"},
    {"Protracker/FastTracker", "*.mod"},
    {"MP3/OGG compressed MOD music", "*.mo3"},
    {"Unreal/Unreal Tournament Music File", "*.umx"},
};

void AddSupportedFormats(FormatList& list, std::span<const AudioFormatInfo> formats)
{
    for (const AudioFormatInfo& format : formats)
    {
        std::wstring pattern = DecodeUtf8OrAnsi(format.extensions);
        // Whole patterns are compared, not single extensions: an add-on's "*.mp3" is listed beside
        // "*.mp1;*.mp2;*.mp3". For equal patterns, the description that came first stays.
        const auto samePattern = [&](const FileExtensionInfo& known) { return EqualsNoCase(known.m_pattern, pattern); };
        if (std::ranges::none_of(list, samePattern))
            list.push_back({std::move(pattern), DecodeUtf8OrAnsi(format.name)});
    }
}

} // namespace

void SupportedFormats::Load()
{
    FormatList list = Get();
    const std::size_t knownCount = list.size();

    AddSupportedFormats(list, kBuiltInFormats);
    const std::wstring folder = std::wstring{FolderOf(ModulePath())} + L"Plugins\\BASS\\";
    for (const FolderEntry& file : ListFolder(folder + L"bass*.dll"))
    {
        // An add-on that gives no information is passed over, and the loop goes on with the next
        // file.
        if (const AudioAddOnInfo* addOn = BASS_PluginGetInfo(BASS_PluginLoad((folder + file.name).c_str())))
            AddSupportedFormats(list, {addOn->formats, addOn->formatCount});
    }
    // Entries are only ever added, so an equal size means that nothing is new, as on a repeated
    // call with the same add-ons.
    if (list.size() == knownCount)
        return;

    std::ranges::stable_sort(list, [](const FileExtensionInfo& a, const FileExtensionInfo& b) {
        return NaturalCompare(a.m_description, b.m_description) < 0;
    });
    const std::lock_guard lock{m_mutex};
    // A std::list does not move its elements when it grows, so references from Get() stay valid.
    m_editions.push_back(std::move(list));
}

const FormatList& SupportedFormats::Get() const
{
    // The lock covers only finding the newest edition; the caller reads it after the lock is
    // released. There is always one, as the list of editions starts with an empty one.
    const std::lock_guard lock{m_mutex};
    return m_editions.back();
}

} // namespace ovra
