// The painting routines that draw a skinned face. So far only the colours that they share with the
// skin command message; the routines themselves come with the control painting.
#pragma once

#include "skin/SkinTypes.h"

// The parent's plain background colour while an item is painted; KeyColor while none is known.
// Also the answer to SkinCommandGetColor.
extern TColor SharedParentColor;
// The colour that the mask copiers write into key-colour pixels; KeyColor when none.
extern TColor SharedFillColor;
