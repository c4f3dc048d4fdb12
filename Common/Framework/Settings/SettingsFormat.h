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

// Any contents give a tree. What cannot be read (a cut, NUL bytes, bytes that are no text, a lost '<', '>', '"' or
// '/', a closing tag that names nothing open) is passed over, and everything else kept: an element whose end was
// lost ends with its parent, and where the writer's indentation shows which of the elements after it were its
// siblings, those go back beside it. UTF-8 after a byte-order mark, UTF-16 by its mark or its shape, else ANSI.
struct ParsedSettings
{
    SettingsNode root;
    bool whole = true; // false when something was passed over, and for empty contents
};
ParsedSettings ParseSettings(std::string_view contents);

// UTF-8 with a byte-order mark. Leaves directly below the root and the values of inner nodes are not written.
std::string WriteSettings(const SettingsNode& root);

} // namespace ovra
