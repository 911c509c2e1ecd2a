/*
 * Keeps the button's face in a cache bitmap and copies it to the canvas. A change of state, size
 * or style marks that picture stale through BGChanged and asks for a repaint; Paint then has
 * PrepareCache build it again, unless a running fade supplies the frame. WndProc offers a message
 * to SkinCommand, then to SkinnedMessage, then to the inherited procedures, and repaints
 * afterwards for a new size or enabled state. FMenuOpen and DropDownShown cover the time a
 * drop-down menu is up.
 */
#include "skin/controls/sSpeedButton.h"

#include "skin/BitmapPixels.h"
#include "skin/controls/sButtonLayout.h"
#include "skin/controls/sControlPattern.h"
#include "skin/sControlUtils.h"
#include "skin/sFadeTimers.h"
#include "skin/sFrames.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "ui/ImageList.h"
#include "ui/LayoutReader.h"
#include "ui/Menus.h"

#include <algorithm>

namespace {

constexpr int SpeedButtonKind = 92;

// Set while the drop-down menu of any speed button is shown: a second one is not opened over it.
bool DropDownShown = false;

} // namespace

TsSpeedButton::TsSpeedButton(TComponent *Owner) : TsGlyphButton(Owner), FSkinData(this, true) {
  FSkinData.ControlKind = SpeedButtonKind;
  // Makes PaintMainPart draw the border last, over the glyph and caption.
  FGlyphs.DrawOverBorder = false;
}

TsSpeedButton::~TsSpeedButton() = default;

void TsSpeedButton::AfterConstruction() {
  TSpeedButton::AfterConstruction();
  FSkinData.Loaded();
  // The cached face already holds what lies behind the button, so the parent need not paint there.
  // SkinCommandRemoveSkin takes the flag away again.
  if (FSkinData.IsSkinned()) ControlStyle |= csOpaque;
}

void TsSpeedButton::Loaded() {
  TSpeedButton::Loaded();
  FSkinData.Loaded();
  if (FSkinData.IsSkinned()) ControlStyle |= csOpaque;
}

int TsSpeedButton::CurrentState() const {
  if (FState == bsDown || FState == bsExclusive) return 2;
  return FSkinData.ControlIsActive() ? 1 : 0;
}

int TsSpeedButton::DropDownWidth() const { return FButtonStyle == tbsDropDown ? DropDownPartWidth : 0; }

// Unlike CurrentState, counts an open menu as pressed. OpenDropDown uses up the press before the
// inherited MouseDown sees it, so FState alone would not show it.
int TsSpeedButton::DropDownState() const {
  if ((FMenuOpen && FDropdownMenu) || Down() || FState == bsDown || FState == bsExclusive) return 2;
  return FSkinData.ControlIsActive() ? 1 : 0;
}

void TsSpeedButton::GlyphChanged() {
  TSpeedButton::GlyphChanged();
  if (!IsLoading() && !IsDestroying()) FSkinData.Invalidate();
}

void TsSpeedButton::Changed() {
  FSkinData.BGChanged = true;
  RepaintInParent();
}

void TsSpeedButton::SetDisabledKind(TsDisabledKind Value) {
  if (Value == FDisabledKind) return;
  FDisabledKind = Value;
  Changed();
}

void TsSpeedButton::SetButtonStyle(TToolButtonStyle Value) {
  if (Value == FButtonStyle) return;
  // While loading, the width stays as the layout gives it. The test for the old style needs
  // FButtonStyle unchanged, so the assignment comes after.
  if (!IsLoading()) {
    if (Value == tbsDropDown)
      SetWidth(Width() + DropDownPartWidth);
    else if (FButtonStyle == tbsDropDown)
      SetWidth(Width() - DropDownPartWidth);
  }
  FButtonStyle = Value;
  Changed();
}

void TsSpeedButton::SetDropdownMenu(TPopupMenu *Value) {
  // The old menu must stop reporting to this button before the pointer changes. The new one
  // reports its end to Notification, which clears the pointer, so OpenDropDown does not use a
  // deleted menu.
  if (FDropdownMenu) FDropdownMenu->RemoveFreeNotification(this);
  FDropdownMenu = Value;
  if (FDropdownMenu) FDropdownMenu->FreeNotification(this);
}

void TsSpeedButton::Notification(TComponent *Component, TOperation Operation) {
  TsGlyphButton::Notification(Component, Operation);
  if (Operation == opRemove && Component == FDropdownMenu) FDropdownMenu = nullptr;
}

void TsSpeedButton::RepaintInParent() {
  TWinControl *Parent = this->Parent();
  if (IsLoading() || IsDestroying() || !Parent || !Visible() || !Parent->HandleAllocated()) return;
  const HWND Wnd = Parent->WindowHandle();
  // Two messages enclose the repaint: the first names this button, the second clears the name with
  // 0. SendMessageW returns after the parent has handled the message, so the order holds.
  SendMessageW(Wnd, SkinCommandMessage, SkinCommandWParam(SkinCommandSetAnimatedChild),
               reinterpret_cast<LPARAM>(this));
  Repaint();
  SendMessageW(Wnd, SkinCommandMessage, SkinCommandWParam(SkinCommandSetAnimatedChild), 0);
}

void TsSpeedButton::StopAnimation() {
  if (IsDestroying() || !FAnimation) return;
  const bool Stepped = FAnimation->Step != 0;
  FAnimation.reset();
  if (!Stepped) return;
  FSkinData.BGChanged = true;
  RepaintInParent();
}

void TsSpeedButton::StartAnimation() {
  int Start = 1;
  // Turns a running fade round from where it stands: one at step 3 of 10 is replaced by one that
  // starts at 7.
  if (FAnimation) Start = FAnimation->Steps - FAnimation->Step;
  FAnimation = std::make_unique<TsAnimTimer>(nullptr);
  FAnimation->SetEnabled(false);
  FAnimation->Attach(FSkinData);
  FAnimation->Step = Start;
  // The old face must be copied before PrepareCache paints the new state over it. The timer stays
  // off until both pictures are there, and DoStep then moves the fade on without waiting for a
  // tick.
  FAnimation->OldImage->Assign(*FSkinData.CacheBitmap);
  PrepareCache();
  FillCornersFromParent(FSkinData, 1);
  FAnimation->SetEnabled(true);
  FAnimation->DoStep();
}

void TsSpeedButton::PaintCaption() {
  if (!FGlyphs.ShowCaption) return;
  TCanvas &Canvas = FSkinData.CacheBitmap->Canvas();
  Canvas.Font.Assign(Font);
  Canvas.Brush.Style = bsClear;
  TRect R = CaptionRect();
  const std::wstring Text = Caption();
  WriteSkinText(Canvas, Text.c_str(), Enabled(), R,
                AlignmentDrawFlags(FGlyphs.TextAlignment) | DT_WORDBREAK | DT_EXPANDTABS, FSkinData,
                CurrentState() != 0);
}

void TsSpeedButton::PaintParentBackground(const TsCacheInfo &CI) {
  TBitmap &Face = *FSkinData.CacheBitmap;
  if (CI.Ready) {
    // CI.X and CI.Y shift the parent's coordinates into its picture: with 2 there and the button
    // at 30, copying starts at 32.
    BitBlt(Face.Canvas().Handle(), 0, 0, Width(), Height(), CI.Bitmap->Canvas().Handle(), CI.X + Left(),
           CI.Y + Top(), SRCCOPY);
    return;
  }
  FillSolidRect(Face.Canvas().Handle(), {0, 0, Width(), Height()}, Parent()->Color());
}

void TsSpeedButton::PaintDivider(const TsCacheInfo &CI) {
  PaintParentBackground(CI);
  TsSkinManager *Manager = FSkinData.SkinManager();
  const TsMaskData *Mask = Manager ? SectionBorderMask(Manager, Manager->GetSkinIndex(L"DIVIDER")) : nullptr;
  if (!Mask) return;
  const int W = MaskSize(*Mask).X;
  DrawNineSliceFrame(*FSkinData.CacheBitmap, {(Width() - W) / 2, 1, (Width() + W) / 2, Height() - 2}, false,
                     MovedBy(CI, {Left(), Top()}), *Mask, 0);
}

void TsSpeedButton::PaintMainPart(const TsCacheInfo &CI) {
  const TRect Main{0, 0, Width() - DropDownWidth(), Height()};
  TBitmap &Face = *FSkinData.CacheBitmap;
  const TPoint At{Left(), Top()};
  if (FGlyphs.DrawOverBorder) {
    PaintControlItem(FSkinData, CI, true, CurrentState(), Main, At, &Face);
    PaintCaption();
    DrawGlyph();
    return;
  }
  // The border goes on last here, so it covers a glyph or caption that reaches the edge; the
  // branch above puts them over the border instead.
  PaintItemBackground(FSkinData, CI, CurrentState(), Main, At, &Face);
  PaintCaption();
  DrawGlyph();
  if (const TsMaskData *Mask = SectionBorderMask(FSkinData.SkinManager(), FSkinData.SkinIndex))
    DrawNineSliceFrame(Face, Main, false, MovedBy(CI, At), *Mask, CurrentState());
}

void TsSpeedButton::PaintDropDownPart(const TsCacheInfo &CI) {
  TBitmap &Face = *FSkinData.CacheBitmap;
  const TRect Part{Width() - DropDownPartWidth, 0, Width(), Height()};
  const int State = DropDownState();
  if (FGlyphs.DrawOverBorder) {
    PaintControlItem(FSkinData, CI, true, State, Part, {Left(), Top()}, &Face);
  } else {
    const TPoint At{Left() + Width() - DropDownPartWidth, Top()};
    PaintItemBackground(FSkinData, CI, State, Part, At, &Face);
    if (const TsMaskData *Mask = SectionBorderMask(FSkinData.SkinManager(), FSkinData.SkinIndex))
      DrawNineSliceFrame(Face, Part, false, MovedBy(CI, At), *Mask, State);
  }
  const TsMaskData *Glyph = DropDownArrowGlyph(*FSkinData.SkinManager());
  if (!Glyph) return;
  const TPoint Cell = MaskSize(*Glyph);
  DrawDropDownArrow(
      Face, *Glyph,
      {Width() - DropDownPartWidth + 1 + (DropDownPartWidth - Cell.X) / 2, (Height() - Cell.Y) / 2}, State);
}

void TsSpeedButton::ApplyDisabled() {
  SharedFillColor = KeyColor;
  if (Enabled()) return;
  const TsCacheInfo CI = FSkinData.GetParentCacheInfo();
  if (CI.Ready && !FSkinData.ParentBackgroundNeeded() && !FSkinData.RepaintRequested && CI.Bitmap) {
    TBitmap &Behind = *CI.Bitmap;
    SharedParentColor = PixelColor(PixelsOf(Behind).Pixel(Behind.Width() / 2, Behind.Height() / 2));
  }
  ApplyDisabledLook(*FSkinData.CacheBitmap, FDisabledKind, Parent(), CI, {Left(), Top()});
  SharedParentColor = KeyColor;
}

void TsSpeedButton::PrepareCache() {
  FSkinData.PrepareCacheBitmap();
  FSkinData.CacheBitmap->Canvas().Font.Assign(Font);
  const TsCacheInfo CI = FSkinData.GetParentCacheInfo();
  // The parent reports a picture but it is absent or empty. BGChanged is left as it was, so a
  // later Paint can try again.
  if (CI.Ready && (!CI.Bitmap || CI.Bitmap->Width() == 0)) return;
  if (FButtonStyle == tbsSeparator) {
    PaintParentBackground(CI);
  } else if (FButtonStyle == tbsDivider) {
    PaintDivider(CI);
  } else {
    SharedParentColor = CI.Ready ? KeyColor : static_cast<TColor>(ColorToRGB(Parent()->Color()));
    PaintMainPart(CI);
    if (FButtonStyle == tbsDropDown) PaintDropDownPart(CI);
    // Comes after both parts, so the disabled look covers the arrow too. Separators and dividers
    // do not get it.
    ApplyDisabled();
  }
  // The handler draws into the cached face, so its work lasts until the next rebuild and is not
  // repeated on a plain copy.
  if (OnPaint) OnPaint(this, *FSkinData.CacheBitmap);
  FSkinData.BGChanged = false;
}

void TsSpeedButton::Paint() {
  if (!FSkinData.IsSkinned()) return TSpeedButton::Paint();
  if (Width() <= 0 || Height() <= 0) return;
  HDC DC = Canvas().Handle();
  if (const TBitmap *Frame = AnimationFrame(FAnimation.get(), Width())) {
    BitBlt(DC, 0, 0, Width(), Height(), const_cast<TBitmap *>(Frame)->Canvas().Handle(), 0, 0, SRCCOPY);
    return;
  }
  // PartlyHidden still holds the value from the last paint here. A button that was partly hidden
  // then is rebuilt once more, even if it no longer is; the new value is stored after this line.
  FSkinData.BGChanged = Down() != FLastDown || FSkinData.BGChanged || FSkinData.PartlyHidden;
  FLastDown = Down();
  FSkinData.PartlyHidden = FSkinData.ParentBackgroundNeeded();
  if (!FSkinData.BGChanged && (NumGlyphs() != FLastNumGlyphs || Spacing() != FLastSpacing)) {
    FSkinData.BGChanged = true;
    FLastNumGlyphs = NumGlyphs();
    FLastSpacing = Spacing();
  }
  if (FSkinData.BGChanged && !FSkinData.RepaintRequested) PrepareCache();
  FillCornersFromParent(FSkinData, 0);
  BitBlt(DC, 0, 0, Width(), Height(), FSkinData.CacheBitmap->Canvas().Handle(), 0, 0, SRCCOPY);
}

bool TsSpeedButton::OpenDropDown(int X) {
  // False leaves the press to the inherited handling. True means it is used up, even when another
  // menu is up and none is opened.
  if (!Enabled() || FButtonStyle != tbsDropDown || !FDropdownMenu || X <= Width() - DropDownPartWidth)
    return false;
  ActiveDropDownControl = this;
  FHints.Take();
  StopAnimation();
  if (DropDownShown) return true;
  // Set before the repaint, so DropDownState gives 2 and the arrow part is drawn pressed while the
  // menu is up.
  DropDownShown = FMenuOpen = true;
  FSkinData.BGChanged = true;
  RepaintInParent();
  const POINT Origin = ClientOrigin();
  FDropdownMenu->PopupComponent = this;
  // The menu goes one pixel below the button's lower edge. The lines after this count on Popup
  // returning once the menu has closed.
  FDropdownMenu->Popup(Origin.x, Origin.y + Height() + 1);
  // The menu took the mouse release: the press ends here.
  DropDownShown = FMenuOpen = false;
  ActiveDropDownControl = nullptr;
  FHints.Release();
  // The mouse may have moved off while the menu was up. The leave message sent here makes Hover
  // drop the hot look.
  POINT Cursor{};
  GetCursorPos(&Cursor);
  if (Cursor.x < Origin.x || Cursor.x >= Origin.x + Width() || Cursor.y < Origin.y ||
      Cursor.y >= Origin.y + Height())
    Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(this));
  return true;
}

void TsSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && OpenDropDown(X)) return;
  if (FSkinData.IsSkinned() && Enabled()) FHints.Take();
  TSpeedButton::MouseDown(Button, Shift, X, Y);
}

void TsSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && Enabled() && FButtonStyle == tbsDropDown) {
    FMenuOpen = false;
    ActiveDropDownControl = nullptr;
  }
  FHints.Release();
  TSpeedButton::MouseUp(Button, Shift, X, Y);
}

void TsSpeedButton::Hover(bool Entered) {
  FSkinData.MouseAbove = Entered;
  // A press dragged off the button loses its pressed look, but a button that is Down keeps it.
  if (!Entered && FState == bsDown && !Down()) FState = bsUp;
  FSkinData.BGChanged = true;
  const TsGeneralData *Section = SectionOf(FSkinData);
  if (Section && Section->FadingEnabled)
    StartAnimation();
  else
    RepaintInParent();
}

bool TsSpeedButton::SkinCommand(TMessage &Message) {
  // LParam names the manager a command comes from; setting, removing or refreshing the skin of
  // another one changes nothing here.
  const bool OwnManager = Message.LParam == reinterpret_cast<LPARAM>(FSkinData.SkinManager());
  switch (SkinCommandOf(Message)) {
  case SkinCommandSetSkin:
    if (!OwnManager) return true;
    FSkinData.CommonWndProc(Message);
    if (FSkinData.IsSkinned()) ControlStyle |= csOpaque;
    return true;
  case SkinCommandRemoveSkin:
    if (!OwnManager || IsDestroying()) return true;
    FSkinData.CommonWndProc(Message);
    PrepareGlyphFromList();
    Repaint();
    ControlStyle &= ~csOpaque;
    return false; // on to the unskinned procedure
  case SkinCommandRefresh:
    if (!OwnManager) return true;
    FSkinData.CommonWndProc(Message);
    if (Visible()) Repaint();
    return true;
  case SkinCommandEndUpdate:
    return true;
  case SkinCommandQuerySkinned:
    Message.LParam = 1;
    return true;
  }
  return false;
}

bool TsSpeedButton::SkinnedMessage(TMessage &Message) {
  if (Message.Msg == SkinCommandMessage) {
    switch (SkinCommandOf(Message)) {
    case SkinCommandSetRepaintFlag:
      FSkinData.CommonWndProc(Message);
      if (FSkinData.RepaintRequested) PrepareCache();
      return true;
    case SkinCommandQueryUpdating:
      if (FSkinData.IsUpdating()) Message.LParam = 1;
      return false;
    case SkinCommandInvalidateSection:
      RepaintInParent();
      return true;
    case SkinCommandStopAnimation:
      StopAnimation();
      return true;
    }
    return false;
  }
  switch (Message.Msg) {
  case WM_SIZE:
  case WM_WINDOWPOSCHANGED:
    // The cached face no longer fits. WndProc repaints once the message has been handled and the
    // new size is known.
    if (!FSkinData.Updating) FSkinData.BGChanged = true;
    return false;
  case WM_ERASEBKGND:
    return true;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONUP:
  case WM_LBUTTONDBLCLK:
    // A running fade would hide the pressed or released face, as Paint prefers its frames.
    StopAnimation();
    FSkinData.BGChanged = true;
    return false;
  case CM_TEXTCHANGED:
    if (!FGlyphs.ShowCaption) return false;
    FSkinData.Invalidate();
    return true;
  case CM_MOUSEENTER:
    if (!Enabled() || FMouseInControl) return false;
    if (FSkinData.MouseAbove)
      RepaintInParent();
    else
      Hover(true);
    return false;
  case CM_MOUSELEAVE:
    if (Enabled()) Hover(false);
    return false;
  }
  return false;
}

void TsSpeedButton::WndProc(TMessage &Message) {
  // Comes before the skinned test, because SkinCommandSetSkin must also reach a button that has no
  // skin yet.
  if (Message.Msg == SkinCommandMessage && SkinCommand(Message)) return;
  if (!IsControlUsable(this) || !FSkinData.IsSkinned()) return TSpeedButton::WndProc(Message);
  if (SkinnedMessage(Message)) return;
  if (!FSkinData.CommonWndProc(Message)) TSpeedButton::WndProc(Message);
  switch (Message.Msg) {
  case WM_SIZE:
  case WM_WINDOWPOSCHANGED:
    RepaintInParent();
    break;
  case CM_ENABLEDCHANGED:
    if (Visible()) Changed();
    break;
  }
}

bool TsSpeedButton::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                  TLayoutContext &Context) {
  if (ApplySkinDataProperty(FSkinData, Path, Value, Context)) return true;
  if (Path == L"ButtonStyle")
    SetButtonStyle(Context.Enum(
        Value, {L"tbsButton", L"tbsCheck", L"tbsDropDown", L"tbsSeparator", L"tbsDivider"}, FButtonStyle));
  else if (Path == L"DropdownMenu")
    Context.Reference<TPopupMenu>(Value, [this](TPopupMenu *Menu) { SetDropdownMenu(Menu); });
  else
    return TsGlyphButton::ApplyProperty(Path, Value, Context);
  return true;
}

// Taken once from the height at construction; nothing here adjusts the width when the height
// changes later.
TsTimerSpeedButton::TsTimerSpeedButton(TComponent *Owner) : TsSpeedButton(Owner) { SetWidth(Height() - 4); }
