// The records of a loaded skin: sections, masks (border, glyph and small texture images) and patterns
// (large JPEG textures), with the master bitmap that the mask rectangles point into.
#pragma once

#include "skin/Gradient.h"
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

// One skin section: how one kind of element looks.
struct TsGeneralData {
  std::wstring ParentClass;
  std::wstring Name; // as the skin writes it
  TColor Color = 0;
  TsControlBevel Bevel = cbNone;
  // [0] text colour; [1]..[4] the left, top, right and bottom contour colours, -1 for none.
  std::array<std::int32_t, 5> FontColor{};
  std::array<std::int32_t, 5> HotFontColor{};
  bool ReservedBoolean = false;
  std::int32_t ShadowBlur = 0;
  TColor ShadowColor = 0;
  bool ShadowEnabled = false;
  std::int32_t ShadowOffset = 0;
  std::int32_t ShadowTransparency = 0;
  std::int32_t Transparency = 0; // percent of the parent's face that shows through
  std::int32_t GradientPercent = 0;
  std::wstring GradientData;
  TsGradArray GradientArray;
  std::int32_t ImagePercent = 0;
  bool ShowFocus = false;
  bool FadingEnabled = false;
  std::int32_t FadingIntervalIn = 0;
  std::int32_t FadingIntervalOut = 0;
  std::int32_t FadingIterations = 0;
  TColor HotColor = 0;
  std::int32_t HotTransparency = 0;
  TsControlBevel HotBevel = cbNone;
  std::int32_t HotGradientPercent = 0;
  std::wstring HotGradientData;
  TsGradArray HotGradientArray;
  std::int32_t HotImagePercent = 0;
  TColor BorderColor1 = 0;
  TColor BorderColor2 = 0;
};
using TsGeneralDataArray = std::vector<TsGeneralData>;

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

// The skin's own values beside its sections.
struct TsSkinGlobals {
  double Version = 0;
  std::wstring Author;
  std::wstring Description;
  std::int32_t Shadow1Color = 0;
  std::int32_t Shadow1Offset = 0;
  std::int32_t Shadow1Blur = -1;
  std::int32_t Shadow1Transparency = 0;
};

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
