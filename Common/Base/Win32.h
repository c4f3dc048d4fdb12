// The one way to include the Windows headers. It withdraws the macros that would rename our own operations, so
// the wide system functions are always called by name: SendMessageW, LoadAcceleratorsW.
#pragma once

#include <windows.h>

#undef CreateFont
#undef LoadAccelerators
#undef SendMessage
#undef TranslateAccelerator

// The control macros of <commctrl.h> and <windowsx.h> send through this.
#undef SNDMSG
#define SNDMSG ::SendMessageW
