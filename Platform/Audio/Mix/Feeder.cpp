#include "Audio/Mix/Feeder.h"

#include "Audio/Decode/Converter.h"

namespace ovra::audio {
namespace {

using Clock = OnDemandThread::Clock;
using ReadMark = std::atomic<Clock::rep>;
constexpr Clock::rep kNotReading = 0;

// Marks the read of the media that is out while it lives.
class OutRead
{
public:
    explicit OutRead(ReadMark& since) : m_since(since) { m_since = Clock::now().time_since_epoch().count(); }
    ~OutRead() { m_since = kNotReading; }
    OutRead(const OutRead&) = delete;
    OutRead& operator=(const OutRead&) = delete;

private:
    ReadMark& m_since;
};

void Feed(Media& media, Voice& voice, Mixer& mixer, ReadMark& readingSince, const std::stop_token& stop)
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
            const OutRead out{readingSince};
            decoder.Seek(*frame);
            converter.Flush();
            pending = {};
            ended = false;
        }
        if (pending.empty() && !ended)
        {
            const std::span<const Frame> frames = [&] {
                const OutRead out{readingSince};
                return decoder.Read();
            }();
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
    : m_media(media), m_voice(voice), m_readingSince(std::make_shared<ReadMark>(kNotReading)),
      m_thread([media, voice, mixer, readingSince = m_readingSince](const std::stop_token& stop) mutable {
          if (media)
              Feed(*media, *voice, *mixer, *readingSince, stop);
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

std::optional<Clock::time_point> Feeder::ReadingSince() const
{
    const Clock::rep since = *m_readingSince;
    if (since == kNotReading)
        return std::nullopt;
    return Clock::time_point{Clock::duration{since}};
}

Feeder::~Feeder()
{
    RequestStop();
}

} // namespace ovra::audio
