/*
 * Implements the skinned push and bit buttons over one template. Window messages reach
 * SkinnedWndProc, which updates the press, focus and hover state and marks the face stale through
 * BGChanged; Paint then rebuilds the cached bitmap if needed and copies it to the window. A
 * rebuild runs PaintFace: background, frame and content, window region, disabled look.
 * FRegionPending asks the next rebuild to cut the window's shape anew. A running fade draws the
 * window from its timer instead, so changes of state have to end it first.
 */
#include "skin/controls/sButton.h"

#include "skin/BitmapPixels.h"
#include "skin/PixelOps.h"
#include "skin/RectConversion.h"
#include "skin/controls/sButtonLayout.h"
#include "skin/controls/sControlPattern.h"
#include "skin/sControlUtils.h"
#include "skin/sFadeTimers.h"
#include "skin/sFrames.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "ui/Handles.h"
#include "ui/ImageList.h"
#include "ui/LayoutReader.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int PushButtonKind = 93;
constexpr int BitButtonKind = 94;
constexpr UINT CaptionFlags = DT_WORDBREAK | DT_EXPANDTABS;

TPoint PositionOf(const TControl &Control) { return {Control.Left(), Control.Top()}; }

} // namespace

// ---------------------------------------------------------------- TsButtonControl

template <class TBase>
TsButtonControl<TBase>::TsButtonControl(TComponent *Owner, int Kind)
    : TsDisablingControl<TBase>(Owner, Kind) {
  // The button's corners show its parent: it does not cover its whole rectangle.
  this->ControlStyle &= ~csOpaque;
}

// Defined here because the header only declares TsFadeTimer, and the unique_ptr that owns the
// timer needs the complete type to delete it.
template <class TBase> TsButtonControl<TBase>::~TsButtonControl() = default;

// The face's canvas measures the caption before the first face is built.
template <class TBase> void TsButtonControl<TBase>::AfterConstruction() {
  this->SkinData->CacheBitmap->Canvas().Font.Assign(this->Font);
  TsDisablingControl<TBase>::AfterConstruction();
}

// A font read from the layout arrives after construction, so the canvas takes it again before the
// inherited step; captions would otherwise be measured in the earlier font.
template <class TBase> void TsButtonControl<TBase>::Loaded() {
  this->SkinData->CacheBitmap->Canvas().Font.Assign(this->Font);
  TsDisablingControl<TBase>::Loaded();
}

template <class TBase>
bool TsButtonControl<TBase>::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                           TLayoutContext &Context) {
  if (Path == L"Down")
    SetDown(Context.Boolean(Value));
  else if (Path == L"FocusMargin")
    SetFocusMargin(Context.Integer(Value));
  else
    return TsDisablingControl<TBase>::ApplyProperty(Path, Value, Context);
  return true;
}

// Down() is true if either the press or FDown says so, hence both are set together: clearing FDown
// alone could leave the button looking pressed. The region is rebuilt too, since each state's
// border image may cut other corners.
template <class TBase> void TsButtonControl<TBase>::SetDown(bool Value) {
  if (Value == FDown) return;
  FDown = FPress.Pressed = Value;
  FRegionPending = this->SkinData->BGChanged = true;
  this->Repaint();
}

// A default button that is active takes the hot image without the pointer: state 1 when up, 2 when
// down.
template <class TBase> int TsButtonControl<TBase>::ButtonState() const {
  return ButtonStateIndex(Down(), this->SkinData->ControlIsActive() || (this->Default() && this->Active()));
}

// Tests FDown, not Down(): a button latched down has a hot caption without the pointer, while a
// momentary press alone does not make it hot.
template <class TBase> bool TsButtonControl<TBase>::CaptionHot() const {
  return this->SkinData->ControlIsActive() || (this->Default() && this->Active()) || FDown;
}

// The click comes first, so the repaint shows what its handler changed. The handler may also have
// begun to destroy the button, which is why that is checked after the click and before the face is
// touched.
template <class TBase> void TsButtonControl<TBase>::Act(TPressResult Result) {
  if (Result.Click) this->Click();
  if (!Result.Repaint || this->IsDestroying()) return;
  FRegionPending = this->SkinData->BGChanged = true;
  this->Repaint();
}

template <class TBase>
void TsButtonControl<TBase>::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TsCommonData &Data = *this->SkinData;
  if (Data.IsSkinned() && this->Enabled()) {
    FHints.Take();
    // A fade still running would keep drawing its own steps over the pressed face.
    StopFade();
    Data.Updating = Data.IsUpdating();
    Act(ApplyPress(FPress, Button == mbLeft ? TPressEvent::LeftDown : TPressEvent::RightDown, FDown));
  }
  TBase::MouseDown(Button, Shift, X, Y);
}

template <class TBase>
void TsButtonControl<TBase>::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The click's own error reaches the user as a key's click does, once the face is up again and the
  // release has gone its way; only a failed repaint after the click stays here.
  std::exception_ptr ClickError;
  if (this->SkinData->IsSkinned() && this->Enabled()) {
    FHints.Release();
    // A release that belongs to no press this button saw: nothing further happens.
    if (!FPress.MouseDown || this->IsDestroying()) return;
    const RECT Client = this->ClientRect();
    // The right and bottom edges are outside, as in any client rectangle: on a button 75 wide, a
    // release at X 74 clicks and one at X 75 does not.
    const bool Inside = X >= Client.left && X < Client.right && Y >= Client.top && Y < Client.bottom;
    const TPressEvent Event = Button != mbLeft ? TPressEvent::RightUp
                              : Inside         ? TPressEvent::LeftUpInside
                                               : TPressEvent::LeftUpOutside;
    const TPressResult Result = ApplyPress(FPress, Event, FDown);
    try {
      if (Result.Click) this->Click();
    } catch (...) {
      ClickError = std::current_exception();
    }
    try {
      // The click has already run above, so only the repaint half of the result is passed on;
      // passing the click too would run the handler twice.
      Act({Result.Repaint, false});
    } catch (...) {
    }
  }
  TBase::MouseUp(Button, Shift, X, Y);
  if (ClickError) std::rethrow_exception(ClickError);
}

template <class TBase> bool TsButtonControl<TBase>::FadingEnabled() const {
  const TsGeneralData *Section = SectionOf(*this->SkinData);
  return Section && Section->FadingEnabled;
}

// Tells WM_MOVE whether the parent shows through the face, which then depends on the button's
// position. With Transparency 0 and HotTransparency 40 the answer is yes only while the control is
// active; with Transparency 40 it is yes in both states.
template <class TBase> bool TsButtonControl<TBase>::HotTransparent() const {
  const TsGeneralData *Section = SectionOf(*this->SkinData);
  return Section &&
         (Section->Transparency > 0 || (Section->HotTransparency > 0 && this->SkinData->ControlIsActive()));
}

// The timer is made on the first fade and kept for the next, so a pointer that leaves halfway
// switches the mode of the same timer. Step is set here only for a new timer that fades up. The
// corners are filled for the state the fade leads to, 1 for hot and 0 for normal.
template <class TBase> void TsButtonControl<TBase>::Fade(bool Up) {
  if (!FFade) {
    FFade = std::make_unique<TsFadeTimer>(nullptr);
    FFade->SetEnabled(false);
    if (Up) FFade->Step = 1;
  }
  FFade->Attach(*this->SkinData);
  this->RebuildFace();
  FillCornersFromParent(*this->SkinData, Up ? 1 : 0);
  FFade->SetFadeMode(Up ? TsFadeTimer::FadingUp : TsFadeTimer::FadingDown);
}

template <class TBase> void TsButtonControl<TBase>::StopFade() {
  if (!FFade) return;
  FFade->SetFadeMode(TsFadeTimer::Stopped);
  // Step has to be read before the timer is deleted. A fade that has left step 0 asks for a fresh
  // face, so the window does not keep a picture drawn by the timer.
  if (FFade->Step != 0) this->SkinData->Invalidate();
  FFade.reset();
}

// MouseAbove is set before the face is built, because the choice between the normal and the hot
// image depends on whether the control is active.
template <class TBase> void TsButtonControl<TBase>::Hover(bool Entered) {
  this->SkinData->MouseAbove = Entered;
  this->SkinData->BGChanged = true;
  if (FadingEnabled())
    Fade(Entered);
  else
    this->Repaint();
}

template <class TBase> void TsButtonControl<TBase>::TakeSkinChange(TMessage &Message) {
  switch (SkinCommandOf(Message)) {
  case SkinCommandSetSkin:
    this->SkinData->CommonWndProc(Message);
    break;
  // The common data handles the removal first; then the derived button prepares its plain look and
  // the window gets its full rectangle back, all before the repaint. A button being destroyed
  // skips this, as it will not be painted again.
  case SkinCommandRemoveSkin:
    if (this->IsDestroying()) break;
    this->SkinData->CommonWndProc(Message);
    SkinRemoved();
    RemoveRegion();
    this->Repaint();
    break;
  case SkinCommandRefresh:
    this->SkinData->CommonWndProc(Message);
    // Another skin may have a border image with other corners, so the old shape cannot be kept.
    FRegionPending = true;
    this->Repaint();
    break;
  }
}

// A region of any fixed size would clip the plain button once it is resized.
template <class TBase> void TsButtonControl<TBase>::RemoveRegion() {
  if (this->HandleAllocated()) SetWindowRgn(this->WindowHandle(), nullptr, TRUE);
}

template <class TBase> void TsButtonControl<TBase>::FocusTaken(TMessage &Message) {
  // The inherited handling goes first, so that Focused() gives the final answer: if the focus has
  // already moved on, the button does not mark itself focused.
  TBase::WndProc(Message);
  if (!this->Focused() || !this->Enabled()) return;
  StopFade();
  this->SkinData->HasFocus = true;
  this->SkinData->MouseAbove = false;
  this->SkinData->Invalidate();
}

// A disabled button loses the focus as an ordinary message.
template <class TBase> void TsButtonControl<TBase>::FocusLost(TMessage &Message) {
  // The press state hears of the lost focus before either path below, so a disabled button goes
  // through this step too.
  ApplyPress(FPress, TPressEvent::FocusLost, FDown);
  if (!this->Enabled()) {
    if (!this->SkinData->CommonWndProc(Message)) TBase::WndProc(Message);
    return;
  }
  StopFade();
  TBase::WndProc(Message);
  this->SkinData->HasFocus = this->SkinData->MouseAbove = false;
  FRegionPending = true;
  this->SkinData->Invalidate();
}

// True ends the handling of a message here, false lets the inherited procedure have it as well.
// Cases that need the inherited work done first call it themselves and then answer true.
template <class TBase> bool TsButtonControl<TBase>::SkinnedWndProc(TMessage &Message) {
  TsCommonData &Data = *this->SkinData;
  switch (Message.Msg) {
  case WM_SETFOCUS:
  case CM_ENTER:
    FocusTaken(Message);
    return true;
  case WM_KILLFOCUS:
  case CM_EXIT:
    FocusLost(Message);
    return true;
  // Swallowed, because the system button would answer a change of its enabled or pushed state by
  // drawing its own look over the skin, and erasing the background before the face is copied would
  // flicker.
  case WM_ENABLE:
  case WM_ERASEBKGND:
  case BM_SETSTATE:
    return true;
  case WM_PAINT:
    Paint();
    return true;
  case WM_SIZE:
    FRegionPending = true;
    return false;
  case WM_MOVE:
    if (HotTransparent()) {
      Data.BGChanged = true;
      this->Repaint();
    }
    return false;
  case WM_KEYDOWN:
    // Bit 30 of LParam is set when the key was already down, so the automatic repeats of a held
    // space bar do not press the button again.
    if (Message.WParam == VK_SPACE && !(Message.LParam & (1 << 30)) && this->Enabled())
      Act(ApplyPress(FPress, TPressEvent::SpaceDown, FDown));
    return false;
  case WM_KEYUP:
    if (Message.WParam == VK_SPACE) Act(ApplyPress(FPress, TPressEvent::SpaceUp, FDown));
    return false;
  case BM_SETSTYLE:
    // The default button's highlight follows every change of its default state.
    TBase::WndProc(Message);
    Data.Invalidate();
    return true;
  case CM_ENABLEDCHANGED:
    if (this->Visible()) {
      Data.Updating = false;
      Data.Invalidate();
    }
    return false;
  case CM_TEXTCHANGED:
    Data.BGChanged = true;
    this->Repaint();
    return true;
  case CM_MOUSEENTER:
  case CM_MOUSELEAVE:
    if (this->Enabled()) Hover(Message.Msg == CM_MOUSEENTER);
    return false;
  case CM_UIACTIVATE:
    Data.Updating = false;
    return false;
  }
  if (Message.Msg != SkinCommandMessage) return false;
  switch (SkinCommandOf(Message)) {
  case SkinCommandEndUpdate:
    // Without an update to end there is nothing held back, and the command goes on to the
    // inherited handling.
    if (!Data.IsUpdating()) return false;
    Data.Updating = false;
    this->Repaint();
    return true;
  case SkinCommandSetRepaintFlag:
    if (Data.RepaintRequested) this->RebuildFace();
    Data.CommonWndProc(Message);
    return true;
  case SkinCommandStopAnimation:
    StopFade();
    return true;
  }
  return false;
}

// Runs after the inherited handling. For WM_SIZE, SkinnedWndProc has by then marked the region as
// pending, which ShapeBeforeShown requires.
template <class TBase> void TsButtonControl<TBase>::AfterInheritedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_SIZE:
    ShapeBeforeShown();
    break;
  case WM_SETFONT:
    this->SkinData->Updating = false;
    this->SkinData->Invalidate();
    break;
  case CM_VISIBLECHANGED:
    this->SkinData->BGChanged = true;
    this->Repaint();
    break;
  }
}

template <class TBase> void TsButtonControl<TBase>::Paint() {
  TsCommonData &Data = *this->SkinData;
  // Opened before the early returns below, because BeginPaint is what validates the window;
  // without it Windows would keep sending WM_PAINT. A return during an update leaves BGChanged as
  // it was, so the repaint at the update's end still rebuilds the face.
  paint_dc Painting(this->WindowHandle());
  Data.Updating = Data.IsUpdating();
  if (Data.Updating) return;
  // While a fade runs the timer draws the window (a finished one kept for the next fade does not);
  // a change of state since the fade began ends it, or its last step would leave the old face.
  if (FadeRunning(FFade.get())) {
    if (!Data.BGChanged) return;
    StopFade();
  }
  UpdatePartlyHiddenByBounds(*this, Data);
  if (Data.BGChanged && !(Data.RepaintRequested && ButtonState() == 0)) this->RebuildFace();
  if (FillsCornersOnPaint()) FillCornersFromParent(Data, ButtonState());
  // The paint DC is clipped to the invalid part, while this one covers the whole window, so a
  // rebuilt face replaces the old one completely.
  window_dc DC(this->WindowHandle());
  CopyFace(DC.get());
  Data.BGChanged = false;
}

template <class TBase> void TsButtonControl<TBase>::CopyFace(HDC DC) {
  const int Saved = SaveDC(DC);
  TBitmap &Face = *this->SkinData->CacheBitmap;
  BitBlt(DC, 0, 0, this->Width(), this->Height(), Face.Canvas().Handle(), 0, 0, SRCCOPY);
  RestoreDC(DC, Saved);
}

template <class TBase> void TsButtonControl<TBase>::PaintBackground(const TsCacheInfo &CI) {
  TsCommonData &Data = *this->SkinData;
  // Reset for each face, so that a colour left by an earlier one is not taken for this parent's
  // when neither branch below sets it. KeyColor stands for no known colour.
  SharedParentColor = KeyColor;
  TWinControl *Parent = this->Parent();
  if (!CI.Ready && Parent) {
    SharedFillColor = SharedParentColor = static_cast<TColor>(ColorToRGB(Parent->Color()));
  } else if (CI.Ready && !Data.ParentBackgroundNeeded() && Parent) {
    FetchParentColor(Parent);
  }
  PaintItemBackground(Data, CI, ButtonState(), {0, 0, this->Width(), this->Height()}, PositionOf(*this),
                      Data.CacheBitmap.get());
}

template <class TBase> void TsButtonControl<TBase>::PaintFrame(const TsCacheInfo &CI, HRGN Region) {
  const TsMaskData *Mask = BorderMaskOf(*this->SkinData);
  if (!Mask) return;
  TBitmap &Face = *this->SkinData->CacheBitmap;
  // With a region, one call handles the frame and takes the corners out of the window's shape.
  // Without one, the corners need the parent's picture, so the offsets are moved to the button's
  // place: CI.X 10 and Left 20 give 30.
  if (Region) return CutCornersFromRegion(Face, Region, false, *Mask, ButtonState());
  TsCacheInfo Behind = CI;
  Behind.X += this->Left();
  Behind.Y += this->Top();
  DrawNineSliceFrame(Face, {0, 0, this->Width(), this->Height()}, false, Behind, *Mask, ButtonState());
}

template <class TBase> void TsButtonControl<TBase>::ApplyRegion(unique_hrgn Region) {
  // A region made for a button whose window cannot take it now is simply dropped (deleted); the next
  // rebuild makes a new one.
  if (!Region || !this->HandleAllocated()) return;
  FRegionPending = false;
  // The same region given again would still make the parent repaint, children and all.
  const unique_hrgn Current(CreateRectRgn(0, 0, 0, 0));
  // GetWindowRgn copies into a region that must already exist, hence the empty one above. It
  // answers ERROR for a window without a region, and the new one is then set without a comparison.
  if (GetWindowRgn(this->WindowHandle(), Current.get()) != ERROR && EqualRgn(Current.get(), Region.get()))
    return;
  // Once set, the region belongs to the system, so the handle is released here and must not be
  // used or deleted afterwards.
  SetWindowRgn(this->WindowHandle(), Region.release(), TRUE);
}

// A window not on screen yet takes its shape without a redraw. Shaped only at its first paint, it
// would make its parent, painted just before, paint again for the corners it gives up. The region
// stays pending: the first face built checks it against the state it shows.
template <class TBase> void TsButtonControl<TBase>::ShapeBeforeShown() {
  TsCommonData &Data = *this->SkinData;
  if (!FRegionPending || !this->HandleAllocated() || IsWindowVisible(this->WindowHandle())) return;
  const TsMaskData *Mask = Data.IsSkinned(true) ? BorderMaskOf(Data) : nullptr;
  if (!Mask) return;
  // The corner cutting takes the cached bitmap as well as the region, and no face may have been
  // built yet.
  Data.PrepareCacheBitmap();
  unique_hrgn Region(CreateRectRgn(0, 0, this->Width(), this->Height()));
  CutCornersFromRegion(*Data.CacheBitmap, Region.get(), false, *Mask, ButtonState());
  SetWindowRgn(this->WindowHandle(), Region.release(), FALSE);
}

// The window region is rebuilt with the face while a change of size or state asks for it.
template <class TBase> void TsButtonControl<TBase>::PaintFace(const TsCacheInfo &CI) {
  // Order matters: the background fills the bitmap, and of content and frame the later one lies on
  // top.
  PaintBackground(CI);
  unique_hrgn Region(FRegionPending ? CreateRectRgn(0, 0, this->Width(), this->Height()) : nullptr);
  TBitmap &Face = *this->SkinData->CacheBitmap;
  if (!ContentOverFrame()) {
    PaintContent(Face);
    PaintFrame(CI, Region.get());
  } else {
    PaintFrame(CI, Region.get());
    PaintContent(Face);
  }
  ApplyRegion(std::move(Region));
  // Applied last, so that it affects the background, frame, caption and glyph alike.
  if (!this->Enabled())
    ApplyDisabledLook(Face, this->DisabledKind(), this->Parent(), this->SkinData->GetParentCacheInfo(),
                      PositionOf(*this));
}

template <class TBase>
void TsButtonControl<TBase>::WriteCaption(TBitmap &Face, TRect R, UINT Flags, bool ShowFocus) {
  TCanvas &Canvas = Face.Canvas();
  Canvas.Font.Assign(this->Font);
  Canvas.Brush.Style = bsClear;
  const std::wstring Text = this->Caption();
  WriteSkinText(Canvas, Text.c_str(), true, R, Flags | CaptionFlags, *this->SkinData, CaptionHot());
  const TsGeneralData *Section = SectionOf(*this->SkinData);
  // The caller and the skin section must both allow the focus rectangle, and an empty caption gets
  // none.
  if (!ShowFocus || !this->Enabled() || !this->Focused() || Text.empty() || !Section || !Section->ShowFocus)
    return;
  const int M = FFocusMargin;
  // The margin widens the caption's rectangle on all four sides: with margin 1, (10, 5, 60, 20)
  // becomes (9, 4, 61, 21).
  DrawDottedFocusRect(PixelsOf(Face), {R.Left - M, R.Top - M, R.Right + M, R.Bottom + M});
}

// The template's bodies are in this unit, so other units link to these two instantiations; a
// further base class needs its own line here.
template class TsButtonControl<TButton>;
template class TsButtonControl<TBitBtn>;

// ---------------------------------------------------------------- TsButton

TsButton::TsButton(TComponent *Owner) : TsButtonControl(Owner, PushButtonKind) {}

// The font is assigned before measuring, since the size depends on it. The text may be two pixels
// narrower than the button, so a width of 75 measures it against 73.
void TsButton::PaintContent(TBitmap &Face) {
  Face.Canvas().Font.Assign(Font);
  const TPoint Size = MeasureButtonCaption(Face.Canvas(), Caption(), Width() - 2);
  const TRect R = PushButtonCaptionRect({Width(), Height(), 0, Down()}, Size.X, Size.Y);
  WriteCaption(Face, R, DT_CENTER, true);
}

// ---------------------------------------------------------------- TsBitBtn

TsBitBtn::TsBitBtn(TComponent *Owner) : TsGlyphButton(Owner, BitButtonKind) {}

void TsBitBtn::PaintContent(TBitmap &Face) {
  if (FGlyphs.ShowCaption)
    WriteCaption(Face, CaptionRect(), AlignmentDrawFlags(FGlyphs.TextAlignment), ShowFocus);
  DrawGlyph();
  // The handler draws into the cached face, so it runs once per rebuild and not for each WM_PAINT;
  // its drawing stays in the bitmap until the next rebuild.
  if (OnPaint) OnPaint(this, Face);
}

void TsBitBtn::WndProc(TMessage &Message) {
  if (Message.Msg == CN_DRAWITEM && SkinData->IsSkinned()) return; // the skin paints the whole face
  // A changed spacing is noticed only here, by comparing it with the value last painted.
  // FLastSpacing starts at 0, so any other spacing marks the face stale at the first paint.
  if (Message.Msg == WM_PAINT && FLastSpacing != Spacing()) {
    FLastSpacing = Spacing();
    SkinData->BGChanged = true;
  }
  TsGlyphButton::WndProc(Message);
}

// The system's drawing shows the glyph: the list's picture is made into one once the skin is gone.
void TsBitBtn::SkinRemoved() { PrepareGlyphFromList(); }

// The bit button's updating flag never holds back a press or its release.
void TsBitBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  SkinData->Updating = false;
  TsGlyphButton::MouseDown(Button, Shift, X, Y);
}

void TsBitBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  SkinData->Updating = false;
  TsGlyphButton::MouseUp(Button, Shift, X, Y);
}

bool TsBitBtn::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) {
  if (Path != L"ShowFocus") return TsGlyphButton::ApplyProperty(Path, Value, Context);
  // Only stored: the new value shows when the face is next rebuilt.
  ShowFocus = Context.Boolean(Value);
  return true;
}
