/*
 * Paints and answers for a push button that Windows leaves to its owner to draw. The paint request
 * arrives in WndProc as CN_DRAWITEM and goes to DrawItem, which draws the face and lets the glyph
 * object place image and caption. SetKind copies a standard caption and modal result from a table,
 * while Click gives the Close kind its own effect.
 */
#include "ui/BitBtn.h"

#include "ui/Form.h"
#include "ui/LayoutReader.h"

namespace {

struct TKindLook {
  const wchar_t *Caption;
  TModalResult Result;
};
// Indexed by TBitBtnKind.
constexpr TKindLook KindLooks[] = {
    {L"", mrNone},        {L"OK", mrOk},          {L"Cancel", mrCancel}, {L"&Help", mrNone},
    {L"&Yes", mrYes},     {L"&No", mrNo},         {L"&Close", mrNone},   {L"&Abort", mrAbort},
    {L"&Retry", mrRetry}, {L"&Ignore", mrIgnore}, {L"&All", mrAll},
};

} // namespace

TBitBtn::TBitBtn(TComponent *owner) : TButton(owner), FGlyph([this] { Invalidate(); }) {}

// bkCustom returns early, so caption, result and default state stay as they were. bkYes, for
// instance, gives "&Yes", mrYes and the default role.
void TBitBtn::SetKind(TBitBtnKind kind) {
  FKind = kind;
  if (kind == bkCustom) return;
  SetCaption(KindLooks[kind].Caption);
  ModalResult = KindLooks[kind].Result;
  if (kind == bkOK || kind == bkYes) SetDefault(true);
  if (kind == bkCancel || kind == bkNo) Cancel = true;
}

void TBitBtn::Click() {
  TButton::Click();
  // bkClose carries mrNone in the table, so the form is closed here, after the inherited click has
  // run.
  if (TCustomForm *form = ParentForm(); form && FKind == bkClose) form->Close();
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT &item) {
  canvas_dc lent(FCanvas, item.hDC);
  RECT rect = item.rcItem;
  const bool pushed = item.itemState & ODS_SELECTED;
  if (Active()) {
    FCanvas.Brush.Color = clWindowFrame;
    FCanvas.FrameRect(rect);
    // Keeps the face inside the default button's one-pixel frame.
    InflateRect(&rect, -1, -1);
  }
  FCanvas.Brush.Color = clBtnFace;
  FCanvas.Brush.Style = bsSolid;
  FCanvas.FillRect(rect);
  // DFCS_ADJUSTRECT shrinks rect to the area within the edge, which the glyph and the focus mark
  // then use.
  DrawFrameControl(item.hDC, &rect, DFC_BUTTON,
                   DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0));
  FCanvas.Font.Assign(Font);
  const TGlyphImage image = !FEnabled ? giDisabled : pushed ? giClicked : giUp;
  FGlyph.Paint(FCanvas, rect, image, Caption(), FEnabled, pushed ? 1 : 0);
  if (item.itemState & ODS_FOCUS) {
    InflateRect(&rect, -1, -1);
    DrawFocusRect(item.hDC, &rect);
  }
}

void TBitBtn::WndProc(TMessage &message) {
  if (message.Msg == CN_DRAWITEM) {
    DrawItem(*reinterpret_cast<DRAWITEMSTRUCT *>(message.LParam));
    message.Result = TRUE;
    return;
  }
  TButton::WndProc(message);
}

bool TBitBtn::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  if (path == L"Kind")
    SetKind(context.Enum(value,
                         {L"bkCustom", L"bkOK", L"bkCancel", L"bkHelp", L"bkYes", L"bkNo", L"bkClose",
                          L"bkAbort", L"bkRetry", L"bkIgnore", L"bkAll"},
                         FKind));
  else
    return FGlyph.ApplyProperty(path, value, context) || TButton::ApplyProperty(path, value, context);
  return true;
}
