// Helpers of the skin engine that ask the class library or the system: control tests, owner lookups,
// scroll-bar styles and window placement, system metrics, folders.
#pragma once

#include "skin/SkinTypes.h"
#include "ui/TextLayout.h"

#include <windows.h>

#include <memory>
#include <string>

class TComponent;
class TControl;
class TCustomForm;
class TWinControl;

// False for nil, for a control that is loading, being read or destroyed, and for one without a parent.
bool IsControlUsable(const TControl *Control);
// The component itself or its first owner that is a form; nil when none.
TCustomForm *GetOwnerForm(TComponent *Component);
// The program has no frames: always nil.
TComponent *GetOwnerFrame(TComponent *Component);
// The first component that Owner owns whose name matches without regard to case; a dotted path finds
// nothing.
TComponent *FindComponentByPath(TComponent *Owner, const std::wstring &Name);

// Kind 0 asks for a horizontal bar, 1 for a vertical one, 3 for both; any other kind gives false.
bool HasScrollBarStyle(HWND Wnd, int Kind);
// Shows the window on top of its siblings without moving, sizing or activating it.
void RefreshFrame(TWinControl *Control);
UINT AlignmentToDrawTextFlags(const TControl *Control, TAlignment Alignment);

TRect GetWorkArea();
// The lfHeight of the status-bar font; 0 when the system does not tell.
int SystemStatusFontHeight();

std::wstring GetSystemDir();

// The box a skinned control reports an error in. The dialogs layer puts its skinned error box here at
// start; without it (the layers below, on their own) the application's exception report shows it.
using TSkinErrorBox = void (*)(const std::wstring &Text);
extern TSkinErrorBox SkinErrorBox;
