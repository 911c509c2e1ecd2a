#include "skin/sPainting.h"

TColor SharedParentColor = KeyColor;
TColor SharedFillColor = KeyColor;
