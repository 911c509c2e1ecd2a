#include "skin/controls/sComboBox.h"

#include "skin/RectConversion.h"
#include "skin/controls/sComboBoxGeometry.h"
#include "skin/controls/sComboFace.h"
#include "skin/controls/sControlPattern.h"
#include "skin/sControlUtils.h"
#include "skin/sFrames.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "ui/Bitmap.h"
#include "ui/FocusWatch.h"
#include "ui/Handles.h"
#include "ui/LayoutReader.h"

namespace {

constexpr int ComboBoxKind = 3;

bool IsArrowKey(WPARAM Key) { return Key == VK_UP || Key == VK_DOWN; }

// Keys by which the system opens the list: F4, and an arrow with Alt held.
bool OpensList(const TMessage &Message) {
  switch (Message.Msg) {
  case WM_KEYDOWN:
  case CN_KEYDOWN:
    return Message.WParam == VK_F4;
  case WM_SYSKEYDOWN:
  case CN_SYSKEYDOWN:
    return IsArrowKey(Message.WParam);
  }
  return false;
}

// The edit child telling the box, and the box telling its parent, that the focus came or went: the
// native box and the window's focus tracking both need them.
bool IsFocusNotification(const TMessage &Message) {
  const WORD Code = HIWORD(Message.WParam);
  if (Message.Msg == WM_COMMAND) return Code == EN_SETFOCUS || Code == EN_KILLFOCUS;
  return Code == CBN_SETFOCUS || Code == CBN_KILLFOCUS;
}

// What the read-only box's own window must not act on: the arrows that move the selection, the keys
// that open the list, the request to open it, and the notifications that report a change.
bool RefusedWhileReadOnly(const TMessage &Message) {
  switch (Message.Msg) {
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
  case WM_SYSCHAR:
  case CN_KEYDOWN:
  case CN_SYSKEYDOWN:
  case CN_SYSCHAR:
    return IsArrowKey(Message.WParam) || OpensList(Message);
  case CB_SHOWDROPDOWN:
    return Message.WParam != FALSE;
  case WM_COMMAND:
  case CN_COMMAND:
    return !IsFocusNotification(Message);
  }
  return false;
}

// What the read-only box's edit and list must not act on: every typed key and every change of the
// text; copying still works.
bool RefusedByChildWhileReadOnly(const TMessage &Message) {
  switch (Message.Msg) {
  case WM_KEYDOWN:
  case WM_KEYUP:
  case WM_CHAR:
  case WM_SYSKEYUP:
  case WM_CUT:
  case WM_PASTE:
  case WM_CLEAR:
  case WM_UNDO:
  case CN_KEYDOWN:
  case CN_CHAR:
  case CN_SYSKEYDOWN:
  case CN_SYSCHAR:
    return true;
  case WM_SYSKEYDOWN:
    return IsArrowKey(Message.WParam);
  }
  return false;
}

} // namespace

TsCustomComboBox::TsCustomComboBox(TComponent *Owner) : TsLabelledControl(Owner, ComboBoxKind) {
  if (SkinData->SkinSection().empty()) SkinData->SetSkinSection(L"COMBOBOX");
  DropDownCount = 16;
}

void TsCustomComboBox::Loaded() {
  TsLabelledControl::Loaded();
  if (SkinData->IsSkinned()) AdoptComboSectionColors(*this, *SkinData);
}

void TsCustomComboBox::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  SkinData->Invalidate();
}

bool TsCustomComboBox::HasEditFocus() const {
  if (!FHandle) return false;
  COMBOBOXINFO Info{sizeof Info};
  GetComboBoxInfo(FHandle, &Info);
  return HasFocus(Info.hwndItem);
}

bool TsCustomComboBox::Focused() const {
  return FHandle && (TCustomComboBox::Focused() || HasEditFocus() || SkinData->HasFocus);
}

void TsCustomComboBox::Invalidate() {
  if (Focused()) SkinData->HasFocus = true;
  TCustomComboBox::Invalidate();
}

void TsCustomComboBox::DropDown() {
  FDropped = true;
  TCustomComboBox::DropDown();
}

// ---------------------------------------------------------------- messages

// A read-only box drops what would change it, and a box waiting for its parent repaints when told,
// whatever its state.
void TsCustomComboBox::WndProc(TMessage &Message) {
  if (ReadOnly && HandleReadOnly(Message)) return;
  if (IsSkinCommand(Message, SkinCommandEndUpdate) && SkinData->IsUpdating()) {
    SkinData->Updating = false;
    Repaint();
    return;
  }
  TsLabelledControl::WndProc(Message);
}

// A removed skin also gives the box its native look back.
void TsCustomComboBox::TakeSkinChange(TMessage &Message) {
  TakeComboSkinChange(*this, *SkinData, Message);
  if (SkinCommandOf(Message) == SkinCommandRemoveSkin && HandleAllocated()) RecreateWnd();
}

// True when the read-only box drops the message. A list that opens all the same (a notification
// raised by a path the keys above do not cover) is closed again as soon as it shows.
bool TsCustomComboBox::HandleReadOnly(TMessage &Message) {
  if (Message.Msg == CN_COMMAND && HIWORD(Message.WParam) == CBN_DROPDOWN)
    PostMessageW(FHandle, CB_SHOWDROPDOWN, FALSE, 0);
  switch (Message.Msg) {
  case WM_LBUTTONDOWN:
    SetFocus();
    return true;
  case WM_LBUTTONDBLCLK:
    SetFocus();
    if (OnDblClick) OnDblClick(this);
    return true;
  }
  return RefusedWhileReadOnly(Message);
}

void TsCustomComboBox::ComboWndProc(TMessage &Message, HWND Child) {
  if (ReadOnly && RefusedByChildWhileReadOnly(Message)) return;
  TCustomComboBox::ComboWndProc(Message, Child);
}

// The messages of a skinned box that change its face; true when the message ends here.
bool TsCustomComboBox::SkinnedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_SETFOCUS:
  case CM_ENTER:
    if (!CanFocus()) return false;
    SkinData->HasFocus = true;
    SkinData->MouseAbove = false;
    SkinData->BGChanged = true;
    TCustomComboBox::WndProc(Message);
    return true;
  case WM_KILLFOCUS:
  case CM_EXIT:
    if (DroppedDown()) SetDroppedDown(false);
    SkinData->HasFocus = SkinData->MouseAbove = false;
    SkinData->BGChanged = true;
    TCustomComboBox::WndProc(Message);
    return true;
  case WM_PAINT: {
    if (Focused() && DroppedDown()) TCustomComboBox::WndProc(Message);
    const scoped_flag Painting(FPainting);
    const paint_dc Paint(FHandle);
    ShowFace(nullptr);
    return true;
  }
  case WM_NCPAINT:
    // Sent from the paint's own start: the paint shows the whole face just after.
    if (!FPainting) ShowFace(nullptr);
    return true;
  case CM_MOUSEENTER:
  case CM_MOUSELEAVE:
    if (!DroppedDown()) {
      SkinData->MouseAbove = Message.Msg == CM_MOUSEENTER;
      SkinData->BGChanged = true;
      Repaint();
    }
    return false;
  case CN_COMMAND:
    if (HIWORD(Message.WParam) == CBN_CLOSEUP) {
      SkinData->BGChanged = true;
      FDropped = false;
      ShowFace(nullptr);
    }
    return false;
  case WM_COMMAND:
    FDropped = false;
    // The edit tells of its focus before the window's focus tracking does: the face shown now must
    // already have it.
    if (const WORD Code = HIWORD(Message.WParam); Code == EN_SETFOCUS || Code == EN_KILLFOCUS) {
      SkinData->HasFocus = Code == EN_SETFOCUS;
      SkinData->BGChanged = true;
    }
    ShowFace(nullptr);
    return false;
  case CN_DRAWITEM:
    if (!DrawEditItem(*reinterpret_cast<const DRAWITEMSTRUCT *>(Message.LParam))) return false;
    Message.Result = TRUE;
    return true;
  }
  if (!IsSkinCommand(Message, SkinCommandQueryDroppedDown)) return false;
  // Answered in Result, not in LParam.
  Message.Result = DroppedDown() ? 1 : 0;
  return true;
}

void TsCustomComboBox::AfterInheritedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_SETFONT:
  case CM_VISIBLECHANGED:
  case CM_ENABLEDCHANGED:
    SkinData->BGChanged = true;
    ShowFace(nullptr);
    break;
  case CB_SETCURSEL:
    SkinData->BGChanged = true;
    Repaint();
    break;
  }
}

// The edit part of an owner-drawn box that is not being edited shows the face; true when it was
// drawn so.
bool TsCustomComboBox::DrawEditItem(const DRAWITEMSTRUCT &Item) {
  if ((Enabled() && Focused()) || !(Item.itemState & ODS_COMBOBOXEDIT)) return false;
  const RECT &R = Item.rcItem;
  BitBlt(Item.hDC, R.left, R.top, R.right - R.left, R.bottom - R.top,
         SkinData->CacheBitmap->Canvas().Handle(), R.left, R.top, SRCCOPY);
  return true;
}

// ---------------------------------------------------------------- the face

int TsCustomComboBox::ButtonWidth() const { return Style() == csSimple ? 0 : GetSystemMetrics(SM_CXVSCROLL); }

int TsCustomComboBox::GlyphHeight() const {
  const TsMaskData *Glyph = ComboGlyphMask(*SkinData);
  return Glyph ? MaskSize(*Glyph).Y : ComboDefaultGlyphHeight;
}

TRect TsCustomComboBox::ButtonRect() const {
  return ComboButtonRect(Width(), Height(), ButtonWidth(), GlyphHeight());
}

// The glyph centred on the button.
void TsCustomComboBox::PaintFace(const TsCacheInfo &CI) {
  const TsMaskData *Glyph = Style() != csSimple ? ComboGlyphMask(*SkinData) : nullptr;
  const TRect Button = ButtonRect();
  const TPoint GlyphAt{Glyph ? Button.Left + (Button.Width() - MaskSize(*Glyph).X) / 2 : 0, Button.Top};
  const int GlyphState = FDropped ? 2 : SkinData->ControlIsActive() ? 1 : 0;
  PaintComboFace(*this, *SkinData, CI, Glyph, GlyphAt, GlyphState, DisabledKind());
}

// Paints into DC, or into the window's own DC when DC is nil.
void TsCustomComboBox::ShowFace(HDC DC) {
  if (!FHandle) return;
  if (SkinData->IsUpdating()) {
    SkinData->Updating = true;
    return;
  }
  const window_dc Own(DC ? nullptr : FHandle);
  if (!DC) DC = Own.get();
  const int Saved = SaveDC(DC);
  const scope_exit Restore([DC, Saved] { RestoreDC(DC, Saved); });
  UpdatePartlyHiddenByBounds(*this, *SkinData);
  if (SkinData->BGChanged) RebuildFace();
  FillCornersFromParent(*SkinData, 0);
  CopyFaceToWindow(DC);
  PaintTextPart(DC);
}

void TsCustomComboBox::CopyFaceToWindow(HDC DC) {
  const HDC Face = SkinData->CacheBitmap->Canvas().Handle();
  if (!Enabled()) {
    BitBlt(DC, 0, 0, Width(), Height(), Face, 0, 0, SRCCOPY);
    return;
  }
  for (const TRect &Piece : ComboFacePieces(Width(), Height(), ButtonRect()))
    BitBlt(DC, Piece.Left, Piece.Top, Piece.Width(), Piece.Height(), Face, Piece.Left, Piece.Top, SRCCOPY);
}

// The edit of a focused box shows the text itself; otherwise the text is drawn over the face, the
// drop-down button left out.
void TsCustomComboBox::PaintTextPart(HDC DC) {
  const bool HasFocus = Focused();
  const bool OwnerDrawn = Style() >= csOwnerDrawFixed;
  if (HasFocus && Style() != csDropDownList) return;
  if (!(OwnerDrawn && ItemIndex() >= 0) && DroppedDown()) return;
  const canvas_dc Lent(Canvas(), DC);
  ExcludeClipRect(DC, ButtonRect().Left, ComboFrameWidth, Width() - ComboFrameWidth,
                  Height() - ComboFrameWidth);
  TOwnerDrawState State = odComboBoxEdit;
  if (HasFocus && (Style() == csDropDownList || OwnerDrawn)) State |= odSelected | odFocused;
  const RECT Text = ToRECT(ComboTextRect(Height(), ButtonRect()));
  DrawItem(ItemIndex(), Text, State);
  if (HasFocus) DrawFocusRect(DC, &Text);
}

void TsCustomComboBox::DrawItem(int Index, RECT Rect, TOwnerDrawState State) {
  if (!(State & odComboBoxEdit)) {
    TCustomComboBox::DrawItem(Index, Rect, State);
    return;
  }
  TCanvas &C = Canvas();
  C.Font.Assign(Font);
  if (State & odSelected) {
    C.Font.SetColor(clHighlightText);
    C.Brush.Color = clHighlight;
  } else {
    C.Font.SetColor(Enabled() ? Font.Color() : clBtnShadow);
    C.Brush.Color = Color();
  }
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  C.FillRect(Rect);
  const int Indent = Style() == csDropDown ? 0 : 1;
  if (const std::wstring Shown = Text(); !Shown.empty())
    C.TextRect(Rect, Rect.left + Indent, Rect.top + Indent, Shown);
}

bool TsCustomComboBox::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                     TLayoutContext &Context) {
  if (Path == L"Alignment")
    SetAlignment(ReadAlignment(Context, Value));
  else if (Path == L"ReadOnly")
    ReadOnly = Context.Boolean(Value);
  else
    return TsLabelledControl::ApplyProperty(Path, Value, Context);
  return true;
}
