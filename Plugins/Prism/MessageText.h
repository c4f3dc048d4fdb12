// Prism keeps its texts and paths wide, like the code it shares; only messages carry them narrow.
#pragma once

#include "Base/Encoding.h"
#include "Prism/Framework/ComponentMessage.h"

namespace ovra::v4 {

inline Text ToText(std::wstring_view text)
{
    return Text{WideStringToNarrow(text)};
}

inline std::wstring ToWide(const Text& text)
{
    return NarrowToWide(text.ToString());
}

} // namespace ovra::v4
