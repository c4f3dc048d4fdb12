// The exported calls: each checks its arguments, finds its object and records the outcome.
#include "Audio/OvraAudio.h"

#include "Audio/Engine.h"
#include "Base/ExportGuard.h"

#include <algorithm>
#include <cmath>

namespace ovra {
namespace {

using namespace audio;

// Channels count frames and the public calls count bytes; this converts between them. It is signed
// so that products with positions, and the -1 answers beside them, stay signed.
constexpr std::int64_t kFrameSize = sizeof(Frame);
constexpr int kModuleFrequency = 44100; // without an output to match

// A slot of the system's, since the compiler's thread_local would allocate for every thread that ever calls.
const DWORD g_errorSlot = TlsAlloc();

// Success is stored too, which clears the reason an earlier call left on this thread. The answer
// is true for None, so a call can end with `return Report(...)`.
bool Report(AudioError error)
{
    TlsSetValue(g_errorSlot, reinterpret_cast<void*>(static_cast<std::uintptr_t>(error)));
    return error == AudioError::None;
}

// Each check overwrites the last one's outcome, so checks are chained with && or ||: evaluation
// stops at the first failure and its reason stays recorded.
bool Require(bool condition, AudioError otherwise)
{
    return Report(condition ? AudioError::None : otherwise);
}

// Runs the body of an exported call. What it throws can only be a want of memory or of threads.
template <typename Body>
auto Guard(std::invoke_result_t<Body&> failure, Body&& body) noexcept
{
    // `failure` takes the body's return type, which is why bodies that answer a bare -1 or 0
    // beside a wider value spell their type out.
    return CatchAll(failure, body, [] { Report(AudioError::OutOfResources); });
}

// Tells two failures apart: BadHandle when no channel has the number, NotAvailable when there is
// one but of another kind, such as a decoding channel where playback is needed. Success is
// recorded as well, so a caller with nothing more to check need not report. The shared pointer
// keeps the channel alive for the rest of the call, even if another thread frees it meanwhile.
template <typename Kind = Channel>
std::shared_ptr<Kind> Find(AudioHandle handle)
{
    const std::shared_ptr<Channel> channel = Engine::Get().FindChannel(handle);
    std::shared_ptr<Kind> found = std::dynamic_pointer_cast<Kind>(channel);
    Require(found != nullptr, channel ? AudioError::NotAvailable : AudioError::BadHandle);
    return found;
}

// Cheap checks come first, so a playback channel without an output fails before any disk or server
// is touched. The media is opened next, and only a good one is given to the engine for a handle.
// `name` is untyped because paths are wide and addresses narrow; it is only tested for null here.
AudioHandle Open(const void* name, bool playback, auto openMedia)
{
    Engine& engine = Engine::Get();
    if (!Require(name, AudioError::BadArgument) ||
        !Require(!playback || engine.OutputFrequency(), AudioError::NotInitialised))
        return 0;
    Media media = openMedia(engine);
    if (!Report(media.error))
        return 0;
    const AudioHandle handle = engine.AddChannel(std::move(media), playback);
    // The output was checked before an opening that may take long, so a refusal by the engine is
    // reported as the same lack of an output.
    Require(handle != 0, AudioError::NotInitialised);
    return handle;
}

// `size` is in bytes and is rounded down to whole frames: at 8 bytes a frame, 20 bytes ask for 2
// frames and the answer is at most 16.
int GetSamples(AudioHandle handle, void* buffer, std::uint32_t size)
{
    const auto channel = Find(handle);
    if (!channel)
        return -1;
    const int frames = channel->GetSamples({static_cast<Frame*>(buffer), size / sizeof(Frame)});
    if (frames >= 0)
        return frames * static_cast<int>(kFrameSize);
    // A negative count doesn't say why. The channel's own failure goes first; if it has none,
    // Report answers true and the kind of channel decides: a decoding channel has run out, while a
    // playback channel has nothing to show at present.
    if (Report(channel->Failure()))
        Report(dynamic_cast<DecodingChannel*>(channel.get()) ? AudioError::Ended : AudioError::NotAvailable);
    return -1;
}

// `values` counts floats, while the answer is in bytes: 256 values give 1024.
int GetSpectrum(AudioHandle handle, void* buffer, std::size_t values)
{
    const auto channel = Find<PlaybackChannel>(handle);
    const std::span magnitudes{static_cast<float*>(buffer), values};
    const bool measured = channel && Require(channel->GetSpectrum(magnitudes), AudioError::NotAvailable);
    return measured ? static_cast<int>(magnitudes.size_bytes()) : -1;
}

} // namespace

AudioError BASS_ErrorGetCode()
{
    // A thread that has recorded nothing yet reads a zero slot, which is AudioError::None.
    return static_cast<AudioError>(reinterpret_cast<std::uintptr_t>(TlsGetValue(g_errorSlot)));
}

bool BASS_GetDeviceInfo(int device, AudioDeviceInfo* info)
{
    return Guard(false, [&] {
        // The look-up precedes the check of `info`, so it takes place even for a null `info`;
        // BadArgument then wins over NoDevice.
        const std::optional<AudioDeviceInfo> found = Engine::Get().Devices().Describe(device);
        if (!Require(info, AudioError::BadArgument) || !Require(found.has_value(), AudioError::NoDevice))
            return false;
        *info = *found;
        return true;
    });
}

bool BASS_Init(int device, std::uint32_t frequency, std::uint32_t flags)
{
    return Guard(false, [&] {
        // Only the mono flag is looked at; other bits are ignored.
        return Report(Engine::Get().OpenOutput(device, static_cast<int>(frequency), flags & BASS_DEVICE_MONO));
    });
}

bool BASS_Free()
{
    return Guard(false, [&] { return Report(Engine::Get().CloseOutput()); });
}

bool BASS_SetConfig(AudioOption option, std::uint32_t value)
{
    return Guard(false, [&] { return Require(Engine::Get().SetOption(option, value), AudioError::BadArgument); });
}

bool BASS_SetConfigPtr(AudioOption option, const char* text)
{
    return Guard(false, [&] {
        // The text becomes part of a request's header, where a line break would end the field
        // early.
        if (!Require(option == BASS_CONFIG_NET_AGENT && text && !HasControlCharacter(text), AudioError::BadArgument))
            return false;
        Engine::Get().SetUserAgent(text);
        return true;
    });
}

AudioHandle BASS_StreamCreateFile(const wchar_t* path, std::uint32_t flags)
{
    return Guard(0, [&] {
        return Open(path, !(flags & BASS_STREAM_DECODE),
                    [&](Engine& engine) { return OpenFile(path, engine.GetDecodeOptions()); });
    });
}

AudioHandle BASS_MusicLoad(const wchar_t* path, std::uint32_t flags)
{
    return Guard(0, [&] {
        // Either flag makes a decoding channel, so a module loaded without its samples can't be
        // played by mistake and needs no output.
        return Open(path, !(flags & (BASS_STREAM_DECODE | BASS_MUSIC_NOSAMPLE)), [&](Engine& engine) {
            // A module is rendered rather than decoded at a rate of its own, so it takes the
            // output's frequency when there is one.
            return OpenModule(path, engine.OutputFrequency().value_or(kModuleFrequency),
                              !(flags & BASS_MUSIC_NOSAMPLE));
        });
    });
}

AudioHandle BASS_StreamCreateURL(const char* url, std::uint32_t flags, AudioStatusProc status, void* user,
                                 void* cancelEvent)
{
    return Guard(0, [&] {
        return Open(url, !(flags & BASS_STREAM_DECODE), [&](Engine& engine) {
            Media media = OpenAddress(url, engine.GetDecodeOptions(), engine.GetNetOptions(), cancelEvent);
            // This runs inside Open, before the channel has a handle. Calls the callback makes may
            // record outcomes of their own on this thread; Open reports the media's error
            // afterwards and so replaces them.
            for (const TagChange& tags : media.tags)
            {
                // Needs both the callback and the flag. Other kinds of tags that came with the
                // media are passed over.
                if (status && (flags & BASS_STREAM_STATUS) && (tags.kind == BASS_TAG_HTTP || tags.kind == BASS_TAG_ICY))
                    status(tags.list.c_str(), 0, user);
            }
            return media;
        });
    });
}

bool BASS_StreamFree(AudioHandle channel)
{
    return Guard(false, [&] { return Require(Engine::Get().FreeChannel(channel), AudioError::BadHandle); });
}

bool BASS_MusicFree(AudioHandle channel)
{
    // Handles of modules and streams come from the same engine, so one way of freeing serves both.
    return BASS_StreamFree(channel);
}

bool BASS_ChannelPlay(AudioHandle handle, bool restart)
{
    return Guard(false, [&] {
        const auto channel = Find<PlaybackChannel>(handle);
        return channel && Require(channel->Play(restart), AudioError::Ended);
    });
}

bool BASS_ChannelPause(AudioHandle handle)
{
    return Guard(false, [&] {
        const auto channel = Find<PlaybackChannel>(handle);
        if (channel)
            channel->Pause();
        // Find has already recorded the outcome, so only the answer is left to give.
        return channel != nullptr;
    });
}

bool BASS_ChannelStop(AudioHandle handle)
{
    return Guard(false, [&] {
        const auto channel = Find<PlaybackChannel>(handle);
        if (channel)
            channel->Stop();
        return channel != nullptr;
    });
}

AudioActivity BASS_ChannelIsActive(AudioHandle handle)
{
    return Guard(BASS_ACTIVE_STOPPED, [&] {
        const auto channel = Find<PlaybackChannel>(handle);
        // A bad handle looks the same as a stopped channel here; the recorded error tells them
        // apart.
        return channel ? channel->Activity() : BASS_ACTIVE_STOPPED;
    });
}

bool BASS_ChannelSetAttribute(AudioHandle handle, AudioAttribute attribute, float value)
{
    return Guard(false, [&] {
        const auto channel = Find<PlaybackChannel>(handle);
        // NaN has to be refused here because std::clamp would let it through: all its comparisons
        // are false. Other values are clamped, so a volume of 1.5 becomes 1 and a pan of -3
        // becomes -1.
        const bool known = attribute == BASS_ATTRIB_VOL || attribute == BASS_ATTRIB_PAN;
        if (!channel || !Require(known && !std::isnan(value), AudioError::BadArgument))
            return false;
        if (attribute == BASS_ATTRIB_VOL)
            channel->GetVoice().SetVolume(std::clamp(value, 0.0f, 1.0f));
        else
            channel->GetVoice().SetPan(std::clamp(value, -1.0f, 1.0f));
        return true;
    });
}

bool BASS_ChannelGetAttribute(AudioHandle handle, AudioAttribute attribute, float* value)
{
    return Guard(false, [&] {
        const auto channel = Find<PlaybackChannel>(handle);
        // An unknown attribute must stop here, since the choice below treats whatever isn't the
        // volume as the pan.
        const bool known = attribute == BASS_ATTRIB_VOL || attribute == BASS_ATTRIB_PAN;
        if (!channel || !Require(known && value, AudioError::BadArgument))
            return false;
        *value = attribute == BASS_ATTRIB_VOL ? channel->GetVoice().Volume() : channel->GetVoice().Pan();
        return true;
    });
}

bool BASS_ChannelGetInfo(AudioHandle handle, AudioChannelInfo* info)
{
    return Guard(false, [&] {
        const auto channel = Find(handle);
        if (!channel || !Require(info, AudioError::BadArgument))
            return false;
        *info = {static_cast<std::uint32_t>(channel->Info().frequency),
                 static_cast<std::uint32_t>(channel->Info().channels)};
        return true;
    });
}

std::int64_t BASS_ChannelGetPosition(AudioHandle handle)
{
    return Guard(-1, [&]() -> std::int64_t {
        const auto channel = Find(handle);
        return channel ? channel->Position() * kFrameSize : -1;
    });
}

bool BASS_ChannelSetPosition(AudioHandle handle, std::int64_t bytes)
{
    return Guard(false, [&] {
        const auto channel = Find(handle);
        // The sign is checked before the division, which rounds towards zero: -1 / 8 is 0 and
        // would seek to the beginning. A position inside a frame goes back to its start, so 20
        // bytes mean frame 2.
        return channel && Require(bytes >= 0, AudioError::BadArgument) &&
               Report(channel->SetPosition(bytes / kFrameSize));
    });
}

std::int64_t BASS_ChannelGetLength(AudioHandle handle)
{
    return Guard(-1, [&]() -> std::int64_t {
        const auto channel = Find(handle);
        // An endless stream has no frame count. Without this check kUnknown would be multiplied
        // and returned as a length.
        const bool known = channel && Require(channel->Info().frames != kUnknown, AudioError::NotAvailable);
        return known ? channel->Info().frames * kFrameSize : -1;
    });
}

double BASS_ChannelBytes2Seconds(AudioHandle handle, std::int64_t bytes)
{
    return Guard(-1, [&]() -> double {
        const auto channel = Find(handle);
        if (!channel || !Require(bytes >= 0, AudioError::BadArgument))
            return -1;
        // The division in whole numbers drops a partial frame; only then does the value become a
        // fraction of a second.
        return static_cast<double>(bytes / kFrameSize) / channel->Info().frequency;
    });
}

std::int64_t BASS_ChannelSeconds2Bytes(AudioHandle handle, double seconds)
{
    return Guard(-1, [&]() -> std::int64_t {
        // Even at 192000 Hz this limit gives about 1.5e15 bytes, well within 64 bits. NaN fails
        // both comparisons below and is refused. For the rounding, 0.001 s at 44100 Hz is 44.1
        // frames, which becomes 45, or 360 bytes; a product of 441.00000001 stays at 441.
        constexpr double kLongest = 1e9; // keeps the result in range
        const auto channel = Find(handle);
        if (!channel || !Require(seconds >= 0 && seconds <= kLongest, AudioError::BadArgument))
            return -1;
        // Rounded up, so that the way back never gives a millisecond less; the allowance is for inexact fractions.
        return static_cast<std::int64_t>(std::ceil(seconds * channel->Info().frequency - 1e-4)) * kFrameSize;
    });
}

std::int64_t BASS_StreamGetFilePosition(AudioHandle handle, AudioFilePosition which)
{
    return Guard(-1, [&]() -> std::int64_t {
        const auto channel = Find(handle);
        // A channel that has failed answers its failure instead of a position, even if its buffer
        // still holds data. The type is unsigned, so the upper bound is the only one to check.
        const bool known =
            channel && Require(which <= BASS_FILEPOS_BUFFER, AudioError::BadArgument) && Report(channel->Failure());
        return known ? channel->FilePosition(which) : -1;
    });
}

AudioHandle BASS_ChannelSetSync(AudioHandle handle, AudioSync type, std::int64_t position, AudioSyncProc callback,
                                void* user)
{
    return Guard(0, [&]() -> AudioHandle {
        const auto channel = Find<PlaybackChannel>(handle);
        // A position matters for BASS_SYNC_POS alone; for the other types any value is accepted
        // and 0 is stored.
        const bool valid = type == BASS_SYNC_POS
                               ? position >= 0
                               : type == BASS_SYNC_END || type == BASS_SYNC_META || type == BASS_SYNC_OGG_CHANGE;
        if (!channel || !Require(valid && callback, AudioError::BadArgument))
            return 0;
        const AudioHandle sync = Engine::Get().NewHandle();
        // The sync keeps its position in frames, rounded down, and the channel's handle to pass to
        // the callback.
        channel->Syncs().Add({sync, handle, type, type == BASS_SYNC_POS ? position / kFrameSize : 0, callback, user});
        return sync;
    });
}

bool BASS_ChannelRemoveSync(AudioHandle handle, AudioHandle sync)
{
    return Guard(false, [&] {
        const auto channel = Find<PlaybackChannel>(handle);
        return channel && Require(channel->Syncs().Remove(sync), AudioError::BadHandle);
    });
}

const char* BASS_ChannelGetTags(AudioHandle handle, AudioTag kind)
{
    return Guard(nullptr, [&] {
        const auto channel = Find(handle);
        const char* list = channel ? channel->LendTags(kind) : nullptr;
        return channel && Require(list, AudioError::NotAvailable) ? list : nullptr;
    });
}

std::int64_t BASS_ChannelGetLevel(AudioHandle handle)
{
    return Guard(-1, [&]() -> std::int64_t {
        const auto channel = Find<PlaybackChannel>(handle);
        // An empty result arises both without a channel and without peaks. Testing the channel
        // first below keeps the reason that Find recorded.
        const std::optional<Frame> peaks = channel ? channel->GetPeaks() : std::nullopt;
        if (!channel || !Require(peaks.has_value(), AudioError::NotAvailable))
            return -1;
        // Full scale is 32768, which still fits 16 bits unsigned; louder peaks are cut to it. The
        // 64-bit type matters on the right side: 32768 << 16 is 2147483648, too big for a signed
        // 32-bit number. Left 0.5 and right 1.0 give 2147500032, so a level is never negative and
        // can't be taken for -1.
        const auto toWord = [](float peak) { return static_cast<std::int64_t>(std::min(peak, 1.0f) * 32768); };
        return toWord(peaks->left) | toWord(peaks->right) << 16;
    });
}

int BASS_ChannelGetData(AudioHandle handle, void* buffer, std::uint32_t request)
{
    return Guard(-1, [&] {
        constexpr std::size_t kFewestValues = 256;
        // Tested before the buffer, since this request writes nothing and may come with a null
        // one.
        if (request == BASS_DATA_AVAILABLE)
        {
            const auto channel = Find<PlaybackChannel>(handle);
            return channel ? static_cast<int>(channel->GetVoice().GetProgress().ahead * kFrameSize) : -1;
        }
        // Each step up doubles the values: BASS_DATA_FFT2048 is two above the first, so 256 << 2
        // gives 1024.
        if (buffer && request >= BASS_DATA_FFT512 && request <= BASS_DATA_FFT8192)
            return GetSpectrum(handle, buffer, kFewestValues << (request - BASS_DATA_FFT512));
        // The quotient is 1 exactly when the float bit is set and the top bit isn't; the remainder
        // is the size. 0x40001000 asks for 4096 bytes.
        if (buffer && request / BASS_DATA_FLOAT == 1)
            return GetSamples(handle, buffer, request % BASS_DATA_FLOAT);
        Report(AudioError::BadArgument);
        return -1;
    });
}

std::uint32_t BASS_FX_GetVersion()
{
    return 0x01000000;
}

AudioHandle BASS_ChannelSetFX(AudioHandle handle, AudioEffect type, int priority)
{
    return Guard(0, [&] {
        const auto channel = Find(handle);
        // The number is drawn before the checks, so a failed call leaves a gap in the numbering.
        const AudioHandle effect = Engine::Get().NewHandle();
        return channel && Require(channel->Effects().Add(effect, type, priority), AudioError::BadArgument) ? effect : 0;
    });
}

bool BASS_ChannelRemoveFX(AudioHandle handle, AudioHandle effect)
{
    return Guard(false, [&] {
        const auto channel = Find(handle);
        return channel && Require(channel->Effects().Remove(effect), AudioError::BadHandle);
    });
}

bool BASS_FXSetParameters(AudioHandle effect, const void* parameters)
{
    return Guard(false, [&] {
        // The caller names only the effect, so each channel is asked in turn. BadHandle means that
        // the effect isn't on that channel and the search goes on; any other outcome, success or a
        // refusal of the parameters, comes from its owner and ends it.
        for (const std::shared_ptr<Channel>& channel : Engine::Get().AllChannels())
        {
            if (const AudioError error = channel->Effects().Set(effect, parameters); error != AudioError::BadHandle)
                return Report(error);
        }
        return Report(AudioError::BadHandle);
    });
}

AudioHandle BASS_PluginLoad(const wchar_t* path)
{
    return Guard(0, [&] {
        Engine& engine = Engine::Get();
        // Load may answer another number than the one drawn here, since an add-on that is already
        // loaded keeps its first handle.
        const AudioHandle handle = path ? engine.AddOns().Load(path, engine.NewHandle()) : 0;
        Require(handle != 0, AudioError::CannotOpen);
        return handle;
    });
}

const AudioAddOnInfo* BASS_PluginGetInfo(AudioHandle handle)
{
    return Guard(nullptr, [&] {
        // The caller gets a pointer into the add-on's own record, which relies on add-ons staying
        // loaded for good.
        const AddOn* addOn = Engine::Get().AddOns().Find(handle);
        return Require(addOn, AudioError::BadHandle) ? &addOn->info : nullptr;
    });
}

} // namespace ovra
