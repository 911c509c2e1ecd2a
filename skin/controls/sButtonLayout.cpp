/*
 * Computes caption and glyph rectangles by splitting the free space that glyph, spacing and text
 * leave in the button. The caller first asks CaptionMeasureWidth for a width, measures the text in
 * it, stores the size in TGlyphCaption and then calls the two rectangle functions. Those work
 * independently but from the same terms, so a change to spacing or margin in one has to be matched
 * in the other. Nothing is kept between calls, and the shift of a pressed button comes last.
 */
#include "skin/controls/sButtonLayout.h"

namespace {

TRect Pressed(TRect R, bool Down) {
  if (Down) R = {R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
  return R;
}

// Any negative margin counts as none; from 0 up three pixels are added, so 0 gives 3 and 4 gives
// 7.
int MarginSpace(const TGlyphCaption &Content) { return Content.Margin < 0 ? 0 : Content.Margin + 3; }

bool Horizontal(TButtonLayout Layout) { return Layout == blGlyphLeft || Layout == blGlyphRight; }

// The spacing counts only where there is both a glyph and a caption to keep apart.
int CaptionSpacing(const TGlyphCaption &Content) {
  const int Glyph = Horizontal(Content.Layout) ? Content.GlyphWidth : Content.GlyphHeight;
  return Glyph > 0 && !Content.CaptionEmpty ? Content.Spacing : 0;
}

// Unlike CaptionSpacing this tests the glyph's width in every layout, and a hidden caption drops
// the spacing too.
int GlyphSpacing(const TGlyphCaption &Content) {
  return Content.GlyphWidth > 0 && !Content.CaptionEmpty && Content.ShowCaption ? Content.Spacing : 0;
}

int SpacingAfterGlyph(const TGlyphCaption &Content) { return Content.GlyphWidth > 0 ? Content.Spacing : 0; }

void PlaceCaptionAcross(TRect &R, int Width, const TGlyphCaption &C) {
  const int M = MarginSpace(C), W = C.TextWidth, GW = C.GlyphWidth;
  // X0 is half the free space less the margin, so M + X0 is the centred start whatever the margin.
  // Width 100, glyph 16, spacing 4, text 40 and no margin give X0 = 20, and a centred caption
  // right of the glyph runs from 40 to 80. Using 2 * X0 puts all the free space on one side.
  const int X0 = (Width - GW - CaptionSpacing(C) - W) / 2 - M;
  if (C.Layout == blGlyphLeft) {
    switch (C.Alignment) {
    // The one case that adds the raw margin: a left-justified caption right after the glyph.
    case taLeftJustify:
      R.Left = GW + C.Margin + SpacingAfterGlyph(C), R.Right = Width - M - 2 * X0;
      break;
    case taRightJustify:
      R.Left = M + 2 * X0 + GW + SpacingAfterGlyph(C), R.Right = Width - M;
      break;
    case taCenter:
      R.Left = M + X0 + GW + SpacingAfterGlyph(C), R.Right = Width - M - X0;
      break;
    }
    return;
  }
  switch (C.Alignment) {
  case taLeftJustify:
    R.Left = M;
    break;
  case taRightJustify:
    R.Left = M + 2 * X0;
    break;
  case taCenter:
    R.Left = M + X0;
    break;
  }
  R.Right = R.Left + W;
}

void PlaceCaptionDown(TRect &R, int Height, const TGlyphCaption &C) {
  const int M = MarginSpace(C), Beside = C.GlyphHeight + CaptionSpacing(C);
  // Height 60, glyph 16, spacing 4 and text 12 give Y0 = 14: the caption spans 34 to 46 under the
  // glyph, or 14 to 26 above it.
  const int Y0 = (Height - C.GlyphHeight - CaptionSpacing(C) - C.TextHeight) / 2 - M;
  R.Top = M + Y0 + (C.Layout == blGlyphTop ? Beside : 0);
  R.Bottom = Height - Y0 - M - (C.Layout == blGlyphBottom ? Beside : 0);
}

} // namespace

TRect PushButtonCaptionRect(const TButtonFace &Face, int TextWidth, int TextHeight) {
  // An odd remainder widens the rectangle: text 30 in a face 75 wide gives X0 = 22 and edges 21
  // and 55.
  const int X0 = (Face.Width - TextWidth) / 2, Y0 = (Face.Height - TextHeight) / 2;
  return Pressed({X0 - 1, Y0, Face.Width - X0 + 2, Face.Height - Y0}, Face.Down);
}

int CaptionMeasureWidth(const TButtonFace &Face, const TGlyphCaption &Content) {
  if (!Content.ShowCaption || Content.CaptionEmpty) return 0;
  // The text size is not read, so this can run before measuring. The result can fall below 0 on a
  // narrow button.
  const int Glyph = Content.GlyphWidth != 0 ? Content.GlyphWidth + Content.Spacing : 0;
  return Face.Width - Face.DropDownWidth - 2 * Content.Margin - Glyph;
}

TRect GlyphButtonCaptionRect(const TButtonFace &Face, const TGlyphCaption &Content) {
  const int Width = Face.Width - Face.DropDownWidth;
  TRect R;
  if (Horizontal(Content.Layout)) {
    PlaceCaptionAcross(R, Width, Content);
    R.Top = (Face.Height - Content.TextHeight) / 2;
    R.Bottom = Face.Height - R.Top;
  } else {
    R.Left = (Width - Content.TextWidth) / 2;
    R.Right = Width - R.Left;
    PlaceCaptionDown(R, Face.Height, Content);
  }
  // The offset moves both edges, and the rectangle grows by 1 on the left and 2 on the right: 40
  // to 80 with offset 5 becomes 44 to 87.
  R.Left += Content.TextOffset - 1;
  R.Right += Content.TextOffset + 2;
  return Pressed(R, Face.Down);
}

TRect GlyphButtonGlyphRect(const TButtonFace &Face, const TGlyphCaption &C) {
  const int Width = Face.Width - Face.DropDownWidth, M = MarginSpace(C), S = GlyphSpacing(C);
  const int GW = C.GlyphWidth, GH = C.GlyphHeight;
  const int X0 = (Width - GW - S - C.TextWidth) / 2 - M;
  const int Y0 = (Face.Height - GH - S - C.TextHeight) / 2 - M;
  // Starts centred both ways; each layout then replaces only the coordinate along its own axis.
  TPoint At{(Width - GW) / 2 + 1, (Face.Height - GH) / 2};
  switch (C.Layout) {
  case blGlyphLeft:
    At.X = C.Alignment == taLeftJustify ? M : C.Alignment == taRightJustify ? M + 2 * X0 : M + X0;
    break;
  case blGlyphRight:
    At.X = C.Alignment == taLeftJustify    ? Width - M - 2 * X0 - S - GW
           : C.Alignment == taRightJustify ? Width - GW - M
                                           : (Width - GW + S + C.TextWidth) / 2;
    break;
  case blGlyphTop:
    At.Y = M + Y0;
    break;
  case blGlyphBottom:
    At.Y = Face.Height - M - Y0 - GH;
    break;
  }
  return Pressed({At.X, At.Y, At.X + GW, At.Y + GH}, Face.Down);
}
