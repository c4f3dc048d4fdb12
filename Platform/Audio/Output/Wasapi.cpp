/*
 * Lists the system's active playback devices and opens one of them as a sink. OpenEndpoint hands
 * out a WasapiSink only once its Open has gone through, so the other methods can use the
 * interfaces without a null check. After that, Queued tells how full the device's buffer is, Write
 * copies frames into it, and the first Write starts the device. Both the list and the sink set up
 * their COM apartment before they touch an interface and give it up last.
 */
#include "Audio/Output/Wasapi.h"

#include "Base/ComApartment.h"

#include <audioclient.h>
#include <mmdeviceapi.h>
#include <wrl/client.h>

#include <cstring>

namespace ovra::audio {
namespace {

using Microsoft::WRL::ComPtr;

constexpr PROPERTYKEY kFriendlyName{{0xA45C254E, 0xDF1C, 0x4EFD, {0x80, 0x20, 0x67, 0xD1, 0x46, 0xA8, 0x50, 0xE0}}, 14};

// The result code is dropped because a failure leaves the pointer null, which both callers test.
ComPtr<IMMDeviceEnumerator> MakeEnumerator()
{
    ComPtr<IMMDeviceEnumerator> enumerator;
    CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&enumerator));
    return enumerator;
}

Endpoint Describe(IMMDevice& device)
{
    Endpoint endpoint;
    wchar_t* id = nullptr;
    if (SUCCEEDED(device.GetId(&id)))
        endpoint.id = id;
    // The string is the caller's to free; null, after a failed GetId, is allowed.
    CoTaskMemFree(id);

    ComPtr<IPropertyStore> properties;
    PROPVARIANT name{};
    if (SUCCEEDED(device.OpenPropertyStore(STGM_READ, &properties)) &&
        SUCCEEDED(properties->GetValue(kFriendlyName, &name)) && name.vt == VT_LPWSTR)
        endpoint.name = name.pwszVal;
    // Frees the string that `name` holds, so it has to follow the copy above.
    PropVariantClear(&name);
    return endpoint;
}

class WasapiSink final : public Sink
{
public:
    bool Open(const std::wstring& id, int frequency)
    {
        const ComPtr<IMMDeviceEnumerator> enumerator = MakeEnumerator();
        ComPtr<IMMDevice> device;
        if (!enumerator || FAILED(id.empty() ? enumerator->GetDefaultAudioEndpoint(eRender, eMultimedia, &device)
                                             : enumerator->GetDevice(id.c_str(), &device)))
            return false;

        // The system converts to the device's own format, so the mix is the same on every device.
        constexpr DWORD kConvert = AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM | AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY;
        // REFERENCE_TIME counts units of 100 ns. The buffer comes to 2 * 100 * 10000 units, or 200
        // ms, twice the queue.
        constexpr REFERENCE_TIME kMillisecond = 10000;
        const auto rate = static_cast<DWORD>(frequency);
        const WAVEFORMATEX format{.wFormatTag = WAVE_FORMAT_IEEE_FLOAT,
                                  .nChannels = 2,
                                  .nSamplesPerSec = rate,
                                  .nAvgBytesPerSec = rate * DWORD{sizeof(Frame)},
                                  .nBlockAlign = sizeof(Frame),
                                  .wBitsPerSample = 8 * sizeof(float)};
        // The order is fixed: GetService works only on an initialised client.
        return SUCCEEDED(device->Activate(__uuidof(IAudioClient), CLSCTX_INPROC_SERVER, nullptr, &m_client)) &&
               SUCCEEDED(m_client->Initialize(AUDCLNT_SHAREMODE_SHARED, kConvert, 2 * kQueueMs * kMillisecond, 0,
                                              &format, nullptr)) &&
               SUCCEEDED(m_client->GetService(IID_PPV_ARGS(&m_render)));
    }

    std::optional<std::size_t> Queued() override
    {
        UINT32 frames = 0;
        return SUCCEEDED(m_client->GetCurrentPadding(&frames)) ? std::optional<std::size_t>{frames} : std::nullopt;
    }

    bool Write(std::span<const Frame> frames) override
    {
        const auto count = static_cast<UINT32>(frames.size());
        BYTE* buffer = nullptr;
        // Fails when `count` exceeds the free room, so a caller must allow for what Queued
        // reports.
        if (FAILED(m_render->GetBuffer(count, &buffer)))
            return false;
        std::memcpy(buffer, frames.data(), frames.size_bytes());
        if (FAILED(m_render->ReleaseBuffer(count, 0)))
            return false;
        // Started after the first frames are in, so that playback doesn't begin on an empty
        // buffer. Starting a running client is an error, hence the flag.
        m_started = m_started || SUCCEEDED(m_client->Start());
        return m_started;
    }

private:
    // Declared first and so destroyed last, after the interfaces below are released.
    ComApartment m_com{COINIT_MULTITHREADED};
    ComPtr<IAudioClient> m_client;
    ComPtr<IAudioRenderClient> m_render;
    bool m_started = false;
};

} // namespace

std::vector<Endpoint> ListEndpoints()
{
    const ComApartment com{COINIT_MULTITHREADED};
    const ComPtr<IMMDeviceEnumerator> enumerator = MakeEnumerator();
    ComPtr<IMMDeviceCollection> devices;
    UINT count = 0;
    if (!enumerator || FAILED(enumerator->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, &devices)) ||
        FAILED(devices->GetCount(&count)))
        return {};

    std::vector<Endpoint> endpoints;
    for (UINT index = 0; index < count; ++index)
    {
        // A device that can't be fetched is left out and the rest are still listed.
        if (ComPtr<IMMDevice> device; SUCCEEDED(devices->Item(index, &device)))
            endpoints.push_back(Describe(*device.Get()));
    }
    return endpoints;
}

std::unique_ptr<Sink> OpenEndpoint(const std::wstring& id, int frequency)
{
    auto sink = std::make_unique<WasapiSink>();
    return sink->Open(id, frequency) ? std::move(sink) : nullptr;
}

} // namespace ovra::audio
