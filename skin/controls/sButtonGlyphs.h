// The glyphs of skinned bit and speed buttons: the button's own glyph strip, or an image of an image
// list drawn in the look of the button's state (grey, blended or plain), and the two-image strip that
// an unskinned button builds from its image list for the class library's own drawing.
#pragma once

#include "skin/SkinTypes.h"
#include "skin/sConst.h"

class TBitmap;
class TCustomImageList;
class TsCommonData;

// 0 for no list.
int ImageCount(const TCustomImageList *List);

// What a button draws its glyph from, and the state it is drawn in.
struct TsGlyphSource {
  TBitmap *Glyph = nullptr; // used when it has a width
  int NumGlyphs = 1;
  TCustomImageList *Images = nullptr; // else image ImageIndex of this list
  int ImageIndex = -1;
  int Blend = 0; // percent the glyph fades while the button is not active
  bool Grayed = false;
  TsDisabledGlyphKind DisabledGlyphKind = dgBlended;
  bool Enabled = true;
  bool Active = false;
};

// The width and height of one glyph image; 0 when there is none.
TPoint GlyphSize(const TsGlyphSource &Source);
// Draws the glyph at R's top-left corner of the face; an index outside the list draws nothing.
void DrawSourceGlyph(const TsGlyphSource &Source, TBitmap &Face, const TRect &R);

// For an unskinned button only, with ImageIndex inside the list: Glyph becomes the image and, to its
// right, the image as a disabled button shows it; NumGlyphs becomes 2.
void PrepareListGlyph(const TsCommonData &SkinData, int ImageIndex, int &NumGlyphs,
                      TsDisabledGlyphKind DisabledGlyphKind, TBitmap &Glyph, TCustomImageList &Images);
