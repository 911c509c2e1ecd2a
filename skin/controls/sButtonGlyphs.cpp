/*
 * Paints a button's glyph from one of two sources, its own bitmap strip or a picture of an image
 * list, and the strip wins when it has a width. GlyphSourceOf packs the settings and the button's
 * state into a TsGlyphSource, which GlyphSize then measures and DrawSourceGlyph paints. List
 * pictures go through a temporary bitmap in which one key colour marks the pixels to leave out, so
 * the key used to copy must match the bitmap's background. PrepareListGlyph and DrawToolBtnImage
 * work apart from that path, for unskinned buttons and tool bars.
 */
#include "skin/controls/sButtonGlyphs.h"

#include "skin/BitmapPixels.h"
#include "skin/PixelOps.h"
#include "skin/sCommonData.h"
#include "skin/sPainting.h"
#include "ui/ImageList.h"
#include "ui/LayoutReader.h"
#include "ui/TextLayout.h"

#include <algorithm>

namespace {

// A list without a background colour of its own gets KeyColor, so there is always a colour to
// leave out.
TColor ListKey(const TCustomImageList &List) { return List.BkColor() == clNone ? KeyColor : List.BkColor(); }

bool HasListImage(const TsGlyphSource &Source) {
  return Source.Images && Source.ImageIndex >= 0 && Source.ImageIndex < ImageCount(Source.Images);
}

// Greys the picture except the colour of its top-left pixel, which stands for its background.
void GreyExceptBackground(TBitmap &Image) {
  const TPixelView Pixels = PixelsOf(Image);
  GrayscaleExceptKey(Pixels, PixelColor(Pixels.Pixel(0, 0)));
}

// The source rectangle names its last pixel, not the one after it: a 16 by 16 picture gives {0, 0,
// 15, 15}. FillSolidRect in this file takes exclusive edges instead.
void BlendOnto(TBitmap &Face, const TRect &R, TBitmap &Image, double Weight, TColor Key) {
  const TPixelView Pixels = PixelsOf(Image);
  BlendTransparentRect(PixelsOf(Face), R.Left, R.Top, Pixels, {0, 0, Pixels.Width - 1, Pixels.Height - 1},
                       Weight, Key);
}

void DrawListImage(const TsGlyphSource &Source, TBitmap &Face, const TRect &R) {
  TBitmap Image;
  ImageListToBitmap(Image, *Source.Images, Source.ImageIndex);
  const TColor Key = ListKey(*Source.Images);
  // Grayed counts only for an enabled button that is not active; a disabled one looks at its
  // dgGrayed bit alone. An active button therefore keeps its colours.
  const bool Grey = Source.Enabled ? !Source.Active && Source.Grayed : (Source.DisabledGlyphKind & dgGrayed);
  if (Grey) GreyExceptBackground(Image);
  if (!Source.Enabled && (Source.DisabledGlyphKind & dgBlended)) return BlendOnto(Face, R, Image, 0.5, Key);
  // Blend 30 becomes weight 0.3. Blend 0, an active button, and a disabled one without dgBlended
  // all fall through to the plain copy.
  if (Source.Enabled && !Source.Active && Source.Blend > 0)
    return BlendOnto(Face, R, Image, Source.Blend / 100.0, Key);
  CopyTransparent(PixelsOf(Face), PixelsOf(Image), R.Left, R.Top, Key);
}

// The right half of a two-image strip: the image as a disabled button shows it, over the button face.
void PutDisabledImage(TBitmap &Strip, TBitmap &Image, TsDisabledGlyphKind Kind, TColor Key) {
  const int W = Image.Width(), H = Image.Height();
  const TPixelView Target = PixelsOf(Strip);
  // The fill has to come first, since the copies below skip key pixels and the button face must
  // show through there.
  FillSolidRect(Target, {W, 0, 2 * W, H}, ColorToRGB(clBtnFace));
  if (Kind & dgGrayed) GrayscaleExceptKey(PixelsOf(Image), Key);
  if (Kind & dgBlended)
    return BlendTransparentRect(Target, W, 0, PixelsOf(Image), {0, 0, W - 1, H - 1}, 0.5, Key);
  CopyTransparent(Target, PixelsOf(Image), W, 0, Key);
  SetPixelColor(Target.Pixel(W, H - 1), KeyColor);
}

void CopyImageAt(TBitmap &Strip, int X, TBitmap &Image) {
  BitBlt(Strip.Canvas().Handle(), X, 0, Image.Width(), Image.Height(), Image.Canvas().Handle(), 0, 0,
         SRCCOPY);
}

} // namespace

int ImageCount(const TCustomImageList *List) { return List ? List->Count() : 0; }

// Width and height are chosen separately, each from the strip if it has that dimension, else from
// the list. A strip 64 wide with NumGlyphs 4 gives 16, and a NumGlyphs of 0 or less counts as 1.
// The index is not held against the list's count here, so one past the end still yields the list's
// size.
TPoint GlyphSize(const TsGlyphSource &Source) {
  TPoint Size;
  if (Source.Glyph && Source.Glyph->Width() > 0)
    Size.X = Source.Glyph->Width() / (Source.NumGlyphs > 0 ? Source.NumGlyphs : 1);
  else if (Source.Images && Source.ImageIndex >= 0)
    Size.X = Source.Images->Width();
  if (Source.Glyph && Source.Glyph->Height() > 0)
    Size.Y = Source.Glyph->Height();
  else if (Source.Images && Source.ImageIndex >= 0)
    Size.Y = Source.Images->Height();
  return Size;
}

void DrawSourceGlyph(const TsGlyphSource &Source, TBitmap &Face, const TRect &R) {
  if (Source.Glyph && Source.Glyph->Width() > 0)
    DrawButtonGlyph(*Source.Glyph, Face, R, Source.NumGlyphs, Source.Enabled, Source.Grayed,
                    Source.DisabledGlyphKind, Source.Active, Source.Blend);
  else if (HasListImage(Source))
    DrawListImage(Source, Face, R);
}

void PrepareListGlyph(const TsCommonData &SkinData, int ImageIndex, int &NumGlyphs,
                      TsDisabledGlyphKind DisabledGlyphKind, TBitmap &Glyph, TCustomImageList &Images) {
  // Leaving here keeps Glyph and NumGlyphs as they were.
  if (SkinData.IsSkinned() || ImageIndex < 0 || ImageIndex >= Images.Count()) return;
  TBitmap Image;
  ImageListToBitmap(Image, Images, ImageIndex);
  // Read before Glyph is overwritten: the strip is composed at 24 bits and turned into Glyph's
  // former format only at the end.
  const TPixelFormat Format = Glyph.Empty() ? pf24bit : Glyph.PixelFormat();
  const TColor Key = ListKey(Images);
  TBitmap Strip(2 * Image.Width(), Image.Height(), pf24bit);
  // The left half must be copied before PutDisabledImage runs, because that greys Image in place.
  CopyImageAt(Strip, 0, Image);
  // With no disabled look chosen, both halves show the same picture.
  if (DisabledGlyphKind)
    PutDisabledImage(Strip, Image, DisabledGlyphKind, Key);
  else
    CopyImageAt(Strip, Image.Width(), Image);
  Strip.SetPixelFormat(Format);
  Glyph.Assign(Strip);
  Glyph.SetTransparentColor(Key);
  NumGlyphs = 2;
}

bool ApplyGlyphSetting(TsGlyphSettings &Settings, const std::wstring &Path, const TLayoutValue &Value,
                       TLayoutContext &Context) {
  // The clamp keeps the weight Blend / 100 within 0 and 1: 150 is stored as 100, -5 as 0.
  if (Path == L"Blend")
    Settings.Blend = std::clamp(Context.Integer(Value), 0, 100);
  else if (Path == L"Grayed")
    Settings.Grayed = Context.Boolean(Value);
  else if (Path == L"ImageIndex")
    Settings.ImageIndex = Context.Integer(Value);
  else if (Path == L"ShowCaption")
    Settings.ShowCaption = Context.Boolean(Value);
  else if (Path == L"Alignment")
    Settings.Alignment = ReadAlignment(Context, Value);
  else if (Path == L"TextAlignment")
    Settings.TextAlignment = ReadAlignment(Context, Value);
  else if (Path == L"TextOffset")
    Settings.TextOffset = Context.Integer(Value);
  else if (Path == L"DrawOverBorder")
    Settings.DrawOverBorder = Context.Boolean(Value);
  else if (Path == L"DisabledGlyphKind")
    Settings.DisabledGlyphKind = Context.Set(Value, {L"dgBlended", L"dgGrayed"});
  else
    return false;
  return true;
}

TsGlyphSource GlyphSourceOf(const TsGlyphSettings &Settings, TBitmap &Glyph, int NumGlyphs, bool Enabled,
                            bool Active) {
  // The result points at Glyph and at the settings' image list without owning either, so it must
  // not outlive them.
  TsGlyphSource Source;
  Source.Glyph = &Glyph;
  Source.NumGlyphs = NumGlyphs;
  Source.Images = Settings.Images;
  Source.ImageIndex = Settings.ImageIndex;
  Source.Blend = Settings.Blend;
  Source.Grayed = Settings.Grayed;
  Source.DisabledGlyphKind = Settings.DisabledGlyphKind;
  Source.Enabled = Enabled;
  Source.Active = Active;
  return Source;
}

TPoint MeasureButtonCaption(TCanvas &Canvas, const std::wstring &Text, int Width) {
  if (Text.empty()) return {};
  Canvas.RequireTools();
  // DT_CALCRECT measures without drawing and sets the rectangle's bottom to the height of all
  // lines. A single word wider than Width widens the rectangle, so the result can exceed Width.
  RECT R{0, 0, std::max(Width, 0), 0};
  DrawTextW(Canvas.Handle(), Text.c_str(), static_cast<int>(Text.size()), &R,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
  return {R.right - R.left, R.bottom - R.top};
}

TGlyphCaption GlyphCaptionOf(const TsGlyphSettings &Settings, const TsGlyphSource &Source,
                             TGlyphPlacement Placement, const std::wstring &Caption, TCanvas &Canvas,
                             const TButtonFace &Face) {
  const TPoint Glyph = GlyphSize(Source);
  TGlyphCaption C;
  C.GlyphWidth = Glyph.X;
  C.GlyphHeight = Glyph.Y;
  C.Margin = Placement.Margin;
  C.Spacing = Placement.Spacing;
  C.Layout = Placement.Layout;
  C.Alignment = Settings.Alignment;
  C.TextOffset = Settings.TextOffset;
  C.ShowCaption = Settings.ShowCaption;
  C.CaptionEmpty = Caption.empty();
  // CaptionMeasureWidth reads the glyph width, margin, spacing and caption flags from C, so these
  // must be filled in before this call; the text size can only follow.
  const TPoint Text = MeasureButtonCaption(Canvas, Caption, CaptionMeasureWidth(Face, C));
  C.TextWidth = Text.X;
  C.TextHeight = Text.Y;
  return C;
}

int ToolButtonState(TCustomDrawState State) {
  if (State == 0 || State == cdsDisabled) return 0;
  return State & (cdsSelected | cdsChecked) ? 2 : 1;
}

namespace {

// The hot list is used only if it reaches the index, so a shorter hot list falls back button by
// button. A negative index passes this test and is turned away by DrawToolBtnImage.
TCustomImageList *ToolBarList(const TToolBar &Bar, int State, int Index) {
  TImageList *Hot = Bar.HotImages();
  return State != 0 && Hot && Hot->Count() > Index ? Hot : Bar.Images();
}

// A bar in list mode puts the image 5 pixels from the left. Otherwise it is centred: a 16 pixel
// image in a button 40 wide starts at 12 + 1 = 13, or at 5 on a drop-down button. Captions take
// their text height plus 3 off the height first.
TPoint ToolImagePlace(TBitmap &Target, const TToolBar &Bar, const TToolButton &Button, TPoint Size) {
  if (Bar.List()) return {5, (Button.Height() - Size.Y) / 2};
  const int Caption = Bar.ShowCaptions() ? Target.Canvas().TextHeight(L"A") + 3 : 0;
  return {(Button.Width() - Size.X) / 2 + 1 - (Button.Style() == tbsDropDown ? 8 : 0),
          (Button.Height() - Size.Y - Caption) / 2};
}

} // namespace

void DrawToolBtnImage(TBitmap &Target, const TToolBar &Bar, const TToolButton &Button,
                      TCustomDrawState State) {
  // Images is needed even when the hot list supplies the picture, as the key colour is read from
  // it below.
  if (!Bar.Images()) return;
  const int ImageState = ToolButtonState(State);
  TCustomImageList *List = ToolBarList(Bar, ImageState, Button.ImageIndex());
  if (!List || Button.ImageIndex() < 0 || Button.ImageIndex() >= List->Count()) return;
  TPoint At = ToolImagePlace(Target, Bar, Button, {List->Width(), List->Height()});
  if (ImageState == 2) At = {At.X + 1, At.Y + 1};
  // The key is that of Images, whichever list the image comes from.
  const TColor Key = ListKey(*Bar.Images());
  TBitmap Image(List->Width(), List->Height(), pf24bit);
  // Pixels the list leaves undrawn keep the key colour, which the final copy then skips.
  FillSolidRect(Image.Canvas().Handle(), {0, 0, Image.Width(), Image.Height()}, Key);
  List->Draw(Image.Canvas(), 0, 0, Button.ImageIndex(), true);
  CopyTransparent(PixelsOf(Target), PixelsOf(Image), At.X, At.Y, Key);
}
