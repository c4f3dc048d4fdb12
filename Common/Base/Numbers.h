// Numbers read from text, and comparisons of floats.
#pragma once

#include <string_view>

namespace ovra {

constexpr bool FloatEquals(float a, float b)
{
    constexpr float kTolerance = 0.0001f;
    return b >= a - kTolerance && b <= a + kTolerance;
}

// Between radians and degrees, with a single-precision factor.
inline constexpr float kDegreesPerRadian = 57.295776f;

constexpr float RadiansToDegrees(float radians)
{
    return radians * kDegreesPerRadian;
}

constexpr float DegreesToRadians(float degrees)
{
    return degrees / kDegreesPerRadian;
}

// Blanks, an optional sign and the leading digits; 0 when there are none. Values beyond int saturate.
int ParseInt(std::wstring_view text);

// The leading decimal number, with a point whatever the locale; 0 when there is none or it is not finite.
float ParseFloat(std::wstring_view text);

} // namespace ovra
