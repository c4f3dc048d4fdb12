// The numbers of Ovra.exe's resources and of the controls and commands in them.
#pragma once

// Explorer refers to these two by their position, so they must remain the lowest.
#define IDI_PROGRAM 101
#define IDI_DOCUMENT 102

#define IDI_TRAY_STOPPED 103
#define IDI_TRAY_PAUSED 108
#define IDI_TRAY_PLAYING 128

#define IDI_PLUGINS 117
#define IDI_OUTPUT 125
#define IDI_SETTINGS 126
#define IDI_FILE_TYPES 130
#define IDI_ENABLED 131
#define IDI_DISABLED 132
#define IDI_EQUALIZER 134
#define IDI_HOT_KEY 138
#define IDI_HOT_KEY_FAILED 152

#define IDI_LCD_PLAY 148
#define IDI_LCD_PAUSE 149
#define IDI_LCD_LEFT 150
#define IDI_LCD_RIGHT 151

#define IDD_CONFIG 106
#define IDC_CONFIG_CLOSE 1003
#define IDC_CONFIG_TABS 1021

#define IDD_ABOUT 120
#define IDB_ABOUT_BANNER 157
#define IDC_ABOUT_NAME 1010
#define IDC_ABOUT_VERSION 1011
#define IDC_ABOUT_MAKER 1012
#define IDC_ABOUT_CREDIT 1091

#define IDR_STOP_MENU 145
#define IDM_STOP_AFTER_CURRENT 40017
#define IDM_STOP 40018
#define IDM_STOP_WITH_FADEOUT 40019

#define IDR_REPEAT_MENU 155
#define IDM_REPEAT_PLAYLIST 40020
#define IDM_REPEAT_TRACK 40021
#define IDM_REPEAT_OFF 40022
