// The numbers of Prism's resources, controls and commands.
#pragma once

#define IDI_PRISM 101

// The icon above is 101 as well; Windows looks resources up by type and number together, so an
// icon and a dialog may share one.
#define IDD_CHOOSE_SKIN 101
#define IDC_VIEW_ALL_SKINS 3
#define IDC_GET_MORE_SKINS 4
#define IDC_SKIN_LIST 1001
#define IDC_SKIN_TABS 1017
#define IDR_CHOOSE_SKIN_MENU 104
#define IDR_CHOOSE_SKIN_KEYS 105
#define ID_DELETE_SKIN 40001
#define ID_OPEN_SKIN 40003

#define IDD_INSTALL_SKIN 106
#define IDC_SKIN_PICTURE 1013

#define IDD_OPTIONS 110
#define IDC_SKIN_PATH 1008
#define IDC_BROWSE 1009
#define IDC_OPACITY 1015
#define IDC_RESET_POSITION 1016
