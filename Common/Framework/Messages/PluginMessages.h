// What every component answers, and the words of the skinned windows and the visualisation.
#pragma once

#include "Base/Win32.h"
#include "Framework/Messages/Action.h"
#include "Framework/Messages/OvraFixedString.h"

namespace ovra::msg {

// The life cycle: these two, and at the end kKill.
inline constexpr ValueAction<HINSTANCE> kSetInstance{L"sethinstance", kDirect};
inline constexpr Action kInit{L"init", kDirect};

inline constexpr Action kForceSettingsSave{L"forcesettingssave", kToComponents};
inline constexpr ValueAction<unsigned> kTriggerMenuItem{L"triggermenuitem", kToComponents, L"item"};

// These are meant for one component: address them by its identifier or its type.
inline constexpr Action kShow{L"show", kToComponents};
inline constexpr Action kHide{L"hide", kToComponents};
inline constexpr Action kToggleShowHide{L"toggleshowhide", kToComponents};
inline constexpr ValueAction<int> kIsActive{L"isactive", kToComponents}; // becomes 1 when the component is loaded

namespace Dialog {
inline constexpr Action kShowOptions{L"showoptions", kToComponents};
inline constexpr Action kKillOptions{L"killoptions", kToComponents};
inline constexpr Action kShowAbout{L"showabout", kToComponents};
inline constexpr Parameter<HWND> kParent{L"hWnd"};
inline constexpr Parameter<bool> kCenterInParent{L"centerInParent"};
} // namespace Dialog

// Each skinned window loads its own document of the skin on its next frame.
namespace OpenInterface {
inline constexpr Action kAction{L"openinterface", kToEverybody};
inline constexpr Parameter<PathText> kFileName{L"filename"};
inline constexpr Parameter<bool> kFade{L"fade"};                     // true when absent
inline constexpr Parameter<bool> kDontReposition{L"dontreposition"}; // false when absent
} // namespace OpenInterface

// These two are meant for one component.
inline constexpr ValueAction<PathText> kGetLastInterface{L"getlastinterface", kToComponents, L"filename"};
inline constexpr Action kBrowseInterfaces{L"browseinterfaces", kToComponents}; // opens the skin chooser

// The state of a skin object, for the objects with the same "id" in every skinned window.
namespace GuiXfer {
inline constexpr Action kAction{L"guixfer", kToEverybody};
inline constexpr Parameter<PathText> kObjectId{L"objectid"};
inline constexpr Parameter<int> kCurrentFrame{L"currentframe"}; // of an animation
} // namespace GuiXfer

namespace GetVisData {
inline constexpr Action kAction{L"getvisdata", kToComponents};
inline constexpr Parameter<RGBQUAD> kPixels{L"pixeldata"}; // out: width x height pixels, rows from the top
inline constexpr Parameter<int> kWidth{L"width"};
inline constexpr Parameter<int> kHeight{L"height"};
inline constexpr Parameter<RGBQUAD> kBaseColor{L"basecolor"}; // optional
inline constexpr Parameter<bool> kWasUpdated{L"wasUpdated"};  // out
} // namespace GetVisData

// The size of picture that the visualisation prefers, answered in the width and height above.
inline constexpr Action kGetVisDataSize{L"getvisdatasize", kToComponents};
inline constexpr Action kAlternateVis{L"alternateVis", kToComponents};

} // namespace ovra::msg
