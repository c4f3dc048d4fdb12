// What the core knows about the loaded file, and how it is to be shown. Any thread may read it; the interface thread
// changes it.
#pragma once

#include "Base/AskAgain.h"
#include "Host/PlaybackTexts.h"
#include "Player/Guarded.h"

#include <atomic>
#include <chrono>
#include <memory>

namespace ovra {

// A record never changes once it is shared, so a reader needs no lock and no copy of its album art.
using SharedTags = std::shared_ptr<const OvraTagInfo>;

class NowPlaying
{
public:
    std::wstring GetLoadedFile() const { return m_loadedFile.Get(); }
    void SetLoadedFile(std::wstring path);
    bool IsLoadedFile(std::wstring_view path) const;

    // Never null. While the file is still being read (`pending`), they are only what was known meanwhile.
    SharedTags GetTags() const { return m_tags.Get().tags; }
    SharedTags GetTags(bool& pending) const;
    bool AreTagsPending() const { return m_tags.Get().pending; }
    void SetTags(OvraTagInfo tags, bool pending = false);

    // For tags or a length that were not known yet: when to ask for them again (Base/AskAgain.h), with the count of
    // the answers of the file's volume (CountAnswersOfVolume). PutOffAsking begins the next pause, with the count from
    // before the question that was not answered.
    bool IsTimeToAskAgain(unsigned volumeAnswers, std::chrono::steady_clock::time_point now, bool failed = false) const
    {
        return m_asking.IsDue(volumeAnswers, now, failed);
    }
    void PutOffAsking(unsigned volumeAnswers, std::chrono::steady_clock::time_point now)
    {
        m_asking.PutOff(volumeAnswers, now);
    }

    // The title in the user's format, or else the file's bare name.
    std::wstring GetDisplayTitle() const;

    // Short feedback that stands in for the title. It lasts for about a second's worth of calls to AgeStatusText.
    std::wstring GetStatusText() const { return m_statusText.Get(); }
    void ShowStatusText(std::wstring text);
    void AgeStatusText();

    TimeDisplayMode GetTimeDisplayMode() const { return m_timeDisplayMode; }
    void SetTimeDisplayMode(TimeDisplayMode mode) { m_timeDisplayMode = mode; }

private:
    Guarded<std::wstring> m_loadedFile;
    struct Tags
    {
        SharedTags tags;
        bool pending = false;
    };

    Guarded<Tags> m_tags{{std::make_shared<const OvraTagInfo>()}};

    AskAgain m_asking; // of the interface thread
    Guarded<std::wstring> m_statusText;
    int m_statusHeartbeatsLeft = 0;
    std::atomic<TimeDisplayMode> m_timeDisplayMode = TimeDisplayMode::Elapsed;
};

// Tells every window of MSN Messenger what is playing.
void SendNowPlayingReport(PlayMode mode, const OvraTagInfo& tags);

} // namespace ovra
