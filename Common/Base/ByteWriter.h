// Builds the bytes of a binary file; the counterpart of ByteReader.
#pragma once

#include "Base/ByteReader.h"

#include <bit>

namespace ovra {

// The bytes gather in one array that only grows; numbers wider than a byte, floats by their bit
// pattern, go through Unsigned in the order given at the start.
class ByteWriter
{
public:
    explicit ByteWriter(ByteOrder order) : m_order(order) {}

    void U8(std::uint8_t value) { m_bytes.push_back(value); }
    void U16(std::uint16_t value) { Unsigned(value, 2); }
    void U32(std::uint32_t value) { Unsigned(value, 4); }
    void I16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
    void Zeros(std::size_t count) { m_bytes.resize(m_bytes.size() + count); }
    void Text(std::string_view text) { Append(AsBytes(text)); }

    // The view must not lie in this writer's own bytes, as growing may move them.
    void Append(ByteView bytes)
    {
        for (const std::uint8_t byte : bytes)
            U8(byte);
    }

    const Bytes& GetBytes() const { return m_bytes; }

private:
    void Unsigned(std::uint32_t value, int size)
    {
        // 0x1234 in two bytes shifts by 8, then 0 for big-endian (12 34), and the other way round
        // for little-endian.
        for (int i = 0; i < size; ++i)
            U8(static_cast<std::uint8_t>(value >> 8 * (m_order == ByteOrder::BigEndian ? size - 1 - i : i)));
    }

    Bytes m_bytes;
    ByteOrder m_order;
};

} // namespace ovra
