/*
 * Paints a native toolbar from one face picture that covers the whole window, border included. The
 * system's custom-draw events lead to AdvancedCustomDraw for the bar and to PaintToolButton for a
 * button, while PaintBorder copies the part outside the client area. ClientInWindow gives the
 * shift from client coordinates to places in the face. FHotIndex and FDropDownButton carry the hot
 * button and the one with an open menu: the message handlers set them, and the button painting
 * reads them.
 */
#include "skin/controls/sToolBar.h"

#include "skin/controls/sButtonGlyphs.h"
#include "skin/sFrames.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "ui/LayoutReader.h"
#include "ui/Menus.h"

#include <windowsx.h>

namespace {

constexpr int ToolBarKind = 54;
const wchar_t *const ButtonSection = L"TOOLBUTTON";

bool SameRect(const RECT &A, const RECT &B) {
  return A.left == B.left && A.top == B.top && A.right == B.right && A.bottom == B.bottom;
}

// Whether the client-area copy of the face leaves a child's place to the child.
bool PaintsItself(const TControl &Child) {
  // Graphic children are left out even when not opaque, as AdvancedCustomDraw paints them after
  // the face is copied.
  return (Child.ControlStyle & csOpaque) || dynamic_cast<const TGraphicControl *>(&Child);
}

} // namespace

TsToolBar::TsToolBar(TComponent *Owner) : TsSkinnedControl(Owner, ToolBarKind) { SetFlat(true); }

void TsToolBar::AfterConstruction() {
  TsSkinnedControl::AfterConstruction();
  TakeCustomDraw();
}

void TsToolBar::Loaded() {
  TsSkinnedControl::Loaded();
  // Taken again, since the layout may have set its own handlers after construction.
  TakeCustomDraw();
}

// The bar paints through its own custom-draw events; a layout's handlers for them are replaced.
void TsToolBar::TakeCustomDraw() {
  OnAdvancedCustomDraw = [this](TToolBar *, const RECT &Area, TCustomDrawStage Stage, bool &DefaultDraw) {
    AdvancedCustomDraw(Area, Stage, DefaultDraw);
  };
  OnAdvancedCustomDrawButton = [this](TToolBar *, TToolButton *Button, TCustomDrawState State,
                                      TCustomDrawStage Stage, TTBCustomDrawFlags &Flags, bool &DefaultDraw) {
    PaintToolButton(Button, State, Stage, Flags, DefaultDraw);
  };
}

bool TsToolBar::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) {
  if (Path != L"BtnDisabledKind") return TsSkinnedControl::ApplyProperty(Path, Value, Context);
  SetBtnDisabledKind(Context.Set(Value, {L"dkBlended", L"dkGrayed"}));
  return true;
}

void TsToolBar::SetBtnDisabledKind(TsDisabledKind Value) {
  if (Value == FBtnDisabledKind) return;
  FBtnDisabledKind = Value;
  Repaint();
}

// Measured, not derived from the border settings: the window's own non-client sizes decide.
RECT TsToolBar::ClientInWindow() const {
  // Without a window there is nothing to measure, and the control counts as all client area.
  if (!HandleAllocated()) return {0, 0, Width(), Height()};
  const HWND Wnd = WindowHandle();
  RECT Client{}, Window{};
  GetClientRect(Wnd, &Client);
  GetWindowRect(Wnd, &Window);
  MapWindowPoints(nullptr, Wnd, reinterpret_cast<POINT *>(&Window), 2);
  // Window now holds the window's corners in client coordinates. With a border of 2 its corner is
  // (-2, -2), so the shift puts the client area at (2, 2) in the window.
  OffsetRect(&Client, -Window.left, -Window.top);
  return Client;
}

// Stays empty without a window or when the toolbar gives no rectangle, as for a hidden button.
// HitTest then finds no match there and PaintToolButton stops.
RECT TsToolBar::GetItemRect(int Index) const {
  RECT R{};
  if (HandleAllocated()) SendMessageW(WindowHandle(), TB_GETITEMRECT, Index, reinterpret_cast<LPARAM>(&R));
  return R;
}

int TsToolBar::HitTest(POINT Pt) const {
  for (int i = 0; i < ButtonCount(); ++i) {
    const RECT R = GetItemRect(i);
    if (PtInRect(&R, Pt)) return Buttons(i)->Style() >= tbsSeparator ? -1 : i;
  }
  return -1;
}

// A null or foreign pointer gives -1, which RepaintButton ignores, so FDropDownButton can be
// passed unchecked.
int TsToolBar::IndexOf(const TToolButton *Button) const {
  for (int i = 0; i < ButtonCount(); ++i)
    if (Buttons(i) == Button) return i;
  return -1;
}

void TsToolBar::RepaintButton(int Index) {
  if (Index < 0 || Index >= ButtonCount() || !HandleAllocated()) return;
  // A window DC starts at the corner of the border, so its origin is moved to the client area,
  // from which button coordinates count.
  window_dc DC(WindowHandle(), GetWindowDC);
  const int Saved = SaveDC(DC.get());
  const RECT Client = ClientInWindow();
  SetViewportOrgEx(DC.get(), Client.left, Client.top, nullptr);
  {
    // PaintToolButton draws on Canvas(), so the canvas borrows this DC. The block ends the loan
    // before the DC is restored and released.
    canvas_dc Lent(Canvas(), DC.get());
    TTBCustomDrawFlags Flags = 0;
    bool DefaultDraw = true;
    PaintToolButton(Buttons(Index), 0, cdPrePaint, Flags, DefaultDraw);
  }
  RestoreDC(DC.get(), Saved);
}

void TsToolBar::PaintFace(const TsCacheInfo &CI) {
  PaintControlItem(*SkinData, CI, true, 0, {0, 0, Width(), Height()}, {Left(), Top()},
                   SkinData->CacheBitmap.get());
}

void TsToolBar::AdvancedCustomDraw(const RECT &Area, TCustomDrawStage Stage, bool &DefaultDraw) {
  if (!CanPaintFace(*this, SkinData.get())) return;
  SkinData->Updating = SkinData->IsUpdating();
  if (Stage != cdPrePaint) {
    DefaultDraw = false;
    return;
  }
  // Nothing is drawn during an update; SkinCommandEndUpdate repaints the bar.
  if (SkinData->Updating) return;
  if (SkinData->BGChanged) RebuildFace();
  const RECT Client = ClientInWindow();
  const HDC DC = Canvas().Handle();
  CopyFaceToClient(DC, Client, Area);
  PaintGraphicChildren(DC, this);
  SendEndUpdateToChildren(this);
  const RECT Whole{0, 0, Width(), Height()};
  // A client area that fills the window leaves no border to draw; otherwise SkinnedWndProc passes
  // this message to PaintBorder.
  if (!SameRect(Client, Whole)) SendMessageW(WindowHandle(), WM_NCPAINT, 1, 0);
}

// The buttons and opaque children paint their own places; the rest of Area shows the face.
void TsToolBar::CopyFaceToClient(HDC DC, const RECT &Client, const RECT &Area) {
  FillCornersFromParent(*SkinData, 0);
  // The clipping set below must not outlive the copy, since AdvancedCustomDraw paints the graphic
  // children on the same DC next.
  const int Saved = SaveDC(DC);
  IntersectClipRect(DC, Area.left, Area.top, Area.right, Area.bottom);
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl &Child = *Controls()[i];
    const RECT Bounds = Child.BoundsRect();
    RECT Common;
    if (Child.Visible() && IntersectRect(&Common, &Bounds, &Area) && PaintsItself(Child))
      ExcludeClipRect(DC, Bounds.left, Bounds.top, Bounds.right, Bounds.bottom);
  }
  // With the client area at 2, an Area that starts at 10 reads the face from 12.
  BitBlt(DC, Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top,
         SkinData->CacheBitmap->Canvas().Handle(), Client.left + Area.left, Client.top + Area.top, SRCCOPY);
  RestoreDC(DC, Saved);
}

// The border around the client area comes from the same places of the face.
void TsToolBar::PaintBorder() {
  SkinData->Updating = SkinData->IsUpdating();
  TBitmap &Face = *SkinData->CacheBitmap;
  // A face of another size does not match the bar as it is now, so the border is left alone until
  // the face is rebuilt.
  if (IsDestroying() || SkinData->Updating || Face.Width() != Width() || Face.Height() != Height()) return;
  const RECT Client = ClientInWindow();
  window_dc DC(WindowHandle(), GetWindowDC);
  const int Saved = SaveDC(DC.get());
  ExcludeClipRect(DC.get(), Client.left, Client.top, Client.right, Client.bottom);
  BitBlt(DC.get(), 0, 0, Width(), Height(), Face.Canvas().Handle(), 0, 0, SRCCOPY);
  RestoreDC(DC.get(), Saved);
}

void TsToolBar::PaintToolButton(TToolButton *Button, TCustomDrawState State, TCustomDrawStage Stage,
                                TTBCustomDrawFlags &Flags, bool &DefaultDraw) {
  if (!CanPaintFace(*this, SkinData.get())) return;
  // The system's own drawing is turned off at whatever stage the event comes, though the button is
  // painted just once, in cdPrePaint.
  DefaultDraw = false;
  if (Stage != cdPrePaint) return;
  // Adds what TrackHot found. RepaintButton passes a state of 0 and relies on this for a bar that
  // is not flat.
  if (!Flat() && FHotIndex >= 0 && FHotIndex < ButtonCount() && Buttons(FHotIndex) == Button) State |= cdsHot;
  Flags |= tbNoEdges | tbNoEtchedEffect;
  const RECT R = GetItemRect(IndexOf(Button));
  const int W = R.right - R.left, H = R.bottom - R.top;
  if (W <= 0 || H <= 0) return;
  TBitmap Face(W, H, pf24bit);
  Face.Canvas().Font.Assign(Font);
  PaintButtonFace(Face, *Button, State);
  BitBlt(Canvas().Handle(), Button->Left(), Button->Top(), W, H, Face.Canvas().Handle(), 0, 0, SRCCOPY);
}

void TsToolBar::PaintButtonFace(TBitmap &Face, TToolButton &Button, TCustomDrawState State) {
  TsSkinManager &Manager = *SkinData->SkinManager();
  const int ButtonState = ToolButtonState(State);
  const RECT Client = ClientInWindow();
  // The bar's face stands behind the button, its client area at the measured offset.
  const TsCacheInfo BarFace{SkinData->CacheBitmap.get(), Client.left, Client.top, true};
  // The same picture shifted to the button's corner, so X and Y give the spot to copy from.
  const TsCacheInfo Behind = MovedBy(BarFace, {Button.Left(), Button.Top()});
  BitBlt(Face.Canvas().Handle(), 0, 0, Face.Width(), Face.Height(), BarFace.Bitmap->Canvas().Handle(),
         Behind.X, Behind.Y, SRCCOPY);
  const int SkinIndex = Manager.GetSkinIndex(ButtonSection);
  PaintSectionBackground(SkinIndex, ButtonSection, BarFace, ButtonState,
                         {0, 0, Face.Width(), Button.Height()}, {Button.Left(), Button.Top()}, &Face,
                         &Manager);
  // Zero unless the button has both the style and a menu; the frame and caption then take the full
  // width. With an arrow of 17, a button 40 wide splits at 23.
  const int ArrowWidth =
      Button.Style() == tbsDropDown && Button.DropdownMenu ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  if (const TsMaskData *Border = SectionBorderMask(&Manager, SkinIndex, ButtonSection))
    DrawNineSliceFrame(Face, {0, 0, Face.Width() - ArrowWidth, Button.Height()}, false, Behind, *Border,
                       ButtonState);
  if (ShowCaptions()) PaintButtonCaption(Face, Button, ButtonState, ArrowWidth);
  if (Images() && Button.ImageIndex() >= 0 && Button.ImageIndex() < Images()->Count())
    DrawToolBtnImage(Face, *this, Button, State);
  if (ArrowWidth > 0) PaintDropDownPart(Face, Button, State, ArrowWidth, Behind);
  // Comes last, so that it covers caption, image and arrow alike.
  if (!Button.Enabled() || (State & cdsDisabled))
    ApplyDisabledLook(Face, FBtnDisabledKind, Parent(), Behind, {0, 0});
}

void TsToolBar::PaintButtonCaption(TBitmap &Face, TToolButton &Button, int State, int ArrowWidth) {
  TCanvas &Canvas = Face.Canvas();
  Canvas.Brush.Style = bsClear;
  const std::wstring Text = Button.Caption();
  const int W = Button.Width() - ArrowWidth, H = Button.Height();
  TRect R;
  if (List()) {
    // The text stands right of the image: an image 16 wide puts its left edge at 22.
    R = {Images() ? Images()->Width() + 6 : 1, 2, W - 2, H - 2};
  } else {
    const int X0 = (W - Canvas.TextWidth(Text)) / 2, TextHeight = Canvas.TextHeight(L"A");
    // Image and text are centred together with 3 pixels between them: a height of 40, an image of
    // 16 and text of 13 give Y0 = 4, a text top of 23 and a bottom of 36.
    const int Y0 = Images() ? (H - Images()->Height() - TextHeight - 3) / 2 : (H - TextHeight) / 2;
    const int Top = Images() ? Images()->Height() + Y0 + 3 : Y0;
    R = {X0 - 1, Top, W - X0 + 2, H - Y0};
  }
  if (State == 2) R = {R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
  WriteContourText(Canvas, Text.c_str(), Button.Enabled(), R, DT_CENTER,
                   SkinData->SkinManager()->GetSkinIndex(ButtonSection), State >= 1, SkinData->SkinManager());
}

// The arrow part is drawn only when the skin has the scroll-down arrow to show in it.
void TsToolBar::PaintDropDownPart(TBitmap &Face, TToolButton &Button, TCustomDrawState State, int ArrowWidth,
                                  const TsCacheInfo &CI) {
  TsSkinManager &Manager = *SkinData->SkinManager();
  const TsMaskData *Glyph = DropDownArrowGlyph(Manager);
  if (!Glyph) return;
  int PartState = State & cdsHot ? 1 : 0;
  // FDropDownButton is set by TBN_DROPDOWN and cleared by TB_DROPDOWNCLOSED, so the arrow part
  // stays pressed in between.
  if ((&Button == FDropDownButton && Button.DropdownMenu) || Button.Down()) PartState = 2;
  const int W = Face.Width();
  if (const TsMaskData *Border = SectionBorderMask(&Manager, Manager.GetSkinIndex(ButtonSection), ButtonSection))
    DrawNineSliceFrame(Face, {W - ArrowWidth, 0, W, Button.Height()}, false, CI, *Border, PartState);
  const TPoint Cell = MaskSize(*Glyph);
  DrawDropDownArrow(Face, *Glyph, {(ArrowWidth - 3 - Cell.X) / 2 + W - ArrowWidth + 2, (ButtonHeight() - Cell.Y) / 2},
                    PartState);
}

void TsToolBar::RepaintUnlessDown(int Index) {
  if (Index >= 0 && Index < ButtonCount() && !Buttons(Index)->Down()) RepaintButton(Index);
}

// A bar that is not flat gets no hot state from the system: it follows the mouse itself.
void TsToolBar::TrackHot(POINT Pt) {
  const int Index = HitTest(Pt);
  if (Index == FHotIndex || (Index >= 0 && !Buttons(Index)->Enabled())) return;
  const int Previous = FHotIndex;
  // Stored before the repaints, because PaintToolButton compares with FHotIndex: the old button
  // must already count as not hot.
  FHotIndex = Index;
  RepaintUnlessDown(Previous);
  RepaintUnlessDown(Index);
}

void TsToolBar::LeaveHot() {
  const int Previous = FHotIndex;
  FHotIndex = -1;
  RepaintUnlessDown(Previous);
}

void TsToolBar::ForgetDropDown() { FDropDownButton = nullptr; }

void TsToolBar::TakeSkinChange(TMessage &Message) {
  if (SkinCommandOf(Message) == SkinCommandSetSkin) {
    // A new skin goes to the children first; with the other commands the bar goes first and is
    // then drawn again, border included.
    BroadcastToChildren(this, Message);
    SkinData->CommonWndProc(Message);
    return;
  }
  ForgetDropDown();
  SkinData->CommonWndProc(Message);
  BroadcastToChildren(this, Message);
  Repaint();
  if (HandleAllocated()) SendMessageW(WindowHandle(), WM_NCPAINT, 1, 0);
}

bool TsToolBar::SkinnedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_ERASEBKGND:
    Message.Result = 1;
    return true;
  case WM_PAINT: // the system paints, through the custom-draw events
    return false;
  case WM_PRINT:
    PrintInsideThenFrame(Message);
    return true;
  case WM_NCPAINT:
    PaintBorder();
    return true;
  case CM_TEXTCHANGED:
    Repaint();
    return true;
  case CN_NOTIFY: {
    const auto &Notice = *reinterpret_cast<const NMTOOLBARW *>(Message.LParam);
    if (Notice.hdr.code != TBN_DROPDOWN) return false;
    for (int i = 0; i < ButtonCount(); ++i)
      if (Buttons(i)->Command() == Notice.iItem) FDropDownButton = Buttons(i);
    // Repainted before the inherited procedure gets the notice, so the arrow part already looks
    // pressed. Returning false lets the notice through.
    RepaintButton(IndexOf(FDropDownButton));
    return false;
  }
  }
  if (Message.Msg != SkinCommandMessage) return false;
  switch (SkinCommandOf(Message)) {
  case SkinCommandGetCacheInfo: {
    TBitmap *Face = SkinData->CacheBitmap.get();
    // Children place themselves by client coordinates, so the offset of the client area goes with
    // the face. The answer lies in a shared variable, which the next control to be asked may
    // overwrite.
    const RECT Client = ClientInWindow();
    SharedCacheInfo =
        Face && !Face->Empty() ? TsCacheInfo{Face, Client.left, Client.top, true} : TsCacheInfo{};
    return true;
  }
  case SkinCommandEndUpdate:
    if (!SkinData->IsUpdating()) return false;
    SkinData->Updating = false;
    Repaint();
    return true;
  }
  return TsSkinnedControl::SkinnedWndProc(Message);
}

void TsToolBar::AfterInheritedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case TB_DROPDOWNCLOSED: {
    // The index is taken while the pointer is still there. The repaint follows once it is cleared,
    // or the arrow part would be drawn pressed again.
    const int Index = IndexOf(FDropDownButton);
    ForgetDropDown();
    FHotIndex = -1;
    RepaintButton(Index);
    break;
  }
  case CM_CONTROLLISTCHANGE:
    // LParam 0 means the control is being removed, so the pointer to it must go too. Indexes can
    // shift when the list changes, so the hot one is dropped.
    if (!Message.LParam && reinterpret_cast<TControl *>(Message.WParam) == FDropDownButton) ForgetDropDown();
    FHotIndex = -1;
    break;
  case WM_SIZE:
  case CM_VISIBLECHANGED:
  case CM_ENABLEDCHANGED:
    Repaint();
    break;
  case WM_MOUSEMOVE:
    // The signed macros keep negative coordinates right when the mouse is captured and has left
    // the bar.
    if (!Flat()) TrackHot({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
    break;
  case CM_MOUSELEAVE:
    if (!Flat()) LeaveHot();
    break;
  }
}
