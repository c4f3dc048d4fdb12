// The text form of a settings tree: inner nodes are elements, and their leaves are attributes.
//
//     <Ovra>
//         <Core Crossfade="true" Format=&"&lt;%TITL&gt;" />  // a comment
//     </Ovra>
//
// A plain value stands between quotes as it is. One that holds '"', '<' or '>' is marked with a leading '&' and
// written with entities; the mark keeps an "&lt;" in a plain value, as older files may hold, meaning just that.
#pragma once

#include "Framework/Settings/SettingsNode.h"

#include <string>
#include <string_view>

namespace ovra {

// Any contents give a tree: what cannot be understood is passed over.
SettingsNode ParseSettings(std::string_view contents);

// UTF-8 with a byte-order mark. Leaves directly below the root and the values of inner nodes are not written.
std::string WriteSettings(const SettingsNode& root);

} // namespace ovra
