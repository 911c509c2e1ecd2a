/*
 * Paints a panel either straight on its window or, when skinned, into a cached bitmap holding the
 * skin's item and the caption. OnPaint draws on whichever of the two is in use. Messages that
 * alter the look mark that bitmap stale through the shared SkinData before a repaint. The drag bar
 * and the grip are panels with preset looks, and the drag bar also turns a left press into a
 * system window move.
 */
#include "skin/controls/sPanel.h"

#include "skin/RectConversion.h"
#include "skin/sControlUtils.h"
#include "skin/sPainting.h"
#include "ui/Form.h"

TsPanel::TsPanel(TComponent *Owner, int Kind) : TsSkinnedControl(Owner, Kind) { ControlStyle |= csOpaque; }

void TsPanel::Paint() {
  TPanel::Paint();
  if (OnPaint) OnPaint(this, Canvas());
}

void TsPanel::UnskinnedWndProc(TMessage &Message) {
  // A result of 1 tells the system the background is already erased, so it does not wipe the
  // window before OnPaint draws.
  if (Message.Msg == WM_ERASEBKGND && OnPaint) {
    Message.Result = 1;
    return;
  }
  TPanel::WndProc(Message);
}

bool TsPanel::SkinnedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    TPanel::WndProc(Message);
    return true;
  case CM_VISIBLECHANGED:
    SkinData->BGChanged = true;
    SkinData->Updating = false;
    Repaint();
    TPanel::WndProc(Message);
    return true;
  case CM_TEXTCHANGED:
    if (Parent()) SkinData->Invalidate();
    return true;
  }
  return TsSkinnedControl::SkinnedWndProc(Message);
}

void TsPanel::AfterInheritedWndProc(TMessage &Message) {
  // An empty caption shows no text, so a new font leaves the face valid.
  if (Message.Msg != WM_SETFONT || Caption().empty()) return;
  SkinData->BGChanged = true;
  Repaint();
}

void TsPanel::PaintFace(const TsCacheInfo &CI) {
  PaintControlItem(*SkinData, CI, true, 0, {0, 0, Width(), Height()}, {Left(), Top()},
                   SkinData->CacheBitmap.get());
  PaintCaption(ToTRect(ClientRect()));
}

void TsPanel::FaceReady() {
  if (OnPaint) OnPaint(this, SkinData->CacheBitmap->Canvas());
}

void TsPanel::PaintCaption(TRect R) {
  TCanvas &Canvas = SkinData->CacheBitmap->Canvas();
  Canvas.Font.Assign(Font);
  Canvas.Brush.Style = bsClear;
  const int H = Canvas.TextHeight(L"W");
  // With R from 0 to 20 and H of 14, the line runs from 3 to 17.
  R.Top = (R.Top + R.Bottom - H) / 2;
  R.Bottom = R.Top + H;
  WriteSkinText(Canvas, Caption().c_str(), Enabled(), R,
                AlignmentToDrawTextFlags(this, Alignment()) | DT_NOPREFIX, *SkinData, false);
}

TsDragBar::TsDragBar(TComponent *Owner) : TsPanel(Owner, 56) {
  SetCaption(L" ");
  SetAlign(alTop);
  SetHeight(20);
  Font.SetColor(clCaptionText);
  Font.SetStyle(fsBold);
  SetColor(clActiveCaption);
  Cursor = crHandPoint;
}

void TsDragBar::Loaded() {
  TsPanel::Loaded();
  // A control assigned before loading ends is kept.
  if (!DraggedControl && Parent()) DraggedControl = ParentForm();
}

// The system's move of the dragged control starts as from its caption.
void TsDragBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TsPanel::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !DraggedControl) return;
  // The system's move loop needs the mouse capture for itself.
  ReleaseCapture();
  DraggedControl->Perform(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}

TsGrip::TsGrip(TComponent *Owner) : TsPanel(Owner) {
  SetCaption(L" ");
  SkinData->SetSkinSection(L"CHECKBOX");
  SetAlign(alNone);
  SetWidth(20);
  SetHeight(20);
}

void TsGrip::Paint() {
  if (!IsControlUsable(this)) return;
  SkinData->BGChanged = false;
  TsPanel::Paint();
}
