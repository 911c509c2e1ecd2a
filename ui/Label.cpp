/*
 * Measuring and painting both go through DoDrawText, so the size AdjustBounds computes rests on
 * the same font, word wrap and accelerator handling that Paint uses. Text, font, word wrap and
 * accelerator changes refit the bounds and then repaint, while alignment, layout and transparency
 * changes only repaint. Fitting is put off while the label is loading and done in Loaded. The
 * label also hands the focus to a linked control when its accelerator is typed.
 */
#include "ui/Label.h"

#include "ui/Accelerator.h"
#include "ui/LayoutReader.h"

TCustomLabel::TCustomLabel(TComponent *owner) : TGraphicControl(owner) {
  FParentColor = true;
  FWidth = 65, FHeight = 17;
}

UINT TCustomLabel::TextFlags() const {
  return DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0) | AlignmentDrawFlags(FAlignment);
}

void TCustomLabel::DoDrawText(RECT &rect, UINT flags) {
  std::wstring text = GetLabelText();
  // An empty line still has a height.
  if ((flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == L"&"))) text += L' ';
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  TCanvas &canvas = Canvas();
  canvas.Font.Assign(Font);
  canvas.RequireTools();
  DrawLabelText(canvas.Handle(), text, rect, flags);
}

void TCustomLabel::DrawLabelText(HDC dc, const std::wstring &text, RECT &rect, UINT flags) {
  // Measuring draws nothing, so a disabled label takes this single call too and gets the same size
  // as an enabled one.
  if (FEnabled || (flags & DT_CALCRECT)) {
    DrawTextW(dc, text.c_str(), -1, &rect, flags);
    return;
  }
  // The highlight copy goes one pixel right and down, then the shadow copy covers it at the
  // original place. Swapping the two would put the highlight on top.
  OffsetRect(&rect, 1, 1);
  SetTextColor(dc, ColorToRGB(clBtnHighlight));
  DrawTextW(dc, text.c_str(), -1, &rect, flags);
  OffsetRect(&rect, -1, -1);
  SetTextColor(dc, ColorToRGB(clBtnShadow));
  DrawTextW(dc, text.c_str(), -1, &rect, flags);
}

void TCustomLabel::Paint() {
  TCanvas &canvas = Canvas();
  RECT rect = ClientRect();
  if (!FTransparent) {
    canvas.Brush.Color = FColor;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(rect);
  }
  canvas.Brush.Style = bsClear;
  if (FLayout != tlTop) {
    // DT_CALCRECT rewrites the rectangle it is given, so a copy is measured. With FHeight 40 and a
    // measured bottom of 16, spare is 24: tlBottom moves the text down 24, tlCenter 12.
    RECT measured = rect;
    DoDrawText(measured, TextFlags() | DT_CALCRECT);
    int spare = FHeight - measured.bottom;
    OffsetRect(&rect, 0, FLayout == tlBottom ? spare : spare / 2);
  }
  DoDrawText(rect, TextFlags());
}

void TCustomLabel::AdjustBounds() {
  if (!FAutoSize || IsLoading()) return;
  RECT rect = ClientRect();
  {
    const unique_hdc screen = MeasuringDC();
    canvas_dc measuring(Canvas(), screen.get());
    // Only right and bottom are read afterwards, as width and height, so the text is measured
    // left-aligned whatever FAlignment says.
    DoDrawText(rect, (TextFlags() & ~(DT_RIGHT | DT_CENTER)) | DT_CALCRECT);
  }
  int left = FLeft;
  // With FLeft 100, FWidth 65 and a new text width of 40, left becomes 125 and the right edge
  // stays at 165.
  if (FAlignment == taRightJustify) left += FWidth - rect.right;
  SetBounds(left, FTop, rect.right, rect.bottom);
}

void TCustomLabel::WndProc(TMessage &message) {
  switch (message.Msg) {
  case CM_TEXTCHANGED:
  case CM_FONTCHANGED:
    AdjustBounds();
    Invalidate();
    return;
  case CM_DIALOGCHAR:
    if (FFocusControl && FEnabled && FShowAccelChar &&
        IsAccel(static_cast<wchar_t>(message.WParam), GetLabelText()) && FFocusControl->CanFocus()) {
      FFocusControl->SetFocus();
      message.Result = 1;
    }
    return;
  }
  TGraphicControl::WndProc(message);
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TCustomLabel::Notification(TComponent *component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // Without this, a later CM_DIALOGCHAR would call into a destroyed control.
  if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::SetAutoSize(bool value) {
  FAutoSize = value;
  AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout layout) {
  FLayout = layout;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
  FWordWrap = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
  FTransparent = value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
  FShowAccelChar = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl *control) {
  if (FFocusControl) RemoveFreeNotification(FFocusControl);
  FFocusControl = control;
  if (control) FreeNotification(control);
}

bool TCustomLabel::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                 TLayoutContext &context) {
  if (path == L"AutoSize")
    SetAutoSize(context.Boolean(value));
  else if (path == L"Alignment")
    SetAlignment(ReadAlignment(context, value));
  else if (path == L"Layout")
    SetLayout(context.Enum(value, {L"tlTop", L"tlCenter", L"tlBottom"}, FLayout));
  else if (path == L"WordWrap")
    SetWordWrap(context.Boolean(value));
  else if (path == L"Transparent")
    SetTransparent(context.Boolean(value));
  else if (path == L"ShowAccelChar")
    SetShowAccelChar(context.Boolean(value));
  else if (path == L"FocusControl")
    context.Reference<TWinControl>(value, [this](TWinControl *control) { SetFocusControl(control); });
  else
    return TGraphicControl::ApplyProperty(path, value, context);
  return true;
}
