// When to ask again about a file that has not answered yet: after a pause that doubles from kFirstPause to
// kLongestPause, or at once when a reading of the file's volume has read its file since the last question, as a count
// of those readings tells (the core's `getvolumeanswers`). A volume that answers after a silence starts the pauses
// again from the first; one that goes on answering while this file does not lets them go on doubling, so that a file
// that stays slow on a share that works costs less and less.
#pragma once

#include <algorithm>
#include <chrono>

namespace ovra {

class AskAgain
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds kFirstPause{1000};
    static constexpr std::chrono::milliseconds kLongestPause{30'000};

    // `volumeAnswers` is the volume's count as it is now. A file whose last reading ended in an error (`failed`) waits
    // out its pause whatever the count does: the count moving then tells of the volume's other files, and each try of
    // this one may wait for the disk.
    bool IsDue(unsigned volumeAnswers, Clock::time_point now, bool failed = false) const
    {
        return !m_asked || now >= m_again || (!failed && volumeAnswers != m_volumeAnswers);
    }

    // When the pause ends, with no answer of the volume meanwhile.
    Clock::time_point Due() const { return m_again; }

    // After a question that was not answered, with the volume's count from before it. Tells whether the volume had
    // answered since the question before, after a silence: the pause then starts again.
    bool PutOff(unsigned volumeAnswers, Clock::time_point now)
    {
        const bool answered = m_asked && volumeAnswers != m_volumeAnswers;
        const bool woke = answered && !m_answeredBefore;
        m_pause = woke ? Clock::duration{kFirstPause}
                       : std::clamp(2 * m_pause, Clock::duration{kFirstPause}, Clock::duration{kLongestPause});
        m_again = now + m_pause;
        m_volumeAnswers = volumeAnswers;
        m_answeredBefore = answered;
        m_asked = true;
        return woke;
    }

    // The volume has answered otherwise, as another file of it did: the pause starts again, and the count's next move
    // is taken as the volume going on answering.
    void Answered(Clock::time_point now)
    {
        m_pause = kFirstPause;
        m_again = now + m_pause;
        m_answeredBefore = true;
        m_asked = true;
    }

    // Whether the volume had answered between the last two questions.
    bool HasVolumeAnswered() const { return m_answeredBefore; }

private:
    Clock::time_point m_again;
    Clock::duration m_pause{};
    unsigned m_volumeAnswers = 0;
    bool m_answeredBefore = false;
    bool m_asked = false;
};

} // namespace ovra
