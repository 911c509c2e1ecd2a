/*
 * Paints an etched frame with the caption set into its top edge and keeps the held controls inside
 * it; a font change realigns them because the caption's height decides where their area starts.
 */
#include "ui/GroupBox.h"

#include "ui/TextLayout.h"

TGroupBox::TGroupBox(TComponent *owner) : TCustomControl(owner) {
  FParentColor = true;
  FWidth = 185, FHeight = 105;
}

void TGroupBox::AdjustClientRect(RECT &rect) {
  // With a caption 13 pixels high, a top of 0 becomes 15: the caption and the inset of 2.
  rect.top += CaptionHeight();
  InflateRect(&rect, -2, -2);
}

int TGroupBox::CaptionHeight() {
  if (FMeasuredFace != Font.FaceChanges() || FCaptionHeight < 0) {
    FCaptionHeight = FontTextHeight(Font);
    FMeasuredFace = Font.FaceChanges();
  }
  return FCaptionHeight;
}

void TGroupBox::AlignControls(RECT &rect) {
  AdjustClientRect(rect);
  TCustomControl::AlignControls(rect);
}

void TGroupBox::FontChanged() {
  TCustomControl::FontChanged();
  RealignControls();
}

void TGroupBox::Paint() {
  TCanvas &canvas = Canvas();
  canvas.Font.Assign(Font);
  int textHeight = canvas.TextHeight(L"0");
  // An etched frame: a light line below and right of a shadow line.
  RECT frame{1, textHeight / 2, FWidth, FHeight};
  canvas.Brush.Color = clBtnHighlight;
  canvas.FrameRect(frame);
  OffsetRect(&frame, -1, -1);
  canvas.Brush.Color = clBtnShadow;
  canvas.FrameRect(frame);
  std::wstring caption = Caption();
  if (caption.empty()) return;
  RECT text{8, 0, 0, textHeight};
  canvas.Brush.Color = FColor;
  canvas.RequireTools();
  // The first call only measures, giving `text` the width that the second one draws in.
  DrawTextW(canvas.Handle(), caption.c_str(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
  DrawTextW(canvas.Handle(), caption.c_str(), -1, &text, DT_SINGLELINE);
}
