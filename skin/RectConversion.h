// The one crossing between the system's RECT and the skin's TRect, for code that meets both.
#pragma once
#include <windows.h>

#include "skin/SkinTypes.h"

inline TRect ToTRect(const RECT &R) { return {R.left, R.top, R.right, R.bottom}; }
inline RECT ToRECT(const TRect &R) { return {R.Left, R.Top, R.Right, R.Bottom}; }
