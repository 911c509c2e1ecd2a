// Control painting: a skin section's face painted into a 24-bit bitmap (its colour, gradient and
// texture layers, its transparency against the parent's face and its border frame), captions in the
// section's font and contour colours, button glyphs, and the fills that go through a device context.
#pragma once

#include "skin/Gradient.h"
#include "skin/sConst.h"

#include <windows.h>

#include <string>

class TCanvas;
class TCustomImageList;
class TGraphic;
class TsCommonData;
class TsSkinManager;
struct TsMaskData;

// The parent's plain background colour while an item is painted; KeyColor while none is known.
// Also the answer to SkinCommandGetColor.
extern TColor SharedParentColor;
// The colour that the mask copiers write into key-colour pixels; KeyColor when none.
extern TColor SharedFillColor;

// A nil manager means DefaultSkinManager. R lies inside Bmp; Ofs places R in the parent's face.

// Background and frame of a control's own section. Both shared colours are KeyColor afterwards,
// on every path.
void PaintControlItem(const TsCommonData &SkinData, TsCacheInfo CI, bool Filling, int State, const TRect &R,
                      TPoint Ofs, TBitmap *Bmp);
// The colour a skinned item's face is painted in for a state: its own colour when it keeps one, else
// its section's. The skin data must name a section of its manager.
TColor ItemColor(const TsCommonData &SkinData, int State);
void PaintItemBackground(const TsCommonData &SkinData, const TsCacheInfo &CI, int State, const TRect &R,
                         TPoint Ofs, TBitmap *Bmp);
void PaintSectionItem(int SkinIndex, const std::wstring &SkinSection, TsCacheInfo CI, bool Filling, int State,
                      const TRect &R, TPoint Ofs, TBitmap *Bmp, TsSkinManager *Manager);
void PaintSectionBackground(int SkinIndex, const std::wstring &SkinSection, const TsCacheInfo &CI, int State,
                            const TRect &R, TPoint Ofs, TBitmap *Bmp, TsSkinManager *Manager);
// PaintSectionItem through a temporary bitmap onto DC at R.
void PaintSectionItemToDC(int SkinIndex, const std::wstring &SkinSection, const TsCacheInfo &CI, bool Filling,
                          int State, const TRect &R, TPoint Ofs, HDC DC, TsSkinManager *Manager);
// A part of a skinned scroll bar: textures and frame mask given by the caller.
void PaintScrollPart(int SkinIndex, int BorderMaskIndex, int NormalTexture, int HotTexture,
                     const std::wstring &SkinSection, TsCacheInfo CI, bool Filling, int State, const TRect &R,
                     TPoint Ofs, TBitmap *Bmp, TsSkinManager *Manager);
void PaintScrollPartBackground(int SkinIndex, int NormalTexture, int HotTexture,
                               const std::wstring &SkinSection, const TsCacheInfo &CI, int State,
                               const TRect &R, TPoint Ofs, TBitmap *Bmp, TsSkinManager *Manager);

// Tiles Graphic over R, else the mask's rectangle of its manager's master bitmap.
void TileTexture(TBitmap &Bmp, const TRect &R, const TGraphic *Graphic, const TsMaskData &MaskData);
// Tiles a bitmap over R; draws a JPEG picture whole from R's corner on (the last ones may reach past R).
void TileGraphic(TBitmap &Bmp, const TRect &R, const TGraphic *Graphic);

// Writes a caption in the colours of the control's section, clipped to R. Without DT_WORDBREAK R
// is fitted to the text and comes back one pixel larger on every side.
void WriteSkinText(TCanvas &Canvas, const wchar_t *Text, bool Enabled, TRect &R, UINT Flags,
                   const TsCommonData &SkinData, bool Hot);
// The same for a section given by index, in the canvas's own font, contours always tried.
void WriteContourText(TCanvas &Canvas, const wchar_t *Text, bool Enabled, TRect &R, UINT Flags, int SkinIndex,
                      bool Hot, TsSkinManager *Manager);
// Text shortened to MaxWidth with "..." at its end; empty when not even one character fits.
void CutTextWithEllipsis(TCanvas &Canvas, const std::wstring &Text, int MaxWidth, std::wstring &Result);
// (0, 0) when the text cannot be measured.
void GetTextSize(HFONT Font, const std::wstring &Text, SIZE &Size);

// Draws a button's glyph at R's corner: one picture, or a normal and a disabled one side by side.
// The glyph's bottom-left pixel is its transparent colour; Blend (0..100) fades a passive glyph.
void DrawButtonGlyph(const TBitmap &Glyph, TBitmap &Dst, const TRect &R, int NumGlyphs, bool Enabled,
                     bool Grayed, TsDisabledGlyphKind DisabledGlyphKind, bool Active, int Blend);

// Fills R with a solid brush of the colour resolved to RGB; the device context comes back as it was.
void FillSolidRect(HDC DC, const TRect &R, TColor Color);
// The system's gradient fill in triangle mode; the callback that PaintGradient takes for the
// bitmap selected into DC.
void SystemGradientFill(HDC DC, const TGradientMesh &Mesh);
// Solid pen and brush; enabled: CheckMarkPolygon(R) in Color; disabled: the polygon of R moved by
// (1, 1) in the 3-D light system colour, then that of R in the button shadow colour.
void DrawCheckMark(HDC DC, const TRect &R, bool Enabled, TColor Color);
// Bmp takes the list's image size, is filled with the list's background colour (KeyColor when it
// has none), and image Index is drawn enabled at (0, 0).
void ImageListToBitmap(TBitmap &Bmp, TCustomImageList &ImageList, int Index);
