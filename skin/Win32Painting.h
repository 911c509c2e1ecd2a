// The painting steps that need the windowing system. Only declared here: the Win32 painting module
// implements them, and the portable skin modules never call them.
#pragma once

#include "skin/Gradient.h"
#include "skin/SkinTypes.h"

struct HDC__; // the device-context handle, declared as the Win32 headers declare it
using TDeviceContext = HDC__ *;

class TBitmap;
class TCustomImageList;

// Saves the device context's state, fills R with a solid brush of the colour resolved to RGB,
// deletes the brush and restores the state.
void FillSolidRect(TDeviceContext DC, const TRect &R, TColor Color);

// The system's gradient fill in triangle mode; the callback that PaintGradient takes for the
// bitmap selected into DC.
void SystemGradientFill(TDeviceContext DC, const TGradientMesh &Mesh);

// Solid pen and brush; enabled: CheckMarkPolygon(R) in Color; disabled: the polygon of R moved by
// (1, 1) in the 3-D light system colour, then that of R in the button shadow colour.
void DrawCheckMark(TDeviceContext DC, const TRect &R, bool Enabled, TColor Color);

// Bmp takes the list's image size, is filled with the list's background colour (KeyColor when it
// has none), and image Index is drawn enabled at (0, 0).
void ImageListToBitmap(TBitmap &Bmp, TCustomImageList &ImageList, int Index);
