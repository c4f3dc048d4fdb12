// The numbers of Shelf's resources and controls.
#pragma once

#define IDI_SHELF 101
#define IDD_LIBRARY 101
#define IDD_OPTIONS 110

#define IDC_LIBRARY_LIST 1000

// The library window serves these too, where its template has them. The shipped one does not.
#define IDC_CLEAR_LIBRARY 1001
#define IDC_REMOVE_SELECTED 1003
#define IDC_SEEK_BAR 1006
#define IDC_TIME_DISPLAY 1009
#define IDC_FILTER 1016
#define IDC_CLEAR_FILTER 1017

// The options page.
#define IDC_REPEAT_LIBRARY 1016
#define IDC_RANDOM_LIBRARY 1017
