// The names of Lightshow's settings, and the words that are stored under them.
#pragma once

namespace ovra::lightshow {

inline constexpr wchar_t kType[] = L"Type";
inline constexpr wchar_t kTypeOscilloscope[] = L"osc";
inline constexpr wchar_t kTypeSpectrum[] = L"spec";

inline constexpr wchar_t kScope[] = L"Scope";
inline constexpr wchar_t kScopeLine[] = L"line";
inline constexpr wchar_t kScopeDot[] = L"dot";

inline constexpr wchar_t kZoomer[] = L"Zoomer";
inline constexpr wchar_t kPeaks[] = L"Peaks";
inline constexpr wchar_t kMotionBlur[] = L"MotionBlur";
inline constexpr wchar_t kBlurAmount[] = L"BlurAmount"; // per cent
inline constexpr wchar_t kRandomColor[] = L"RandomColor";
inline constexpr wchar_t kWindowTitle[] = L"WindowTitle";

} // namespace ovra::lightshow
