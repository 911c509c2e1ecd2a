#include "skin/controls/sEdit.h"

#include "skin/RectConversion.h"
#include "skin/sFrames.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "skin/sUtils.h"

namespace {

constexpr int EditKind = 3;

} // namespace

TsEdit::TsEdit(TComponent *Owner) : TsLabelledControl(Owner, EditKind) { ControlStyle |= csOpaque; }

void TsEdit::TakeSkinChange(TMessage &Message) {
  SkinData->CommonWndProc(Message);
  if (SkinCommandOf(Message) == SkinCommandRefresh) Repaint();
}

bool TsEdit::SkinnedWndProc(TMessage &Message) {
  if (IsSkinCommand(Message, SkinCommandQueryComplexBackground)) {
    Message.LParam = 0;
    return true;
  }
  switch (Message.Msg) {
  case WM_PRINT:
    PrintInsideThenFrame(Message);
    return true;
  case WM_ERASEBKGND:
    Message.Result = 1;
    return true;
  case WM_NCPAINT:
    // Sent from the start of the whole face's paint, which shows the frame as well.
    if (!FPaintingWholeFace) PaintSkinFrame(*this, *SkinData, [this] { RebuildFace(); });
    return true;
  case WM_PAINT:
    // Focused or hovered, the system draws the text and the caret inside the skinned frame.
    if (SkinData->ControlIsActive()) {
      PaintSkinFrame(*this, *SkinData, [this] { RebuildFace(); });
      return false;
    }
    PaintWholeFace();
    return true;
  case WM_SETFOCUS:
  case CM_ENTER:
    if (!CanFocus()) return false;
    TEdit::WndProc(Message);
    if (Focused()) {
      SkinData->HasFocus = true;
      SkinData->MouseAbove = false;
      SkinData->BGChanged = true;
      Redraw();
    }
    return true;
  case CM_COLORCHANGED:
    if (SkinData->CustomColor()) SkinData->BGChanged = true;
    return false;
  case CM_MOUSEENTER:
  case CM_MOUSELEAVE:
    if (TsSkinManager *Manager = SkinData->SkinManager();
        Manager->IsValidSkinIndex(SkinData->SkinIndex) &&
        Manager->Sections[SkinData->SkinIndex].ReservedBoolean) {
      SkinData->MouseAbove = Message.Msg == CM_MOUSEENTER;
      SkinData->BGChanged = true;
      Repaint();
    }
    return false;
  }
  return TsLabelledControl::SkinnedWndProc(Message);
}

void TsEdit::AfterInheritedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_KILLFOCUS:
  case CM_EXIT:
    ForgetFocus();
    break;
  case WM_SETTEXT:
  case WM_SETFONT:
  case CM_VISIBLECHANGED:
  case CM_ENABLEDCHANGED:
  case CM_TEXTCHANGED:
    if (!IsLoading()) SkinData->Invalidate();
    break;
  }
}

void TsEdit::ForgetFocus() {
  SkinData->HasFocus = SkinData->MouseAbove = false;
  SkinData->BGChanged = true;
  if (Visible()) Redraw();
}

// The frame changes with the state, the inside with who draws it.
void TsEdit::Redraw() {
  if (HandleAllocated())
    RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void TsEdit::PaintFace(const TsCacheInfo &CI) {
  TBitmap &Face = *SkinData->CacheBitmap;
  const int State = SkinData->ControlIsActive() ? 1 : 0;
  PaintControlItem(*SkinData, CI, true, State, {0, 0, FWidth, FHeight}, {FLeft, FTop}, &Face);
  PaintNativeInside();
  if (!Enabled())
    ApplyDisabledLook(Face, DisabledKind(), Parent(), SkinData->GetParentCacheInfo(), {FLeft, FTop});
}

// The system paints the inside into the face at the client area's place, so that text, margins and a
// scrolled text stand exactly where they stand once the edit is focused and paints itself.
void TsEdit::PaintNativeInside() {
  if (!HandleAllocated()) return;
  RECT Window, Client;
  GetWindowRect(WindowHandle(), &Window);
  GetClientRect(WindowHandle(), &Client);
  POINT Origin{0, 0};
  ::ClientToScreen(WindowHandle(), &Origin);
  const HDC DC = SkinData->CacheBitmap->Canvas().Handle();
  const int Saved = SaveDC(DC);
  OffsetViewportOrgEx(DC, Origin.x - Window.left, Origin.y - Window.top, nullptr);
  IntersectClipRect(DC, 0, 0, Client.right, Client.bottom);
  PaintWindow(DC);
  RestoreDC(DC, Saved);
}

// Neither focused nor hovered: the whole face, text included, over the window.
void TsEdit::PaintWholeFace() {
  const scoped_flag Whole(FPaintingWholeFace);
  paint_dc Painting(WindowHandle());
  if (SkinData->IsUpdating()) {
    SkinData->Updating = true;
    return;
  }
  UpdatePartlyHiddenByBounds(*this, *SkinData);
  if (SkinData->BGChanged && !SkinData->RepaintRequested) RebuildFace();
  if (!SkinData->CacheBitmap) return;
  FillCornersFromParent(*SkinData, 0);
  window_dc DC(WindowHandle(), GetWindowDC);
  BitBlt(DC.get(), 0, 0, FWidth, FHeight, SkinData->CacheBitmap->Canvas().Handle(), 0, 0, SRCCOPY);
}
