// The numbers of the Photoshop file format that the parser and the writer share. All of them are stored big-endian.
#pragma once

#include <cstdint>

namespace ovra {

enum class PSDCompression : std::uint16_t
{
    Raw = 0,
    RunLength = 1,
};

namespace psd {

consteval std::uint32_t Tag(const char (&text)[5])
{
    return static_cast<std::uint32_t>(text[0] << 24 | text[1] << 16 | text[2] << 8 | text[3]);
}

inline constexpr std::uint32_t kFileSignature = Tag("8BPS");
inline constexpr std::uint32_t kBlockSignature = Tag("8BIM");
inline constexpr std::uint32_t kUnicodeNameKey = Tag("luni");
inline constexpr std::uint32_t kSectionKey = Tag("lsct");
// The same, as some versions of Photoshop write it for a group inside a group.
inline constexpr std::uint32_t kNestedSectionKey = Tag("lsdk");

inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::uint16_t kDepth = 8;
inline constexpr std::uint8_t kHiddenFlag = 0x02;
inline constexpr std::size_t kMaxNameLength = 255;

inline constexpr std::uint32_t kOpenFolder = 1;
inline constexpr std::uint32_t kClosedFolder = 2;
inline constexpr std::uint32_t kDivider = 3;

// A channel, and the position of its bits in a Pixel.
struct Channel
{
    std::int16_t id;
    int shift;
};

inline constexpr Channel kTransparency{-1, 24};
inline constexpr Channel kRed{0, 16};
inline constexpr Channel kGreen{1, 8};
inline constexpr Channel kBlue{2, 0};
inline constexpr Channel kLayerChannels[] = {kTransparency, kRed, kGreen, kBlue};

// A layer's eight-bit name is padded so that, with its length byte, it fills a multiple of four bytes.
constexpr std::size_t NamePadding(std::size_t length)
{
    return 3 - length % 4;
}

} // namespace psd
} // namespace ovra
