// The small texts that describe playback: times, the feedback on volume, balance and seeking, the taskbar caption,
// the tray's tooltip and the messenger's report. Times are in milliseconds.
#pragma once

#include "Framework/Messages/PlayerMessages.h"
#include "OvraTags/OvraTagInfo.h"

#include <string>
#include <string_view>

namespace ovra {

enum class TimeDisplayMode
{
    Elapsed,
    Remaining
};

// "03:07", or from one hour on "01:03:07".
std::wstring FormatMilliseconds(unsigned milliseconds);

// The position, or "-" and the time that remains. At the end, and where the length is unknown, it is the position.
std::wstring FormatPosition(int position, unsigned length, TimeDisplayMode mode);

std::wstring FormatVolumeStatus(float volume);
std::wstring FormatBalanceStatus(float balance);
std::wstring FormatSeekStatus(unsigned position, unsigned length);

// Stands in for a missing title: a file's name, or a whole address, without the extension of its last segment.
std::wstring TitleFromName(std::wstring_view path);

std::wstring FormatWindowTitle(PlayMode mode, const OvraTagInfo& tags);
std::wstring FormatTrayTooltip(PlayMode mode, std::wstring_view displayTitle);
std::wstring FormatNowPlayingReport(PlayMode mode, const OvraTagInfo& tags);

} // namespace ovra
