/*
 * Checks byte order, and that a read past the end gives 0 and marks the reader as failed for good.
 */
#include "Base/ByteReader.h"

#include <gtest/gtest.h>

namespace ovra {
namespace {

const Bytes kBytes{0x01, 0x02, 0xFF, 0xFE, 0x05};

TEST(ByteReader, ReadsInEitherOrder)
{
    ByteReader big{kBytes, ByteOrder::BigEndian};
    EXPECT_EQ(big.U16(), 0x0102);
    EXPECT_EQ(big.I16(), -2);
    EXPECT_EQ((ByteReader{kBytes, ByteOrder::LittleEndian}.U32()), 0xFEFF0201u);
}

TEST(ByteReader, ASectionCannotLeaveItsBytes)
{
    ByteReader reader{kBytes, ByteOrder::BigEndian};
    ByteReader section = reader.Section(3);
    // Four bytes asked of three fail the section alone; its parent already stands behind it, at
    // 0xFE.
    EXPECT_EQ(section.U32(), 0u);
    EXPECT_FALSE(section.Ok());
    EXPECT_EQ(reader.U8(), 0xFE);
    EXPECT_TRUE(reader.Ok());

    EXPECT_FALSE(reader.Holds(SIZE_MAX / 2 + 1, 2)) << "the product wraps to 0";
    // A section that is too long fails its parent too.
    EXPECT_FALSE(reader.Section(SIZE_MAX).Ok());
    EXPECT_EQ(reader.U8(), 0) << "a failed reader stays failed";
    EXPECT_FALSE(reader.Ok());
}

} // namespace
} // namespace ovra
