// The small language that turns tag fields into a display title; docs/title-format.md describes it for its users.
#pragma once

#include "OvraTags/OvraTagInfo.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ovra {

// The result, and every argument on the way to it, is cut to this many characters.
inline constexpr std::size_t kMaxFormattedLength = 32768;

// A format is taken to end where its functions nest deeper than this.
inline constexpr int kMaxFormatDepth = 64;

// Never fails: a mistake in the format shows as an error text inside the result.
std::wstring EvaluateUserFormat(std::wstring_view format, const OvraTagInfo& record);

} // namespace ovra
