// The words that every version-4 component exchanges with its host, and those of the visualisation.
#pragma once

#include "Base/Win32.h"
#include "Prism/Framework/ComponentMessage.h"

namespace ovra::v4 {

class OvraWindow;

inline constexpr Address kToPlayer{"core", "core-player"};
inline constexpr Address kToConfig{"core", "core-config"};
inline constexpr Address kToComponents{"all-usercomponents", ""};
inline constexpr Address kToEverybody{"allcompandcore", ""};

namespace word {

// From the host to a component. To the core, kKill ends the program.
inline constexpr ValueAction<HINSTANCE> kSetInstance{{"sethinstance"}, {"hInstance"}};
inline constexpr Action kInit{"init"};
inline constexpr Action kKill{"kill", kToPlayer};
inline constexpr Action kShow{"show", kToComponents};
inline constexpr Action kHide{"hide", kToComponents};
inline constexpr Action kToggleShowHide{"toggleshowhide", kToComponents};
inline constexpr Action kForceSettingsSave{"forcesettingssave", kToComponents};
inline constexpr ValueAction<unsigned> kTriggerMenuItem{{"triggermenuitem", kToComponents}, {"item"}};
inline constexpr ValueAction<int> kIsActive{{"isactive", kToComponents}, {"value"}};

inline constexpr Action kShowOptions{"showoptions", kToComponents};
inline constexpr Action kKillOptions{"killoptions", kToComponents};
inline constexpr Action kShowAbout{"showabout", kToComponents};
inline constexpr Parameter<HWND> kDialogParent{"hWndMain"};
inline constexpr Parameter<bool> kCenterInParent{"centerInParent"};

// Settings.
inline constexpr ValueAction<Text> kGetSetting{{"getcdsvalue", kToPlayer}, {"value"}};
inline constexpr ValueAction<Text> kSetSetting{{"setcdsvalue", kToPlayer}, {"value"}};
inline constexpr Parameter<Text> kSettingKey{"key"};

// The host's menu.
inline constexpr ValueAction<unsigned> kGetMenuItemUid{{"getmenuitemuid", kToPlayer}, {"retValue"}};
inline constexpr ValueAction<unsigned> kAddMenuItem{{"addmenuitem", kToPlayer}, {"retValue"}};
inline constexpr ValueAction<unsigned> kRemoveMenuItem{{"removemenuitem", kToPlayer}, {"item"}};
inline constexpr ValueAction<unsigned> kCheckMenuItem{{"checkmenuitem", kToPlayer}, {"item"}};
inline constexpr Parameter<Text> kDisplayName{"displayName"};
inline constexpr Parameter<int> kReturnNextItem{"returnNextItem"};
inline constexpr Parameter<unsigned> kInsertAt{"insertAt"};
inline constexpr Parameter<unsigned> kParentId{"parentId"};
inline constexpr Parameter<bool> kChecked{"checked"};

// Hosts rely on the spelling of these keys.
namespace AddHotKey {
inline constexpr Action kAction{"addhotkey", kToConfig};
inline constexpr Parameter<Text> kKeyAction{"action"};
inline constexpr Parameter<Text> kDestination{"destination"};
inline constexpr Parameter<unsigned> kAssignedModifier{"assignedModifier"};
inline constexpr Parameter<unsigned> kAssignedVirtualKey{"assignedVirutalKey"};
inline constexpr Parameter<unsigned> kDefaultModifier{"defaultModifier"};
inline constexpr Parameter<unsigned> kDefaultVirtualKey{"defaultVirutalKey"};
inline constexpr Parameter<Text> kDescription{"description"};
inline constexpr Parameter<bool> kActive{"active"};
} // namespace AddHotKey

inline constexpr ValueAction<OvraWindow> kRegModelessWindow{{"regmodelesswindow", kToConfig}, {"modelesswindow"}};
inline constexpr ValueAction<OvraWindow> kUnregModelessWindow{{"unregmodelesswindow", kToConfig}, {"modelesswindow"}};

// The value is the first of kNumValues samples.
inline constexpr ValueAction<float> kGetOscBuffer{{"getoscbuffer", kToPlayer}, {"buffer"}};
inline constexpr Parameter<int> kNumValues{"numValues"};

namespace VisData {
inline constexpr Action kGet{"getvisdata", kToComponents};
inline constexpr Action kGetSize{"getvisdataSize", kToComponents};
inline constexpr Parameter<RGBQUAD> kPixels{"pixeldata"}; // the first of width x height
inline constexpr Parameter<int> kWidth{"width"};
inline constexpr Parameter<int> kHeight{"height"};
inline constexpr Parameter<RGBQUAD> kBaseColor{"basecolor"}; // optional
inline constexpr Parameter<bool> kWasUpdated{"wasUpdated"};
} // namespace VisData

} // namespace word
} // namespace ovra::v4
