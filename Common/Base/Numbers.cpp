/*
 * Parses numbers leniently: whatever follows the leading number is ignored.
 */
#include "Base/Numbers.h"

#include "Base/Text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cwchar>

namespace ovra {

int ParseInt(std::wstring_view text)
{
    text = Trim(text, L" \t\r\n");
    const bool negative = text.starts_with(L'-');
    if (negative || text.starts_with(L'+'))
        text.remove_prefix(1);

    const std::int64_t limit = negative ? -std::int64_t{INT_MIN} : INT_MAX;
    std::int64_t magnitude = 0;
    // Clamping at each digit keeps the 64-bit product from overflowing: "2147483648" stops at
    // 2147483647, while with a minus sign it fits exactly.
    for (; !text.empty() && IsDigit(text.front()); text.remove_prefix(1))
        magnitude = std::min(magnitude * 10 + (text.front() - L'0'), limit);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

float ParseFloat(std::wstring_view text)
{
    // The program never leaves the "C" locale.
    const float value = std::wcstof(std::wstring{text}.c_str(), nullptr);
    // Too large a number, such as "1e99", comes back infinite and gives 0.
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace ovra
