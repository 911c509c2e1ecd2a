// The glyphs of skinned bit and speed buttons: the button's own glyph strip, or an image of an image
// list drawn in the look of the button's state (grey, blended or plain), the two-image strip that
// an unskinned button builds from its image list for the class library's own drawing, and the image
// of a tool-bar button.
#pragma once

#include "skin/controls/sButtonLayout.h"
#include "skin/sConst.h"
#include "ui/ToolBar.h"

#include <string>

class TBitmap;
class TCanvas;
class TCustomImageList;
class TLayoutContext;
class TsCommonData;
struct TLayoutValue;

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

// What bit and speed buttons add to the class library's glyph and caption: an image list, the looks of
// a passive or disabled glyph, and where the caption and the glyph-and-caption block go.
struct TsGlyphSettings {
  TsDisabledGlyphKind DisabledGlyphKind = dgBlended;
  int Blend = 0; // 0..100
  bool Grayed = false;
  int ImageIndex = -1;
  TCustomImageList *Images = nullptr; // not owned; the button asks for its free notice
  bool ShowCaption = true;
  TAlignment Alignment = taCenter;     // of the glyph-and-caption block
  TAlignment TextAlignment = taCenter; // of the text inside its rectangle
  int TextOffset = 0;
  bool DrawOverBorder = true; // caption and glyph over the frame, else the frame over them
};

// A setting read from a layout (Blend clamped to 0..100); false when the path names none.
bool ApplyGlyphSetting(TsGlyphSettings &Settings, const std::wstring &Path, const TLayoutValue &Value,
                       TLayoutContext &Context);
TsGlyphSource GlyphSourceOf(const TsGlyphSettings &Settings, TBitmap &Glyph, int NumGlyphs, bool Enabled,
                            bool Active);

// The caption's size broken into lines no wider than Width, in the canvas's font; nothing for no text.
TPoint MeasureButtonCaption(TCanvas &Canvas, const std::wstring &Text, int Width);

// The class library's glyph placement of a button: layout, margin and spacing.
struct TGlyphPlacement {
  TButtonLayout Layout = blGlyphLeft;
  int Margin = -1;
  int Spacing = 4;
};
// Caption and glyph of a bit or speed button of that face, the caption measured in Canvas.
TGlyphCaption GlyphCaptionOf(const TsGlyphSettings &Settings, const TsGlyphSource &Source,
                             TGlyphPlacement Placement, const std::wstring &Caption, TCanvas &Canvas,
                             const TButtonFace &Face);

// The width and height of one glyph image; 0 when there is none.
TPoint GlyphSize(const TsGlyphSource &Source);
// Draws the glyph at R's top-left corner of the face; an index outside the list draws nothing.
void DrawSourceGlyph(const TsGlyphSource &Source, TBitmap &Face, const TRect &R);

// For an unskinned button only, with ImageIndex inside the list: Glyph becomes the image and, to its
// right, the image as a disabled button shows it; NumGlyphs becomes 2.
void PrepareListGlyph(const TsCommonData &SkinData, int ImageIndex, int &NumGlyphs,
                      TsDisabledGlyphKind DisabledGlyphKind, TBitmap &Glyph, TCustomImageList &Images);

// Image state of a tool-bar button: 0 for no state or disabled alone, 2 selected or checked, else 1.
int ToolButtonState(TCustomDrawState State);
// The button's image drawn into Target, a bitmap of the button's size whose canvas has the bar's font:
// from the bar's HotImages while hot or pressed when that list has the image, else from Images; placed
// as the bar lays out images and captions, one pixel down and right while pressed.
void DrawToolBtnImage(TBitmap &Target, const TToolBar &Bar, const TToolButton &Button,
                      TCustomDrawState State);
