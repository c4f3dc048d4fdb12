/*
 * Decodes numbers by way of Take, which empties the reader at the first overrun, so whatever is
 * read afterwards comes out as zero.
 */
#include "Base/ByteReader.h"

#include <bit>

namespace ovra {

float ByteReader::F32()
{
    return std::bit_cast<float>(U32());
}

ByteView ByteReader::Take(std::size_t count)
{
    if (count > m_rest.size())
    {
        m_ok = false;
        m_rest = {};
        return {};
    }
    const ByteView taken = m_rest.first(count);
    m_rest = m_rest.subspan(count);
    return taken;
}

ByteReader ByteReader::Section(std::size_t count)
{
    ByteReader section{Take(count), m_order};
    section.m_ok = m_ok;
    return section;
}

std::uint32_t ByteReader::Unsigned(std::size_t size)
{
    const ByteView bytes = Take(size);
    std::uint32_t value = 0;
    // The most significant byte goes in first: 34 12 read as little-endian gives 0x12, then
    // 0x1234.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        value = value << 8 | bytes[m_order == ByteOrder::BigEndian ? i : bytes.size() - 1 - i];
    return value;
}

} // namespace ovra
