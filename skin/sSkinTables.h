// The records of a loaded skin: sections, masks (border, glyph and small texture images) and patterns
// (large JPEG textures), with the master bitmap that the mask rectangles point into.
#pragma once

#include "skin/SkinSections.h"
#include "skin/sConst.h"
#include "ui/Bitmap.h"
#include "ui/Jpeg.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TsSkinManager;

// One border, glyph or small texture image: a rectangle of the master bitmap, or a picture of its own.
struct TsMaskData {
  std::unique_ptr<TBitmap> Bmp; // the own picture, 24 bits per pixel; nil for a rectangle
  std::wstring SectionName;     // upper-cased
  std::wstring PropertyName;    // upper-cased
  TRect R;                      // in the master bitmap; an own picture's whole area, or empty
  std::int16_t ImageCount = 0;  // state images side by side
  std::int16_t MaskType = 0;    // 1: the lower half holds the blending masks of the pictures above
  std::int16_t BorderWidth = 0; // upper limit of a frame's corner size, 0 for none
  std::int16_t StretchMode = 0;
  TsSkinManager *Manager = nullptr;
};
using TsMaskArray = std::vector<TsMaskData>;

struct TsPatternData {
  std::unique_ptr<TJPEGImage> Img;
  std::wstring SectionName;
  std::wstring PropertyName;
};
using TsPatternArray = std::vector<TsPatternData>;

struct TsSkinTables {
  TsGeneralDataArray Sections;
  TsMaskArray Masks;
  TsPatternArray Patterns;
  std::unique_ptr<TBitmap> MasterBitmap; // 24 bits per pixel, transparent colour KeyColor
};

// One state cell of a mask: an own picture holds three states over two bands; a rectangle holds
// ImageCount states over MaskType + 1 bands.
TPoint MaskSize(const TsMaskData &Mask);
// Whether the frame and glyph painters can draw the mask: a rectangle lies inside the master bitmap
// and has at least one image and a mask type of 0 or more; every mask gives nine-slice cells of at
// least one pixel.
bool IsDrawableMask(const TsMaskData &Mask, const TBitmap *MasterBitmap);

// Changes every colour of the skin in place: the master bitmap and the own pictures (but key-colour
// and grey pixels), the sections' background, font and gradient colours, and Shadow1Color. JPEG
// textures stay as they are.
void RecolorSkin(TsSkinTables &Tables, TsSkinGlobals &Globals, const std::function<TColor(TColor)> &Change);
// Nothing for 0; else ShiftSaturation by (-Value) rem 101.
void ApplySaturation(TsSkinTables &Tables, TsSkinGlobals &Globals, int Value);
// Nothing for 0; else RotateHue by the degrees.
void ApplyHueOffset(TsSkinTables &Tables, TsSkinGlobals &Globals, int Degrees);
