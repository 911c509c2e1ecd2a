// The keyboard focus as the program's windows are told of it. Under Wine asking the system for the
// focus is a round trip to the window server, and a paint asks whether its control has the focus,
// every control of every window in a change of skin; the windows' own focus messages answer that
// without asking, for every window whose messages the program sees.
#pragma once
#include <windows.h>

// To be called with every message to a window whose procedure the program owns or subclasses.
void NoteFocusMessage(HWND wnd, UINT msg, WPARAM wParam);
// Whether the window has the focus; the system is asked only when the window's own messages say so.
// Exact for the windows whose messages are noted: a window gains the focus only through its
// WM_SETFOCUS, and a window that loses it is told which one gains it.
bool HasFocus(HWND wnd);
