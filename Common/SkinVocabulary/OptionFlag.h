// What a layer's name says about its object, besides what kind of control it is.
#pragma once

namespace ovra {

enum class OptionFlag : int
{
    // Click actions; most act on the objects that "modify(a,b)" lists by their "id"
    AnimationPlay = 0,
    AnimationStop = 1,
    AnimationForward = 2,
    AnimationReverse = 3,
    AnimationSwitch = 4,
    AppClose = 5,
    LoadInterface = 6,
    AnimationReset = 7,
    LayerHide = 8,
    LayerShow = 9,
    LayerSwitch = 10,
    ObjectTrigger = 11,
    LayerFadeTo = 12,

    Animation = 13,
    Paused = 14,
    Moveable = 15,
    DontReposition = 16,
    FadeBetween = 17,
    FadeIn = 18,
    FadeOut = 19,
    Tooltip = 20,
    TriggerOnSongChange = 21,

    // Indicators: the object is shown while one of its states holds
    IndicatePause = 22,
    IndicateStop = 23,
    IndicatePlay = 24,
    IndicateRandom = 25,
    IndicateRepeatAll = 26,
    IndicateRepeatTrack = 27,
    IndicateRepeatOff = 28,
    IndicateCrossfade = 29,
    IndicateStereo = 30,
    IndicateMono = 31,
    IndicateActive = 32,
    IndicateInactive = 33,
    IndicateMute = 34,
    IndicateWeb = 35,
    IndicateLocal = 36,
    IndicateCd = 37,
    IndicateEqualizer = 38,
    IndicateCompressor = 39,
    Not = 40,

    // The opacity follows a level
    FollowLeftLevel = 41,
    FollowRightLevel = 42,
    FollowBass = 43,
    FollowMid = 44,
    FollowTreble = 45,
    FollowNetBuffer = 46,

    SaveState = 47,

    // Fields of a track text
    Title = 48,
    Artist = 49,
    Album = 50,
    Year = 51,
    Genre = 52,
    Comment = 53,
    Number = 54,

    // Fields of a time text
    Elapsed = 55,
    Remaining = 56,
    Total = 57,
    Clock = 58,
    NoMinutesOrSeconds = 59,
    NoSeconds = 60,
    NoTimeMarker = 61,
    Force24Hours = 62,

    SnapRectangle = 63,
    PassThrough = 64,
    Tile = 65,
    AnchorTopLeft = 66,
    AnchorTopRight = 67,
    AnchorBottomLeft = 68,
    AnchorBottomRight = 69,
    SnapValue = 70,
    ReadOnly = 71,
    NoFadeIn = 72,
    NoFadeOut = 73,
};

constexpr bool IsIndicator(OptionFlag flag)
{
    return flag >= OptionFlag::IndicatePause && flag <= OptionFlag::IndicateCompressor;
}

} // namespace ovra
