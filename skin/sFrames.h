// Frames, glyphs and parent corners: the skin's masks drawn into a control's 24-bit face, the region
// of a shaped button, the transparent corners filled from the parent, and the disabled look.
#pragma once

#include "skin/sConst.h"
#include "skin/sPainting.h"

#include <windows.h>

struct TsMaskData;

// Draws the mask as a frame around R, the centre cell too when Filling; the corners' key pixels see CI.
void DrawNineSliceFrame(TBitmap &Bmp, const TRect &R, bool Filling, const TsCacheInfo &CI,
                        const TsMaskData &MaskData, int State);
// Draws the frame over the whole bitmap and removes the mask's key-pixel runs from Region.
void CutCornersFromRegion(TBitmap &Bmp, HRGN Region, bool Filling, const TsMaskData &MaskData, int State);
// Draws one state image of a glyph mask at Pt; Mode 1 is the normal glyph, any other a faded one.
void DrawStateGlyph(TBitmap &Dst, TPoint Pt, int State, int Mode, const TsMaskData &MaskData);

// Corners of FillCacheCorners: 1 top-left, 2 bottom-left, 4 top-right, 8 bottom-right.
using TsCorners = unsigned;
// Fills the key pixels of the border mask's corners in the control's face from the parent: its plain
// colour when it has one, else its face as it hands it over.
void FillCacheCorners(const TsCommonData &SkinData, int State, TsCorners Corners);
void FillCornersFromParent(const TsCommonData &SkinData, int State);

// Greys (dkGrayed) and then fades (dkBlended) a finished face: 40 % of it over the parent's face at
// Ofs when CI is ready, else half of it over the parent's plain colour.
void ApplyDisabledLook(TBitmap &Bmp, TsDisabledKind Kind, const TControl *Parent, const TsCacheInfo &CI,
                       TPoint Ofs);

// Appends the key-pixel runs of a border mask's top (State 0) or bottom (State 1) corner cells.
void AddMaskCornerRects(TAOR &Rects, int Width, const TsMaskData &MaskData, int State, int Y);

// The glyph strips "SF", "SR", "SD", "SE" and "SC": loaded by the first caller, freed by the last.
void LoadGlyphStrips();
void FreeGlyphStrips();
// The strip of that resource name while loaded; nil otherwise.
HBITMAP GlyphStrip(const wchar_t *Name);
