// Window classes: our own class for windows we paint, and superclasses of the
// system's controls that route every message through the control's WindowProc.
#pragma once
#include <windows.h>

#include "ui/CreateParams.h"
#include "ui/Graphics.h"

class TWinControl;

// Registers the class the parameters name (once), its windows handled by windowProc, and returns
// the procedure that DefaultHandler must reach: the native class's or DefWindowProcW.
WNDPROC EnsureWindowClass(TCreateParams &params, WNDPROC windowProc);
// The link from a window to its control. It is looked up for every message, so the program keeps
// it itself: a window property costs a round trip to the window server at each look-up.
void LinkControl(HWND wnd, TWinControl *control);
void UnlinkControl(HWND wnd);
TWinControl *LinkedControl(HWND wnd);
// The control being created on this thread: messages that arrive before
// CreateWindowEx returns are given to it.
void BeginWindowCreation(TWinControl *control);
void EndWindowCreation();
TWinControl *TakeCreatingControl();
WNDPROC NativeProcOf(HWND wnd);
// A solid brush of a colour, cached for the program's life (used to answer
// WM_CTLCOLOR* messages, where the brush must outlive the call).
HBRUSH ControlBrush(TColor color);
