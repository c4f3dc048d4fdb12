#include "Audio/Mix/Feeder.h"

#include "Audio/Decode/Converter.h"

namespace ovra::audio {

Feeder::Feeder(Media& media, Voice& voice, Mixer& mixer)
    : m_media(media), m_voice(voice), m_mixer(mixer), m_thread(&Feeder::Run, this)
{}

Feeder::~Feeder()
{
    m_quit = true;
    if (m_media.source)
        m_media.source->Abort();
    m_voice.Demand().Notify();
    m_thread.join();
}

void Feeder::Run()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
    Decoder& decoder = *m_media.decoder;
    const int frequency = decoder.Info().frequency;
    Converter converter{m_mixer.Frequency()};
    std::span<const Frame> pending;
    bool ended = false;

    while (!m_quit)
    {
        if (const auto frame = m_voice.TakeRestart())
        {
            decoder.Seek(*frame);
            converter.Flush();
            pending = {};
            ended = false;
        }
        if (pending.empty() && !ended)
        {
            const std::span<const Frame> frames = decoder.Read();
            for (TagChange& tags : m_media.TakeTagChanges())
                m_voice.AppendTags(std::move(tags));
            ended = frames.empty();
            pending = ended ? converter.Flush() : converter.Convert(frames, frequency);
        }

        const bool wasReady = m_voice.IsReady();
        pending = pending.subspan(m_voice.Append(pending));
        if (ended && pending.empty())
            m_voice.Finish();
        if (!wasReady && m_voice.IsReady())
            m_mixer.Supply().Notify();
        if (ended || !pending.empty())
            m_voice.Demand().Wait();
    }
}

} // namespace ovra::audio
