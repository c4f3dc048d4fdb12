/*
 * Moves the state of player, display and hot keys between the settings store and the live objects.
 * Loading runs in two passes: both read the hot keys and the title format, and only the first
 * opens the output, sets the sound and then takes up playback, in that order. The tables of output
 * settings serve loading and saving alike, so the two cannot drift apart. A core without a player
 * skips everything that concerns it.
 */
#include "Core/CoreSettings.h"

#include "Base/Numbers.h"
#include "Config/OvraConfigWindow.h"
#include "Core/OvraCore.h"
#include "Host/CoreConfig.h"
#include "Host/HotKeySettings.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr std::wstring_view kWelcomeTrack = L"Ovra.mp3";

constexpr std::wstring_view kLastFile = L"LastFile";
constexpr std::wstring_view kLastPlayPosition = L"LastPlayPosition";
constexpr std::wstring_view kLastPlayState = L"LastPlayState";
constexpr std::wstring_view kVolume = L"Volume";
constexpr std::wstring_view kBalance = L"Balance";
constexpr std::wstring_view kTimeDisplayMode = L"TimeDisplayMode";

// Stored as a decimal number, a flag as 1 or 0.
template <typename T>
struct OutputSetting
{
    // Used for reading and writing, so a changed name loses sight of the value stored under the
    // old one.
    std::wstring_view name;
    T (OvraPlayer::*get)() const;
    void (OvraPlayer::*set)(T);
};

constexpr OutputSetting<int> kOutputNumbers[] = {
    {L"MixRate", &OvraPlayer::GetMixRate, &OvraPlayer::SetMixRate},
    {L"Driver", &OvraPlayer::GetDriver, &OvraPlayer::SetDriver},
    {L"Output", &OvraPlayer::GetOutput, &OvraPlayer::SetOutput},
    {L"SpeakerMode", &OvraPlayer::GetSpeakerMode, &OvraPlayer::SetSpeakerMode},
    {L"BufferSize", &OvraPlayer::GetBufferSize, &OvraPlayer::SetBufferSize},
};

constexpr OutputSetting<bool> kOutputFlags[] = {
    {L"32BitMixing", &OvraPlayer::Get32BitMixing, &OvraPlayer::Set32BitMixing},
    {L"OutputMono", &OvraPlayer::GetOutputMono, &OvraPlayer::SetOutputMono},
    {L"SoftwareMixing", &OvraPlayer::GetSoftwareMixing, &OvraPlayer::SetSoftwareMixing},
};

// Named after the frequency rather than the index, with the fraction cut off: a band at 62.5 would
// be "Equalizer.Band62". Two bands must not share a whole number, or they would share a setting.
std::wstring BandName(int band)
{
    return L"Equalizer.Band" + std::to_wstring(static_cast<int>(OvraPlayer::GetEqualizerBandFrequency(band)));
}

// An empty value counts as absent, so callers have one case to handle and leave the player's own
// value alone.
std::optional<std::wstring> Find(const CoreConfig& config, std::wstring_view name)
{
    std::wstring value = config.GetValue(name);
    return value.empty() ? std::nullopt : std::optional{std::move(value)};
}

void OpenOutput(const CoreConfig& config, OvraPlayer& player)
{
    for (const auto& setting : kOutputNumbers)
    {
        if (const auto value = Find(config, setting.name))
            (player.*setting.set)(ParseInt(*value));
    }
    for (const auto& setting : kOutputFlags)
    {
        // Only 1 switches a flag on; 0, 2 or any other number switches it off.
        if (const auto value = Find(config, setting.name))
            (player.*setting.set)(ParseInt(*value) == 1);
    }

    // Device 0 makes no sound, which nobody wants who has another.
    if (player.GetDriver() == 0 && player.GetDeviceCount() > 0)
        player.SetDriver(1);
    // Comes last, so that the output is opened with the driver, rate and buffer chosen above.
    player.Initialise();
}

void LoadSound(const CoreConfig& config, OvraPlayer& player)
{
    if (const auto volume = Find(config, kVolume))
        player.SetVolume(ParseFloat(*volume));
    if (const auto balance = Find(config, kBalance))
        player.SetBalance(ParseFloat(*balance));
    if (const auto crossfade = Find(config, core_setting::kCrossfade))
        player.SetCrossfade(*crossfade == L"true");
    // The stored text may hold any number, so it is brought into range first.
    if (const auto time = Find(config, core_setting::kCrossfadeTime))
        player.SetCrossfadeTime(ClampCrossfadeTime(*time));

    EqualizerBands bands;
    // Starts from the player's own bands, so one without a stored value keeps its level when the
    // whole set is written back below.
    player.GetEqualizer(bands);
    for (int band = 0; band < OvraPlayer::kBandCount; ++band)
    {
        if (const auto value = Find(config, BandName(band)))
            bands[band] = ParseInt(*value);
    }
    // Unlike the crossfade, an absent switch here means off.
    player.EnableEqualizer(config.ValueEquals(core_setting::kEqualizerOn, L"true"));
    player.EnableCompressor(config.ValueEquals(core_setting::kCompressorOn, L"true"));
    player.SetEqualizer(bands);
}

void TakeUpPlayback(const CoreConfig& config, const HostClient& host)
{
    // The file is loaded even without autoplay; only the position and the play state depend on
    // that setting.
    host.Tell(msg::kLoadFile, Find(config, kLastFile).value_or(std::wstring{kWelcomeTrack}));
    if (!config.ValueEquals(core_setting::kAutoplay, L"true"))
        return;

    // Negative numbers are raised to 0 before the cast, which would otherwise turn -5 into
    // 4294967291.
    host.Tell(msg::kSetTime, static_cast<unsigned>(std::max(ParseInt(config.GetValue(kLastPlayPosition)), 0)));
    const std::wstring state = ToLower(config.GetValue(kLastPlayState));
    if (state == L"stopped")
        host.Send(msg::kStop);
    // With no stored state, playback starts. "paused" sends play and then pause, while an unknown
    // word sends nothing.
    if (state.empty() || state == L"playing" || state == L"paused")
        host.Send(msg::kPlay);
    if (state == L"paused")
        host.Send(msg::kPause);
}

void LoadDisplay(const CoreConfig& config, OvraCore& core)
{
    if (const auto shown = Find(config, core_setting::kShowInTaskbar))
        core.GetAppWindow().SetTaskbarButton(*shown == L"true");
    if (config.ValueEquals(kTimeDisplayMode, L"remaining"))
        core.GetNowPlaying().SetTimeDisplayMode(TimeDisplayMode::Remaining);
}

void SavePlayer(const CoreConfig& config, const OvraPlayer& player)
{
    config.SetValue(kLastPlayPosition, std::to_wstring(player.GetPosition()));
    // Paused is asked first, so a player that reports both states is stored as paused.
    config.SetValue(kLastPlayState, player.IsPaused() ? L"paused" : player.IsPlaying() ? L"playing" : L"stopped");

    for (const auto& setting : kOutputNumbers)
        config.SetValue(setting.name, std::to_wstring((player.*setting.get)()));
    for (const auto& setting : kOutputFlags)
        config.SetValue(setting.name, (player.*setting.get)() ? L"1" : L"0");

    // Two decimals are kept: 0.456 comes back as 0.46 at the next start.
    config.SetValue(kVolume, FormatString(L"%.2f", player.GetVolume()));
    config.SetValue(kBalance, FormatString(L"%.2f", player.GetBalance()));

    EqualizerBands bands;
    player.GetEqualizer(bands);
    config.SetValue(core_setting::kEqualizerOn, BoolText(player.IsEqualizerEnabled()));
    config.SetValue(core_setting::kCompressorOn, BoolText(player.IsCompressorEnabled()));
    for (int band = 0; band < OvraPlayer::kBandCount; ++band)
        config.SetValue(BandName(band), std::to_wstring(bands[band]));
}

} // namespace

void LoadCoreSettings(OvraCore& core, SettingsPass pass)
{
    const CoreConfig config{core};
    OvraPlayer* player = core.GetPlayer();
    LoadHotKeys(config, core.GetHotKeys());
    if (player)
        player->SetTitleFormat(Find(config, core_setting::kTrackTitleFormat).value_or(kDefaultTitleFormat));

    // The second pass ends here; going on would open the output again and restart playback.
    if (pass == SettingsPass::AfterPlugins)
        return core.GetConfigWindow().InitAlwaysOnTop();

    LoadDisplay(config, core);
    if (player)
    {
        OpenOutput(config, *player);
        LoadSound(config, *player);
        TakeUpPlayback(config, HostClient{&core});
    }
}

void SaveCoreSettings(OvraCore& core)
{
    const CoreConfig config{core};
    const NowPlaying& nowPlaying = core.GetNowPlaying();
    const bool remaining = nowPlaying.GetTimeDisplayMode() == TimeDisplayMode::Remaining;
    // Written even without a player, because the display mode is not the player's.
    config.SetValue(kTimeDisplayMode, remaining ? L"remaining" : L"elapsed");

    // A run without a player never took up the rest, so what is stored stays.
    if (const OvraPlayer* player = core.GetPlayer())
    {
        // The file name comes from NowPlaying, not from the player, and is what TakeUpPlayback
        // loads at the next start.
        config.SetValue(kLastFile, nowPlaying.GetLoadedFile());
        SavePlayer(config, *player);
        SaveHotKeys(config, core.GetHotKeys());
    }
}

} // namespace ovra
