#include "Audio/Mix/Feeder.h"

#include "Audio/Decode/Converter.h"

namespace ovra::audio {
namespace {

void Feed(Media& media, Voice& voice, Mixer& mixer, const std::stop_token& stop)
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
    Decoder& decoder = *media.decoder;
    const int frequency = decoder.Info().frequency;
    Converter converter{mixer.Frequency()};
    std::span<const Frame> pending;
    bool ended = false;

    while (!stop.stop_requested())
    {
        if (const auto frame = voice.TakeRestart())
        {
            decoder.Seek(*frame);
            converter.Flush();
            pending = {};
            ended = false;
        }
        if (pending.empty() && !ended)
        {
            const std::span<const Frame> frames = decoder.Read();
            if (stop.stop_requested()) // a read that came back late
                return;
            for (TagChange& tags : media.TakeTagChanges())
                voice.AppendTags(std::move(tags));
            ended = frames.empty();
            pending = ended ? converter.Flush() : converter.Convert(frames, frequency);
        }

        const bool wasReady = voice.IsReady();
        pending = pending.subspan(voice.Append(pending));
        if (ended && pending.empty())
            voice.Finish();
        if (!wasReady && voice.IsReady())
            mixer.Supply().Notify();
        if (ended || !pending.empty())
            voice.Demand().Wait();
    }
}

} // namespace

// The thread's shares go before it counts as ended, so that the channel frees the media itself when the thread was
// prompt. The audio library and its add-ons are never unloaded, so a thread left behind returns into loaded code.
Feeder::Feeder(std::shared_ptr<Media> media, std::shared_ptr<Voice> voice, std::shared_ptr<Mixer> mixer)
    : m_media(media), m_voice(voice), m_thread([media, voice, mixer](const std::stop_token& stop) mutable {
          if (media)
              Feed(*media, *voice, *mixer, stop);
          media.reset();
          voice.reset();
          mixer.reset();
      })
{
    m_thread.Wake();
}

void Feeder::RequestStop()
{
    m_thread.RequestStop();
    if (m_media->source)
        m_media->source->Abort();
    m_voice->Demand().Notify();
}

bool Feeder::Stop(OnDemandThread::Clock::time_point deadline)
{
    RequestStop();
    return m_thread.Stop(deadline);
}

Feeder::~Feeder()
{
    RequestStop();
}

} // namespace ovra::audio
