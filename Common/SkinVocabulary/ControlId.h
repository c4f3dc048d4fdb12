// What a layer is, by the keyword in its name.
#pragma once

namespace ovra {

enum class ControlId : int
{
    Plain = 0,

    // Buttons
    Play = 1,
    Pause = 2,
    Stop = 3,
    Next = 4,
    Previous = 5,
    Random = 6,
    Repeat = 7,
    Crossfade = 8,
    Playlist = 9,
    Library = 10,
    Equalizer = 11,
    VisWindow = 12,
    Close = 13,
    Minimize = 14,
    Open = 15,
    Mute = 16,
    VolumeIncrease = 17,
    VolumeDecrease = 18,
    BalanceRight = 19,
    BalanceLeft = 20,
    ProgressForward = 21,
    ProgressRewind = 22,
    Menu = 23,
    Button = 24, // does only what its options say
    LoadInterface = 25,
    Knob = 26,
    ClearSearch = 27,
    PlaylistMenu = 29,
    PlaylistFileMenu = 30,
    PlaylistEditMenu = 31,
    PlaylistViewMenu = 32,
    PlaylistAddMenu = 33,
    PlaylistRemoveMenu = 34,
    PlaylistControlMenu = 35,
    EqualizerActive = 54,
    EqualizerCompressor = 55,

    // Sliders
    Volume = 36,
    LeftMeter = 37,
    RightMeter = 38,
    Balance = 39,
    Progress = 40,
    PlaylistScroll = 41,
    AnimationFrameSlider = 42,
    Transparency = 43,
    NetBuffer = 44,
    BassMeter = 51,
    MidMeter = 52,
    TrebleMeter = 53,
    Eq32Hz = 56, // the ten bands are in order
    Eq64Hz = 57,
    Eq128Hz = 58,
    Eq256Hz = 59,
    Eq512Hz = 60,
    Eq1kHz = 61,
    Eq2kHz = 62,
    Eq4kHz = 63,
    Eq8kHz = 64,
    Eq16kHz = 65,

    // Texts
    PlaylistInfo = 28,
    Time = 45,
    Track = 46,
    Frequency = 47,
    Bitrate = 48,
    WindowTitle = 49,

    // The frame of a window that can be resized
    BorderTopLeft = 67,
    BorderTopRight = 68,
    BorderBottomLeft = 69,
    BorderBottomRight = 70,
    BorderLeft = 71,
    BorderTop = 72,
    BorderRight = 73,
    BorderBottom = 74,
    BorderBackground = 75,
    EdgeLeft = 76,
    EdgeTop = 77,
    EdgeRight = 78,
    EdgeBottom = 79,

    Visualisation = 50,
    AlbumArt = 66,
    SnapRectangle = 80,
    Animation = 81,
    AnimationFrame = 82,
    Canvas = 83, // "pl_list" and "pl_search"
    Indicator = 84,
};

} // namespace ovra
