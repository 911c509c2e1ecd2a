// Subclassing of windows the program does not create: a combo box's inner edit and list, the
// multiple-document client. The window's procedure is replaced and the program keeps the link in a
// table of its own: the system's subclass helper looks its chain up in a window property at every
// message, and under Wine each look-up is a round trip to the window server (three per message, some
// thirty per inner edit at each repaint).
#pragma once
#include <windows.h>

// Called for every message to the window; it reaches the window's own procedure through
// CallOriginalProc. Exceptions must not leave it.
using TSubclassProc = LRESULT (*)(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, void *data);

// One subclass per window; the window gets its own procedure back at WM_NCDESTROY, after proc has seen
// it, or when RemoveSubclass is called.
void SubclassWindow(HWND wnd, TSubclassProc proc, void *data);
void RemoveSubclass(HWND wnd);
// The procedure the window had before it was subclassed; DefWindowProcW for a window not subclassed.
LRESULT CallOriginalProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
