// The thread that keeps one voice supplied. Each playing channel has its own, so a slow disk or a stalled server holds
// up nobody else.
#pragma once

#include "Audio/Media.h"
#include "Audio/Mix/Mixer.h"

#include <thread>

namespace ovra::audio {

// While it lives, nobody else may use the media's decoder.
class Feeder
{
public:
    Feeder(Media& media, Voice& voice, Mixer& mixer);

    // Aborts the media's source, so that it need not wait for a server.
    ~Feeder();

private:
    void Run();

    Media& m_media;
    Voice& m_voice;
    Mixer& m_mixer;
    std::atomic<bool> m_quit = false;
    std::thread m_thread;
};

} // namespace ovra::audio
