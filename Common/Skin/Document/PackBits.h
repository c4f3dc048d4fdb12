// The run-length encoding of a Photoshop channel's rows.
#pragma once

#include "Base/Bytes.h"

namespace ovra {

// Output beyond `row` is dropped, and what `packed` leaves unfilled is zero.
void UnpackRow(ByteView packed, std::span<std::uint8_t> row);

// Appends to `packed`.
void PackRow(ByteView row, Bytes& packed);

} // namespace ovra
