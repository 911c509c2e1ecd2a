/*
 * A button without a window of its own that can stay down and act as one of a group. FDown is the
 * lasting state and FState the look being painted, which follows the mouse during a press and
 * returns to match FDown on release. Buttons with the same non-zero group index under one parent
 * release each other when one goes down.
 */
#include "ui/SpeedButton.h"

#include "ui/LayoutReader.h"

namespace {

// A brush of alternating face and highlight pixels: the face of a button that stays down.
HBRUSH DownPatternBrush() {
  static unique_hbrush brush;
  if (!brush) {
    static const WORD bits[] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    unique_hbitmap pattern(CreateBitmap(8, 8, 1, 1, bits));
    // The brush keeps its own copy of the pattern, so the bitmap may go at the end of this block;
    // the brush is kept for later paints.
    brush.reset(CreatePatternBrush(pattern.get()));
  }
  return brush.get();
}

} // namespace

TSpeedButton::TSpeedButton(TComponent *owner) : TGraphicControl(owner), FGlyph([this] { GlyphChanged(); }) {
  FWidth = 23, FHeight = 22;
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::GlyphChanged() { Invalidate(); }

void TSpeedButton::SetDown(bool value) {
  // A button outside a group cannot stay down.
  if (FGroupIndex == 0) value = false;
  // Without AllowAllUp a button that is down refuses to come up by itself; it is released when
  // another of its group goes down.
  if (value == FDown || (FDown && !AllowAllUp)) return;
  FDown = value;
  FState = value ? bsExclusive : bsUp;
  Invalidate();
  if (value) ReleaseGroup();
}

void TSpeedButton::ReleaseGroup() {
  if (!FParent) return;
  for (TControl *c : FParent->Controls()) {
    auto *other = dynamic_cast<TSpeedButton *>(c);
    if (!other || other == this || other->FGroupIndex != FGroupIndex || !other->FDown) continue;
    // Sets the fields directly, since SetDown would refuse to raise a button without AllowAllUp.
    other->FDown = false;
    other->FState = bsUp;
    other->Invalidate();
  }
}

void TSpeedButton::SetGroupIndex(int index) {
  FGroupIndex = index;
  // A button that is already down when it joins a group pushes up the one that was down there.
  if (FDown) ReleaseGroup();
}

void TSpeedButton::SetFlat(bool value) {
  FFlat = value;
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !FEnabled) return;
  if (!FDown) {
    FState = bsDown;
    Invalidate();
  }
  FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!FDragging) return;
  // Dragging off the button shows it raised and dragging back shows it pressed, while one that is
  // down keeps its look throughout.
  TButtonState state = FDown ? bsExclusive : Contains(x, y) ? bsDown : bsUp;
  if (state != FState) {
    FState = state;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!FDragging || button != mbLeft) return;
  FDragging = false;
  // Settles the look first, because SetDown returns without touching FState when it refuses the
  // change or when the release is outside the button.
  FState = FDown ? bsExclusive : bsUp;
  // The click itself follows from the class library's press-and-release rule.
  if (Contains(x, y) && FGroupIndex != 0) SetDown(!FDown);
  Invalidate();
}

void TSpeedButton::WndProc(TMessage &message) {
  switch (message.Msg) {
  case CM_MOUSEENTER:
  case CM_MOUSELEAVE:
    FMouseInControl = message.Msg == CM_MOUSEENTER;
    // Only the flat look depends on the mouse being over the button.
    if (FFlat) Invalidate();
    break;
  case CM_ENABLEDCHANGED:
    FState = !FEnabled ? bsDisabled : FDown ? bsExclusive : bsUp;
    break;
  }
  TGraphicControl::WndProc(message);
}

void TSpeedButton::PaintFace(RECT &rect) {
  TCanvas &canvas = Canvas();
  HDC dc = canvas.Handle();
  bool pushed = FState == bsDown || FState == bsExclusive;
  canvas.Brush.Color = FColor;
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(rect);
  if (!FFlat) {
    // DFCS_ADJUSTRECT shrinks rect to the inside of the frame, as InflateRect does for the flat
    // edge, so the pattern and the content stay within it.
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0));
  } else if (pushed || (FMouseInControl && FEnabled)) {
    DrawEdge(dc, &rect, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    InflateRect(&rect, -1, -1);
  }
  if (FState == bsExclusive && (!FFlat || !FMouseInControl)) {
    // A monochrome pattern brush has no colours of its own: its 0 bits take the text colour and
    // its 1 bits the background colour of the device context.
    SetTextColor(dc, ColorToRGB(clBtnFace));
    SetBkColor(dc, ColorToRGB(clBtnHighlight));
    FillRect(dc, &rect, DownPatternBrush());
  }
}

void TSpeedButton::PaintContent(const RECT &rect, int offset) {
  Canvas().Font.Assign(Font);
  // The cast needs TButtonState and TGlyphImage to list their states in the same order.
  FGlyph.Paint(Canvas(), rect, static_cast<TGlyphImage>(FState), Caption(), FEnabled, offset);
}

void TSpeedButton::Paint() {
  RECT rect = ClientRect();
  PaintFace(rect);
  bool pushed = FState == bsDown || FState == bsExclusive;
  // A pushed button moves its content by one pixel to look pressed in.
  PaintContent(rect, pushed ? 1 : 0);
}

bool TSpeedButton::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                 TLayoutContext &context) {
  if (path == L"Down")
    SetDown(context.Boolean(value));
  else if (path == L"GroupIndex")
    SetGroupIndex(context.Integer(value));
  else if (path == L"AllowAllUp")
    AllowAllUp = context.Boolean(value);
  else if (path == L"Flat")
    SetFlat(context.Boolean(value));
  else
    return FGlyph.ApplyProperty(path, value, context) || TGraphicControl::ApplyProperty(path, value, context);
  return true;
}
