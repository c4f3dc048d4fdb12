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

// Any contents give a tree, in time linear in their size. What cannot be read (a cut, NUL bytes, bytes that are no
// text, a lost '<', '>', '"' or '/', a damaged name) is passed over, and everything else kept: an element whose end
// was lost ends with its parent, and where the writer's indentation shows which of the elements after it were its
// siblings, those go back beside it. A closing tag ends the element that it names; one that names nothing open ends
// the innermost element where it stands at that one's indentation, and one cut short ends it where it begins its
// name. In a tag whose quotes do not pair, only the attributes that are whole on their own are kept. UTF-8 after a
// byte-order mark, UTF-16 by its mark or its shape, else UTF-8 where it is valid and ANSI where it is not.
struct ParsedSettings
{
    SettingsNode root;
    bool whole = true; // false when something was passed over, and for contents without an element
};
ParsedSettings ParseSettings(std::string_view contents);

// UTF-8 with a byte-order mark. Leaves directly below the root, the values of inner nodes, and nodes whose names would
// not read back as they are (with blanks, quotes, '<', '>', '/', '=' or control characters) are not written.
std::string WriteSettings(const SettingsNode& root);

} // namespace ovra
