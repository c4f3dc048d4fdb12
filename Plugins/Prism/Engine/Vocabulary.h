// The keywords of version-4 skins: the one that says what a layer is, and the options that any layer may add.
#pragma once

#include <bitset>
#include <optional>
#include <string_view>

namespace ovra::v4 {

enum class ControlId
{
    Plain = 0,

    Play = 1,
    Pause,
    Stop,
    Next,
    Previous,
    Random,
    Repeat,
    Playlist,
    Library,
    Equalizer,
    VisWindow,
    Close,
    Minimize,
    Open,
    Mute,
    VolumeIncrease = 16, // these six repeat while they are held
    VolumeDecrease,
    BalanceRight,
    BalanceLeft,
    ProgressForward,
    ProgressRewind,
    Menu,
    Button, // does only what its options say
    LoadInterface,
    Knob,

    Volume = 26,
    LeftMeter,
    RightMeter,
    Balance,
    Progress,
    NetBuffer,

    Time = 32,
    Track,
    Frequency,
    Bitrate,
    Visualisation,

    TransLeft = 37, // their opacity follows a quantity of the player
    TransRight,
    TransBass,
    TransMid,
    TransTreble,
    TransNetBuffer,

    BassMeter = 43,
    MidMeter,
    TrebleMeter,

    SnapRectangle = 46,
    Animation,
    AnimationFrame,
    Indicator,
};

enum class ObjectClass
{
    Plain,
    Button,
    Slider,
    Text,
    Visualisation,
    None // knobs, which their sliders take, and the dividers of groups
};

struct ControlKeyword
{
    std::wstring_view keyword;
    ObjectClass objectClass;
    ControlId id;
};

inline constexpr std::wstring_view kKnobKeyword = L"sliderbit";

ControlKeyword ClassifyLayer(std::wstring_view name);

// A member of an animation cannot be a button or a slider.
ControlKeyword ClassifyFrame(std::wstring_view name);

// The way in which a slider fills.
struct SliderDirection
{
    bool vertical;
    bool mirrored; // from the bottom or the right
};

// By the suffix of the slider's keyword, as in "volumebt". Of several, the last of "tb", "bt", "lr" and "rl" counts.
std::optional<SliderDirection> FindSliderDirection(std::wstring_view name, std::wstring_view keyword);

enum class OptionFlag
{
    AnimPlay,
    AnimStop,
    AnimForward,
    AnimReverse,
    AnimSwitch,
    AppClose,
    LoadInterface,
    AnimReset,
    LayerHide,
    LayerShow,
    LayerSwitch,
    ObjectTrigger,
    Animation,
    Paused,
    Moveable,
    DontReposition,
    FadeBetween,
    FadeIn,
    FadeOut,
    Tooltip,
    TriggerOnSongChange,
    IndiPause,
    IndiStop,
    IndiPlay,
    IndiRandom,
    IndiRepeat,
    IndiStereo,
    IndiMono,
    IndiActive,
    IndiInactive,
    IndiMute,
    IndiWeb,
    IndiLocal,
    IndiCd,
    IndiEqualizer,
    SaveState,
    SnapRectangle,
    PassThrough,
    Count
};

constexpr bool IsIndicatorFlag(OptionFlag flag)
{
    return flag >= OptionFlag::IndiPause && flag <= OptionFlag::IndiEqualizer;
}

class OptionFlags
{
public:
    static OptionFlags Parse(std::wstring_view name, bool withIndicators);

    bool Has(OptionFlag flag) const { return m_bits[static_cast<std::size_t>(flag)]; }
    void Add(OptionFlag flag) { m_bits.set(static_cast<std::size_t>(flag)); }

private:
    std::bitset<static_cast<std::size_t>(OptionFlag::Count)> m_bits;
};

} // namespace ovra::v4
