// The numbers of Lightshow's resources and controls.
#pragma once

// The icon and the dialog can both be 101, because resource numbers need to differ only within one
// type of resource.
#define IDI_LIGHTSHOW 101
#define IDD_LIGHTSHOW 101
#define IDD_OPTIONS 110

#define IDC_LINE_SCOPE 1010
#define IDC_DOT_SCOPE 1011
#define IDC_BLUR_AMOUNT 1012
#define IDC_MOTION_BLUR 1016
#define IDC_RANDOM_COLOUR 1017
#define IDC_ZOOMER 1018
#define IDC_LESS_BLUR 1024
#define IDC_MORE_BLUR 1025
#define IDC_OSCILLOSCOPE 1026
#define IDC_SPECTRUM 1027
#define IDC_PEAKS 1028
#define IDC_WINDOW_TITLE 1029
