// The public face of OvraAudio.dll: decoding, net streams, effects, analysis and output behind plain C calls.
//
// Every call may be made from any thread. A call that fails answers false, 0 or -1, as stated, and leaves the reason
// for BASS_ErrorGetCode. Only the three calls that open a channel wait for a disk or a server.
#pragma once

#include <cstdint>

#ifdef OvraAudio_EXPORTS
#define OVRA_AUDIO_API extern "C" __declspec(dllexport)
#elif defined(_WIN32)
#define OVRA_AUDIO_API extern "C" __declspec(dllimport)
#else
#define OVRA_AUDIO_API extern "C"
#endif

namespace ovra {

// Names a channel, a sync, an effect or an add-on. 0 is none. A number is never used twice, so a call with a stale
// handle fails with AudioError::BadHandle.
using AudioHandle = std::uint32_t;

enum class AudioError : int
{
    None,
    BadHandle,
    BadArgument,
    NotInitialised,     // the call needs BASS_Init
    AlreadyInitialised, // BASS_Init without BASS_Free in between
    NoDevice,
    CannotOpen,    // the file is missing or unreadable, or the server refused the request
    UnknownFormat, // no decoder recognises the content
    NotAvailable,  // the channel has no such thing: a length, a tag list, a way to seek
    Ended,
    BadAddress, // not an http or https address, or one that holds control characters
    NoConnection,
    Untrusted, // the server's certificate or the secure handshake was rejected
    BadAnswer, // the server does not speak HTTP, or redirects without end
    TimedOut,
    Cancelled,
    ConnectionLost,
    OutOfResources, // memory or threads ran out
};

// The outcome of the calling thread's latest call.
OVRA_AUDIO_API AudioError BASS_ErrorGetCode();

// ---- Devices and options --------------------------------------------------------------------------------------------

inline constexpr int kDefaultAudioDevice = -1;
inline constexpr int kSilentAudioDevice = 0; // plays in real time without a sound; real devices count from 1

// Flags of BASS_Init.
inline constexpr std::uint32_t BASS_DEVICE_MONO = 0x2;         // both speakers get the mean of left and right
inline constexpr std::uint32_t BASS_DEVICE_CPSPEAKERS = 0x400; // the system's speaker set-up applies (it always does)

// Flags of AudioDeviceInfo.
inline constexpr std::uint32_t BASS_DEVICE_ENABLED = 0x1;

// The texts stay valid while the library is loaded.
struct AudioDeviceInfo
{
    const wchar_t* name;
    const wchar_t* driver; // the system's identifier of the device; empty for the silent one
    std::uint32_t flags;
};

// False past the last device. Asking for device 0 looks for new devices; a device keeps its number when others go.
OVRA_AUDIO_API bool BASS_GetDeviceInfo(int device, AudioDeviceInfo* info);

// Opens the output, which mixes at `frequency` Hz. Should the device disappear later, playback moves to the default
// device, or goes on in silence until there is one.
OVRA_AUDIO_API bool BASS_Init(int device, std::uint32_t frequency, std::uint32_t flags);

// Frees every playback channel and closes the output. Decoding channels, add-ons and options stay.
OVRA_AUDIO_API bool BASS_Free();

enum AudioOption : std::uint32_t
{
    BASS_CONFIG_GVOL_SAMPLE = 4,      // accepted: there are no sample channels
    BASS_CONFIG_GVOL_STREAM = 5,      // master volume of streams, 0 to 10000 (the default)
    BASS_CONFIG_GVOL_MUSIC = 6,       // master volume of modules, likewise
    BASS_CONFIG_FLOATDSP = 9,         // accepted: effects always work in floating point
    BASS_CONFIG_NET_PREBUF = 15,      // accepted: an open never waits for the buffer to fill
    BASS_CONFIG_NET_AGENT = 16,       // the user agent of net requests, by BASS_SetConfigPtr
    BASS_CONFIG_NET_PLAYLIST = 21,    // non-zero: a PLS or M3U answer leads on to its first entry that answers
    BASS_CONFIG_VERIFY = 23,          // how many bytes are searched for the start of the sound
    BASS_CONFIG_CD_FREEOLD = 0x10200, // accepted: opening a CD track never frees another
};

OVRA_AUDIO_API bool BASS_SetConfig(AudioOption option, std::uint32_t value);
OVRA_AUDIO_API bool BASS_SetConfigPtr(AudioOption option, const char* text); // the text is copied

// ---- Opening and freeing channels -----------------------------------------------------------------------------------

// A decoding channel is never heard: it needs no BASS_Init, and BASS_ChannelGetData takes its samples.
inline constexpr std::uint32_t BASS_STREAM_DECODE = 0x200000;
inline constexpr std::uint32_t BASS_STREAM_STATUS = 0x800000; // report the server's headers to the status callback
inline constexpr std::uint32_t BASS_MUSIC_NOSAMPLE = 0x1;     // load no samples: a quick decoding channel for the name

// These ask for what the library does anyway.
inline constexpr std::uint32_t BASS_SAMPLE_SOFTWARE = 0x10;  // mix in software
inline constexpr std::uint32_t BASS_SAMPLE_FLOAT = 0x100;    // work in floating point
inline constexpr std::uint32_t BASS_MUSIC_PRESCAN = 0x200;   // work out a module's length
inline constexpr std::uint32_t BASS_MUSIC_POSRESET = 0x2000; // end the sounding notes at a seek
inline constexpr std::uint32_t BASS_MUSIC_FT2MOD = 0x8000;   // play MOD files without Amiga filtering
inline constexpr std::uint32_t BASS_MUSIC_RAMP = 0x20000;    // smooth a module's volume changes
inline constexpr std::uint32_t BASS_UNICODE = 0x80000000;    // the path is wide

// A sampled file or a CD track, recognised by its content. 0 on failure, also for a module.
OVRA_AUDIO_API AudioHandle BASS_StreamCreateFile(const wchar_t* path, std::uint32_t flags);

// A tracker module. 0 on failure.
OVRA_AUDIO_API AudioHandle BASS_MusicLoad(const wchar_t* path, std::uint32_t flags);

// Gets the headers of the answer that carries the sound, as a tag list that begins with the status line, and a length
// of 0. It runs once, on the opening thread, before BASS_StreamCreateURL returns.
using AudioStatusProc = void (*)(const void* buffer, std::uint32_t length, void* user);

// An http or https stream; bytes of `url` beyond ASCII are sent percent-encoded, so they should be UTF-8. 0 on failure.
// `cancelEvent` is null or a manual-reset Windows event: once it is set, before or during the call, the call fails at
// once with AudioError::Cancelled. The event is not used after the call has returned.
OVRA_AUDIO_API AudioHandle BASS_StreamCreateURL(const char* url, std::uint32_t flags, AudioStatusProc status,
                                                void* user, void* cancelEvent);

// Either frees a channel of any kind with its syncs and effects. None of its callbacks runs after the call returns.
OVRA_AUDIO_API bool BASS_StreamFree(AudioHandle channel);
OVRA_AUDIO_API bool BASS_MusicFree(AudioHandle channel);

// ---- Playing --------------------------------------------------------------------------------------------------------

enum AudioActivity : std::uint32_t
{
    BASS_ACTIVE_STOPPED = 0, // also: new, heard to its end, or not a channel
    BASS_ACTIVE_PLAYING = 1,
    BASS_ACTIVE_STALLED = 2, // a net stream waits for data and will go on by itself
    BASS_ACTIVE_PAUSED = 3,
};

// Sound starts at once, so set the volume, the effects and the position first. `restart` goes back to the beginning
// where the channel can seek, as does playing a channel that has ended.
OVRA_AUDIO_API bool BASS_ChannelPlay(AudioHandle channel, bool restart);

// A new channel may be paused too, except that an endless net stream stays stopped until it is first played. A net
// stream fills its buffer in every state.
OVRA_AUDIO_API bool BASS_ChannelPause(AudioHandle channel);
OVRA_AUDIO_API bool BASS_ChannelStop(AudioHandle channel);
OVRA_AUDIO_API AudioActivity BASS_ChannelIsActive(AudioHandle channel);

enum AudioAttribute : std::uint32_t
{
    BASS_ATTRIB_VOL = 2, // linear, 0 to 1
    BASS_ATTRIB_PAN = 3, // -1 (left only) to 1 (right only); the far side is scaled by 1 - |pan|
};

// Values are clamped to their range, and changes are smoothed.
OVRA_AUDIO_API bool BASS_ChannelSetAttribute(AudioHandle channel, AudioAttribute attribute, float value);
OVRA_AUDIO_API bool BASS_ChannelGetAttribute(AudioHandle channel, AudioAttribute attribute, float* value);

struct AudioChannelInfo
{
    std::uint32_t frequency; // of the source, in Hz
    std::uint32_t channels;  // of the source
};

OVRA_AUDIO_API bool BASS_ChannelGetInfo(AudioHandle channel, AudioChannelInfo* info);

// ---- Positions ------------------------------------------------------------------------------------------------------
// Positions and lengths count bytes of decoded sound: float stereo at the source's frequency. -1 is failure.

// What is being heard now; straight after BASS_ChannelSetPosition, the position that was asked for.
OVRA_AUDIO_API std::int64_t BASS_ChannelGetPosition(AudioHandle channel);

// Fails on an endless stream and beyond the length.
OVRA_AUDIO_API bool BASS_ChannelSetPosition(AudioHandle channel, std::int64_t bytes);

// Answered from memory. -1 for an endless stream.
OVRA_AUDIO_API std::int64_t BASS_ChannelGetLength(AudioHandle channel);

OVRA_AUDIO_API double BASS_ChannelBytes2Seconds(AudioHandle channel, std::int64_t bytes);
OVRA_AUDIO_API std::int64_t BASS_ChannelSeconds2Bytes(AudioHandle channel, double seconds);

// These count bytes of the file or of the download. A file counts without its pictures and leading tags, so that its
// size over its length is its bit rate.
enum AudioFilePosition : std::uint32_t
{
    BASS_FILEPOS_CURRENT = 0,  // how far the decoder has read
    BASS_FILEPOS_DOWNLOAD = 1, // how much has arrived
    BASS_FILEPOS_END = 2,      // the size; for an endless stream, the capacity of its buffer
    BASS_FILEPOS_BUFFER = 3,   // arrived but not yet read; equal to the end position once nothing more will arrive
};

// A net stream whose connection broke plays what it has, then ends and answers -1 here.
OVRA_AUDIO_API std::int64_t BASS_StreamGetFilePosition(AudioHandle channel, AudioFilePosition which);

// ---- Syncs ----------------------------------------------------------------------------------------------------------

enum AudioSync : std::uint32_t
{
    BASS_SYNC_POS = 1,         // playback passes the position given; a seek across it does not count
    BASS_SYNC_END = 2,         // the last sample has been heard
    BASS_SYNC_META = 4,        // BASS_TAG_META has changed
    BASS_SYNC_OGG_CHANGE = 12, // the next link of a chained Ogg stream begins; BASS_TAG_OGG has its comments
};

// Runs on the library's sync thread at the moment the event is heard. It may make any call but BASS_Free. `data` is 0.
using AudioSyncProc = void (*)(AudioHandle sync, AudioHandle channel, std::uint32_t data, void* user);

// `position` is in bytes, and counts only for BASS_SYNC_POS. 0 on failure.
OVRA_AUDIO_API AudioHandle BASS_ChannelSetSync(AudioHandle channel, AudioSync type, std::int64_t position,
                                               AudioSyncProc callback, void* user);

// Like freeing a channel, this waits for a callback that is running on another thread: hold no lock that it takes.
OVRA_AUDIO_API bool BASS_ChannelRemoveSync(AudioHandle channel, AudioHandle sync);

// ---- Tags -----------------------------------------------------------------------------------------------------------

enum AudioTag : std::uint32_t
{
    BASS_TAG_OGG = 2,         // "TITLE=Song", UTF-8; of Ogg and FLAC files
    BASS_TAG_HTTP = 3,        // status line and headers of an "HTTP" answer, as sent
    BASS_TAG_ICY = 4,         // the same of an "ICY" answer
    BASS_TAG_META = 5,        // one string, as sent: "StreamTitle='Band - Song';"
    BASS_TAG_MP4 = 20,        // "title=Song", UTF-8
    BASS_TAG_WMA = 21,        // "Title=Song", "WM/AlbumTitle=Album", UTF-8
    BASS_TAG_MUSIC_NAME = 22, // one string, UTF-8
};

// A tag list: NUL-terminated strings, ended by an empty one. Null when the channel has none of that kind. It stays
// valid until the same thread asks the same channel for tags again, or the channel is freed.
OVRA_AUDIO_API const char* BASS_ChannelGetTags(AudioHandle channel, AudioTag kind);

// ---- Levels and sample data -----------------------------------------------------------------------------------------
// Both describe what is being heard, after the effects and before volume and pan, and consume nothing. Both fail on
// a playback channel that is stopped or paused.

// The peaks of 20 ms, 0 to 32768: left in the low word, right in the high word. -1 on failure.
OVRA_AUDIO_API std::int64_t BASS_ChannelGetLevel(AudioHandle channel);

// Requests of BASS_ChannelGetData.
inline constexpr std::uint32_t BASS_DATA_AVAILABLE = 0;      // writes nothing; answers the bytes decoded ahead
inline constexpr std::uint32_t BASS_DATA_FLOAT = 0x40000000; // or-ed with a size in bytes: left and right in turn
// Half as many float magnitudes as points, of both sides' mean under a Hann window. A full-scale sine gives 1.
inline constexpr std::uint32_t BASS_DATA_FFT512 = 0x80000001;
inline constexpr std::uint32_t BASS_DATA_FFT1024 = 0x80000002;
inline constexpr std::uint32_t BASS_DATA_FFT2048 = 0x80000003;
inline constexpr std::uint32_t BASS_DATA_FFT4096 = 0x80000004;
inline constexpr std::uint32_t BASS_DATA_FFT8192 = 0x80000005;

// Answers the bytes written, or -1. A playback channel gives up to 8192 frames at the output's frequency. A decoding
// channel answers only BASS_DATA_FLOAT, with its next samples, and fails with AudioError::Ended after the last.
OVRA_AUDIO_API int BASS_ChannelGetData(AudioHandle channel, void* buffer, std::uint32_t request);

// ---- Effects --------------------------------------------------------------------------------------------------------

enum AudioEffect : std::uint32_t
{
    BASS_FX_BFX_PEAKEQ = 0x10004,
    BASS_FX_BFX_COMPRESSOR2 = 0x10011,
};

inline constexpr int BASS_BFX_CHANALL = -1; // the only value of lChannel: both sides

// One band of the equaliser. Bands start flat; one centred beyond half the sample rate is skipped.
struct BASS_BFX_PEAKEQ
{
    int lBand;        // 0 to 9
    float fBandwidth; // octaves; 0 to use fQ
    float fQ;
    float fCenter; // Hz
    float fGain;   // dB
    int lChannel;
};

// The compressor leaves the sound alone until it has been given these.
struct BASS_BFX_COMPRESSOR2
{
    float fGain;      // dB, applied afterwards
    float fThreshold; // dB
    float fRatio;     // 1 or more
    float fAttack;    // ms
    float fRelease;   // ms
    int lChannel;
};

// The version of the effects, one byte for each part of the number.
OVRA_AUDIO_API std::uint32_t BASS_FX_GetVersion();

// Effects with a higher priority come first. 0 on failure.
OVRA_AUDIO_API AudioHandle BASS_ChannelSetFX(AudioHandle channel, AudioEffect type, int priority);
OVRA_AUDIO_API bool BASS_ChannelRemoveFX(AudioHandle channel, AudioHandle effect);

// `parameters` is the record that belongs to the effect's type.
OVRA_AUDIO_API bool BASS_FXSetParameters(AudioHandle effect, const void* parameters);

// ---- Add-ons --------------------------------------------------------------------------------------------------------

struct AudioFormatInfo
{
    const char* name;       // "Monkey's Audio"
    const char* extensions; // "*.ape;*.mac"
};

struct AudioAddOnInfo
{
    std::uint32_t formatCount;
    const AudioFormatInfo* formats;
};

// Loads a decoder add-on (see AddOns/AddOn.h) from its full path, for good; loading it again gives the same handle.
// 0 on failure.
OVRA_AUDIO_API AudioHandle BASS_PluginLoad(const wchar_t* path);

// Null on failure.
OVRA_AUDIO_API const AudioAddOnInfo* BASS_PluginGetInfo(AudioHandle addOn);

} // namespace ovra
