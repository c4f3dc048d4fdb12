#include "Host/PlaybackTexts.h"

#include "Base/Path.h"
#include "Base/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace ovra {
namespace {

constexpr std::size_t kMaxReportedAlbumLength = 128;

int Percent(float value)
{
    return static_cast<int>(value * 100.0f);
}

} // namespace

std::wstring FormatMilliseconds(unsigned milliseconds)
{
    return FormatDuration(milliseconds / 1000);
}

std::wstring FormatPosition(int position, unsigned length, TimeDisplayMode mode)
{
    const auto elapsed = static_cast<unsigned>(std::max(position, 0));
    if (mode == TimeDisplayMode::Remaining && elapsed < length)
        return L'-' + FormatMilliseconds(length - elapsed);
    return FormatMilliseconds(elapsed);
}

std::wstring FormatVolumeStatus(float volume)
{
    return FormatString(L"Volume: %d%%", std::abs(Percent(volume)));
}

std::wstring FormatBalanceStatus(float balance)
{
    const int percent = Percent(balance);
    if (percent == 0)
        return L"Balance: Center";
    return FormatString(L"Balance: %d%% %ls", std::abs(percent), percent < 0 ? L"Left" : L"Right");
}

std::wstring FormatSeekStatus(unsigned position, unsigned length)
{
    const std::uint64_t percent = length > 0 ? std::uint64_t{position} * 100 / length : 0;
    return L"Seek: " + FormatMilliseconds(position) + L'/' + FormatMilliseconds(length) + L" (" +
           std::to_wstring(percent) + L"%)";
}

std::wstring TitleFromName(std::wstring_view path)
{
    // An address keeps its host and folders: only a dot in its last segment begins an extension.
    const std::wstring_view name = IsAddress(path) ? path : FileNameOf(path);
    const std::size_t dot = name.rfind(L'.');
    const std::size_t segment = name.find_last_of(L"/\\");
    return std::wstring{segment != std::wstring_view::npos && dot < segment ? name : name.substr(0, dot)};
}

std::wstring FormatWindowTitle(PlayMode mode, const OvraTagInfo& tags)
{
    std::wstring title = mode == PlayMode::Paused ? L"[paused] " : mode == PlayMode::Stopped ? L"[stopped] " : L"";
    title.append(Trim(tags.artist)).append(L" - ").append(Trim(tags.title));
    return title;
}

std::wstring FormatTrayTooltip(PlayMode mode, std::wstring_view displayTitle)
{
    std::wstring tooltip = L"Ovra";
    if (mode != PlayMode::Playing)
        tooltip += mode == PlayMode::Paused ? L" [paused]" : L" [stopped]";
    tooltip.append(L"\n").append(displayTitle);
    return tooltip;
}

// The messenger's fields are separated by a backslash and a zero, both written out.
std::wstring FormatNowPlayingReport(PlayMode mode, const OvraTagInfo& tags)
{
    if (mode != PlayMode::Playing)
        return LR"(Ovra\0Music\00\0)";

    const wchar_t* pattern = tags.artist.empty() ? L"{0}" : L"{0} - {1}";
    return FormatString(LR"(Ovra\0Music\01\0%ls\0%ls\0%ls\0%ls\0)", pattern, tags.title.c_str(), tags.artist.c_str(),
                        tags.album.substr(0, kMaxReportedAlbumLength).c_str());
}

} // namespace ovra
