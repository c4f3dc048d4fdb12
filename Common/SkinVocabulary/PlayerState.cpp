/*
 * Gets times as text and the equalizer's settings from the host, and writes those settings back.
 * Reading and writing the equalizer go through one exchange in which only the action differs.
 */
#include "SkinVocabulary/PlayerState.h"

#include "Framework/Messages/CoreMessages.h"
#include "Skin/PlayerValue.h"

namespace ovra {
namespace {

void ExchangeEqualizer(const HostClient& host, const Action& action, EqualizerState& state)
{
    namespace equalizer = msg::Equalizer;
    // The state is passed by reference, so that a get can fill it in. WriteEqualizer works on its
    // own copy, which keeps the caller's state unchanged.
    host.Send(action, equalizer::kValues(state.bands), equalizer::kEnabled(state.enabled),
              equalizer::kCompressor(state.compressor));
}

std::wstring FormatTime(const HostClient& host, int milliseconds)
{
    TimeText text;
    host.Send(msg::FormatTime::kAction, msg::FormatTime::kText(text), msg::FormatTime::kTime(milliseconds));
    return text.ToString();
}

} // namespace

TimeTexts QueryTimeTexts(const HostClient& host)
{
    const int position = host.Ask(msg::kGetTime);
    const int length = ReadTrackLength(host);
    return {.current = host.Ask(msg::kGetTimeString).ToString(),
            .elapsed = FormatTime(host, position),
            .remaining = FormatTime(host, length > position ? length - position : 0),
            .total = FormatTime(host, length)};
}

EqualizerState ReadEqualizer(const HostClient& host)
{
    EqualizerState state;
    ExchangeEqualizer(host, msg::Equalizer::kGet, state);
    return state;
}

void WriteEqualizer(const HostClient& host, EqualizerState state)
{
    ExchangeEqualizer(host, msg::Equalizer::kSet, state);
}

} // namespace ovra
