// The sample plug-in takes its name from its file, and reports to the host whatever happens to it. As "old.dll" it has
// interface version 4, as "barren.dll" it creates nothing, and as "hostless.dll" it forgets its host.
#pragma once

#include "Framework/Messages/Action.h"

#include <string>

namespace ovra::test::sample {

inline constexpr Action kReport{L"samplereport", kToPlayer};
inline constexpr Parameter<std::wstring> kName{L"name"};
inline constexpr Parameter<Identifier> kEvent{L"event"}; // the action received, or kDestroyed
inline constexpr Identifier kDestroyed{L"destroyed"};

} // namespace ovra::test::sample
