// The numbers of Glance's resources and controls.
#pragma once

#define IDI_GLANCE 101
#define IDD_GLANCE 101
#define IDD_OPTIONS 110

#define IDC_LINE 1010
#define IDC_DOT 1011
#define IDC_BLUR_BAR 1012
#define IDC_BLUR 1016
#define IDC_RANDOM 1017
#define IDC_ZOOM 1018
#define IDC_LESS 1024
#define IDC_MORE 1025
