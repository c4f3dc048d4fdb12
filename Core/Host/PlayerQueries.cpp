#include "Host/PlayerQueries.h"

#include "Player/TagClient.h"

#include <algorithm>
#include <bit>

namespace ovra {
namespace {

constexpr std::size_t kSmallestSpectrum = 256;
constexpr std::size_t kLargestSpectrum = 4096;

std::span<float> SampleBufferOf(const ComponentMessage& message)
{
    float* values = message.FindParameter(msg::Samples::kBuffer);
    const int count = message.GetParameter(msg::Samples::kBufferSize, 0);
    return values && count > 0 ? std::span{values, static_cast<std::size_t>(count)} : std::span<float>{};
}

} // namespace

namespace queries {

int PositionOf(const OvraPlayer& player)
{
    return player.GetPosition();
}

int KilobitsOf(const OvraPlayer& player)
{
    return player.GetBitrate() / 1000;
}

const FormatList* FormatsOf(const OvraPlayer& player)
{
    return &player.GetSupportedFormats();
}

void AnswerLength(const OvraPlayer& player, const ComponentMessage& message)
{
    int* length = message.FindParameter(msg::GetLength::kLength);
    const PathText* file = message.FindParameter(msg::GetLength::kFileName);
    if (!length)
        return;
    bool pending = false;
    *length = static_cast<int>(file ? player.GetLength(file->c_str(), OvraPlayer::kCurrentChannel, &pending)
                                    : LengthOfLoadedFile(player, &pending));
    message.Answer(msg::kReadPending, pending);
}

void AnswerVolumeAnswers(const OvraPlayer&, const ComponentMessage& message)
{
    if (const PathText* file = message.FindParameter(msg::GetVolumeAnswers::kFileName))
    {
        message.Answer(msg::GetVolumeAnswers::kCount, CountAnswersOfVolume(file->View()));
        message.Answer(msg::GetVolumeAnswers::kFailed, HasTagReadingFailed(file->ToString()));
    }
}

void AnswerLevels(const OvraPlayer& player, const ComponentMessage& message)
{
    float* left = message.FindParameter(msg::GetLevels::kLeft);
    float* right = message.FindParameter(msg::GetLevels::kRight);
    if (left && right)
        player.GetLevels(*left, *right);
}

void AnswerBassMidTreble(const OvraPlayer& player, const ComponentMessage& message)
{
    float* bass = message.FindParameter(msg::GetLevelBassMidTreble::kBass);
    float* mid = message.FindParameter(msg::GetLevelBassMidTreble::kMid);
    float* treble = message.FindParameter(msg::GetLevelBassMidTreble::kTreble);
    if (bass && mid && treble)
        player.GetLevelBassMidTreble(*bass, *mid, *treble);
}

void AnswerOscilloscope(const OvraPlayer& player, const ComponentMessage& message)
{
    const std::span<float> buffer = SampleBufferOf(message);
    if (!buffer.empty() && !player.GetOscilloscopeData(buffer.data(), static_cast<int>(buffer.size())))
        std::ranges::fill(buffer, 0.0f);
}

// The buffer gets the largest spectrum that fits into it, and zeros after that.
void AnswerSpectrum(const OvraPlayer& player, const ComponentMessage& message)
{
    const std::span<float> buffer = SampleBufferOf(message);
    const std::size_t size = std::bit_floor(std::min(buffer.size(), kLargestSpectrum));
    const auto kind = static_cast<unsigned>(std::countr_zero(size / kSmallestSpectrum));
    const bool filled = size >= kSmallestSpectrum && player.GetSpectrumData(buffer.data(), kind);
    std::ranges::fill(buffer.subspan(filled ? size : 0), 0.0f);
}

void AnswerEqualizer(const OvraPlayer& player, const ComponentMessage& message)
{
    if (EqualizerBands* bands = message.FindParameter(msg::Equalizer::kValues))
        player.GetEqualizer(*bands);
    message.Answer(msg::Equalizer::kEnabled, player.IsEqualizerEnabled());
    message.Answer(msg::Equalizer::kCompressor, player.IsCompressorEnabled());
}

} // namespace queries

bool AnswerPlayerQuery(const OvraPlayer& player, const ComponentMessage& message)
{
    const queries::Query* query = std::ranges::find(queries::kTable, message.action, &queries::Query::action);
    if (query == std::end(queries::kTable))
        return false;
    query->answer(player, message);
    return true;
}

unsigned LengthOfLoadedFile(const OvraPlayer& player, bool* pending)
{
    if (pending)
        *pending = false;
    if (const unsigned playing = player.GetLength(nullptr))
        return playing;
    if (const std::optional<unsigned> known = player.GetKnownLength())
        return *known;
    const std::optional<unsigned> read = KnownTrackLength(player.GetFile());
    if (pending)
        *pending = !read;
    return read.value_or(0);
}

} // namespace ovra
