// The bounded reader through which all outside bytes go. A read past the end yields zeros and marks the reader as
// failed for good, so a parser reads a whole record and asks Ok() once.
#pragma once

#include "Base/Bytes.h"

#include <cstddef>

namespace ovra {

enum class ByteOrder
{
    LittleEndian,
    BigEndian
};

class ByteReader
{
public:
    ByteReader(ByteView bytes, ByteOrder order) : m_rest(bytes), m_order(order) {}

    bool Ok() const { return m_ok; }
    std::size_t Remaining() const { return m_rest.size(); }
    bool AtEnd() const { return m_rest.empty(); }

    // Whether that many items can still follow. Ask before allocating for a count that came from the input.
    bool Holds(std::size_t count, std::size_t itemSize = 1) const { return count <= Remaining() / itemSize; }

    std::uint8_t U8() { return static_cast<std::uint8_t>(Unsigned(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Unsigned(2)); }
    std::uint32_t U32() { return Unsigned(4); }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32();

    // The next bytes, or none when fewer remain.
    ByteView Take(std::size_t count);
    std::string_view Text(std::size_t count) { return AsText(Take(count)); }
    void Skip(std::size_t count) { Take(count); }

    // Passes the next bytes and returns a reader that cannot leave them. When fewer remain, both readers fail.
    ByteReader Section(std::size_t count);

private:
    std::uint32_t Unsigned(std::size_t size);

    ByteView m_rest;
    ByteOrder m_order;
    bool m_ok = true;
};

} // namespace ovra
