// The moments at which a common control lets its owner paint with it, and the state of the item being
// painted: shared by the tool bar and the list view.
#pragma once
#include <windows.h>

#include <commctrl.h>

// Before and after the system paints, and before and after it erases (in the order of their values).
enum TCustomDrawStage { cdPrePaint, cdPostPaint, cdPreErase, cdPostErase };
// The state of an item being painted: the CDIS_ flags of the system.
using TCustomDrawState = unsigned;
constexpr TCustomDrawState cdsSelected = CDIS_SELECTED, cdsGrayed = CDIS_GRAYED, cdsDisabled = CDIS_DISABLED,
                           cdsChecked = CDIS_CHECKED, cdsFocused = CDIS_FOCUS, cdsDefault = CDIS_DEFAULT,
                           cdsHot = CDIS_HOT, cdsMarked = CDIS_MARKED, cdsIndeterminate = CDIS_INDETERMINATE;
