// Where the caption and the glyph of a skinned button go: plain arithmetic on the button's size, the
// measured caption and the glyph size, shared by the push, bit and speed buttons. The caption is
// measured by the caller (CaptionMeasureWidth gives the width to measure it in).
#pragma once

#include "skin/SkinTypes.h"
#include "ui/PlacementKinds.h"

// The width of a speed button's drop-down part; 0 for every other button.
constexpr int DropDownPartWidth = 16;

struct TButtonFace {
  int Width = 0;
  int Height = 0;
  int DropDownWidth = 0; // taken off every horizontal term
  bool Down = false;     // the face is drawn pressed: caption and glyph shift by one pixel
};

struct TGlyphCaption {
  int GlyphWidth = 0; // one image of the strip
  int GlyphHeight = 0;
  int Margin = -1; // below 0: glyph and caption centred together
  int Spacing = 4;
  TButtonLayout Layout = blGlyphLeft;
  TAlignment Alignment = taCenter;
  int TextOffset = 0;
  bool ShowCaption = true;
  bool CaptionEmpty = false;
  int TextWidth = 0; // measured in CaptionMeasureWidth, DT_WORDBREAK
  int TextHeight = 0;
};

// The caption of a push button, centred; TextWidth and TextHeight measured in Width - 2.
TRect PushButtonCaptionRect(const TButtonFace &Face, int TextWidth, int TextHeight);

// The width a bit or speed button's caption is measured in; 0 when it shows none.
int CaptionMeasureWidth(const TButtonFace &Face, const TGlyphCaption &Content);
TRect GlyphButtonCaptionRect(const TButtonFace &Face, const TGlyphCaption &Content);
TRect GlyphButtonGlyphRect(const TButtonFace &Face, const TGlyphCaption &Content);
