/*
 * Draws a bevelled box with a caption and keeps aligned children inside the bevels. Painting and
 * alignment each work out the inner rectangle, Paint by letting the bevels shrink it as they are
 * drawn and AdjustClientRect by arithmetic, so the two must agree on what a bevel takes up.
 * Setters that alter the bevels therefore both repaint and realign.
 */
#include "ui/Panel.h"

#include "ui/LayoutReader.h"
#include "ui/TextLayout.h"

namespace {

// Draws width nested rectangles, light above and left, dark below and right,
// and leaves rect inside them.
void Frame3D(TCanvas &canvas, RECT &rect, TColor topColor, TColor bottomColor, int width) {
  for (int i = 0; i < width; ++i) {
    canvas.Pen.Color = topColor;
    canvas.MoveTo(rect.left, rect.bottom - 1);
    canvas.LineTo(rect.left, rect.top);
    canvas.LineTo(rect.right - 1, rect.top);
    canvas.Pen.Color = bottomColor;
    canvas.LineTo(rect.right - 1, rect.bottom - 1);
    // A line leaves out its end point, so it runs to left - 1 to colour the corner pixel at left.
    canvas.LineTo(rect.left - 1, rect.bottom - 1);
    InflateRect(&rect, -1, -1);
  }
}

// A bvSpace bevel is drawn in the face colour on all sides: it cannot be seen but still takes its
// width from rect, while bvNone takes nothing.
void PaintBevel(TCanvas &canvas, RECT &rect, TBevelCut cut, TColor faceColor, int width) {
  if (cut == bvNone) return;
  TColor top = cut == bvLowered ? clBtnShadow : cut == bvRaised ? clBtnHighlight : faceColor;
  TColor bottom = cut == bvLowered ? clBtnHighlight : cut == bvRaised ? clBtnShadow : faceColor;
  Frame3D(canvas, rect, top, bottom, width);
}

} // namespace

TPanel::TPanel(TComponent *owner) : TCustomControl(owner) {
  FColor = clBtnFace;
  FWidth = 185, FHeight = 41;
}

void TPanel::CreateParams(TCreateParams &params) {
  TCustomControl::CreateParams(params);
  if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

// Both bevels share one width. With the defaults, raised outside, none inside and width 1, a
// client area of 185 by 41 leaves 183 by 39.
void TPanel::AdjustClientRect(RECT &rect) {
  int bevels = (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
  InflateRect(&rect, -bevels, -bevels);
}

void TPanel::AlignControls(RECT &rect) {
  AdjustClientRect(rect);
  TCustomControl::AlignControls(rect);
}

void TPanel::Paint() {
  TCanvas &canvas = Canvas();
  RECT rect = ClientRect();
  PaintBevel(canvas, rect, FBevelOuter, FColor, FBevelWidth);
  PaintBevel(canvas, rect, FBevelInner, FColor, FBevelWidth);
  canvas.Brush.Color = FColor;
  canvas.Brush.Style = bsSolid;
  // By now rect lies inside the bevels, so the fill does not cover their lines.
  canvas.FillRect(rect);
  std::wstring caption = Caption();
  if (caption.empty()) return;
  canvas.Font.Assign(Font);
  canvas.Brush.Style = bsClear;
  // DrawTextW bypasses the canvas and uses what the device context holds, so the font and the
  // clear brush must be in it first.
  canvas.RequireTools();
  DrawTextW(canvas.Handle(), caption.c_str(), -1, &rect,
            DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | AlignmentDrawFlags(FAlignment));
}

void TPanel::BevelsChanged() {
  Invalidate();
  RealignControls();
}

void TPanel::SetBevelInner(TBevelCut cut) {
  FBevelInner = cut;
  BevelsChanged();
}

void TPanel::SetBevelOuter(TBevelCut cut) {
  FBevelOuter = cut;
  BevelsChanged();
}

void TPanel::SetBevelWidth(int width) {
  FBevelWidth = width;
  BevelsChanged();
}

void TPanel::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  // The edge is a window style given in CreateParams, so it takes a new window to show the change.
  RecreateWnd();
}

void TPanel::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  Invalidate();
}

bool TPanel::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  // A lambda, so that the value is read as a bevel just in the two branches that need one.
  auto bevel = [&] {
    return context.Enum(value, {L"bvNone", L"bvLowered", L"bvRaised", L"bvSpace"}, bvNone);
  };
  if (path == L"BevelInner")
    SetBevelInner(bevel());
  else if (path == L"BevelOuter")
    SetBevelOuter(bevel());
  else if (path == L"BevelWidth")
    SetBevelWidth(context.Integer(value));
  else if (path == L"BorderStyle")
    SetBorderStyle(context.Enum(value, {L"bsNone", L"bsSingle"}, FBorderStyle));
  else if (path == L"Alignment")
    SetAlignment(ReadAlignment(context, value));
  else
    return TCustomControl::ApplyProperty(path, value, context);
  return true;
}
