/*
 * Draws and runs a check box whose face is painted from a skin into a cached bitmap. While
 * skinned, mouse and space key messages end in Press and ReleasePress, which share FPressed, and
 * the release toggles the box. Painting starts in PrepareCache, which decides whether the face is
 * stale; PaintFace then lays down background, caption and glyph in that order. The glyph comes
 * from an image list, the box's own strips or the skin's masks, and GlyphSize and PaintGlyph must
 * try these in the same order, or the picture would not fit its rectangle.
 */
#include "skin/controls/sCheckBox.h"

#include "skin/BitmapPixels.h"
#include "skin/NineSlice.h"
#include "skin/PixelOps.h"
#include "skin/RectConversion.h"
#include "skin/sControlUtils.h"
#include "skin/sFrames.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "ui/Handles.h"
#include "ui/ImageList.h"
#include "ui/LayoutReader.h"

#include <windowsx.h>

#include <algorithm>

namespace {

constexpr int CheckBoxKind = 32;
constexpr int FallbackGlyphSize = 16;

// The entries of the GLOBALINFO check masks by state: unchecked, checked, grayed.
int CheckMaskEntry(TCheckBoxState State) {
  // Checked is the first entry, unchecked the second and grayed the third; a value outside the
  // three is treated as unchecked.
  switch (State) {
  case cbChecked:
    return fiCheckMarks + 0;
  case cbUnchecked:
    return fiCheckMarks + 1;
  case cbGrayed:
    return fiCheckMarks + 2;
  }
  return fiCheckMarks + 1;
}

} // namespace

// The face is made at the first paint.
TsCheckBox::TsCheckBox(TComponent *Owner) : TsDisablingControl(Owner, CheckBoxKind) {
  SkinData->CacheBitmap.reset();
}

void TsCheckBox::Loaded() {
  TsSkinnedControl::Loaded();
  // AdjustSize does nothing while the box is loading, so the size is settled here once all
  // properties are in.
  AdjustSize();
}

void TsCheckBox::SetMargin(int Value) {
  if (Value == FMargin) return;
  FMargin = Value;
  AdjustSize();
  Invalidate();
}

void TsCheckBox::SetTextIndent(int Value) {
  if (Value == FTextIndent) return;
  FTextIndent = Value;
  AdjustSize();
  Invalidate();
}

void TsCheckBox::SetShowFocus(bool Value) {
  if (Value == FShowFocus) return;
  FShowFocus = Value;
  Invalidate();
}

void TsCheckBox::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustSize();
}

void TsCheckBox::SetMultiLine(bool Value) {
  if (Value == FMultiLine) return;
  FMultiLine = Value;
  // AutoSize has to go off before Invalidate, which would otherwise set FMultiLine back to false.
  if (FAutoSize) FAutoSize = false;
  Invalidate();
}

// A self-sizing box keeps to one line. The setters of margins, indent, focus mark, line mode and
// glyph strips come here: the face is built again.
void TsCheckBox::Invalidate() {
  // Marked before the inherited call, so that the repaint it asks for finds the face stale.
  SkinData->BGChanged = true;
  TsDisablingControl::Invalidate();
  if (FAutoSize) FMultiLine = false;
}

// The painter reads the strips' pixels, which it wants 24 bits deep.
void TsCheckBox::SetGlyphChecked(const TBitmap &Value) {
  FGlyphChecked.Assign(Value);
  if (!FGlyphChecked.Empty()) FGlyphChecked.SetPixelFormat(pf24bit);
  AdjustSize();
  SkinData->Invalidate();
}

void TsCheckBox::SetGlyphUnChecked(const TBitmap &Value) {
  FGlyphUnChecked.Assign(Value);
  if (!FGlyphUnChecked.Empty()) FGlyphUnChecked.SetPixelFormat(pf24bit);
  AdjustSize();
  Invalidate();
}

void TsCheckBox::SetImages(TCustomImageList *Value) {
  if (Value == FImages) return;
  // The list is not owned. The old one is told to forget this box before the pointer moves on, and
  // the new one will report its own end to Notification.
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) FImages->FreeNotification(this);
  GlyphsChanged(true);
}

void TsCheckBox::SetImgChecked(int Value) {
  if (Value == FImgChecked) return;
  FImgChecked = Value;
  // The same Checked test picks the image in PaintGlyph, so changing the image not on show does
  // not rebuild the face.
  GlyphsChanged(Checked());
}

void TsCheckBox::SetImgUnchecked(int Value) {
  if (Value == FImgUnchecked) return;
  FImgUnchecked = Value;
  GlyphsChanged(!Checked());
}

// Shown: the change shows in the glyph the box has now.
void TsCheckBox::GlyphsChanged(bool Shown) {
  // The size is checked even for a hidden change: an index going from -1 to 0 can switch the box
  // over to the image list and so to another glyph size.
  AdjustSize();
  if (Shown) SkinData->Invalidate();
}

void TsCheckBox::Notification(TComponent *Component, TOperation Operation) {
  TsDisablingControl::Notification(Component, Operation);
  // The list is being destroyed, so the pointer is dropped without calling it.
  if (Operation == opRemove && Component == FImages) FImages = nullptr;
}

// One index below 0 is enough to send the box on to its own strips or the skin.
bool TsCheckBox::UsesImages() const { return FImages && FImgChecked >= 0 && FImgUnchecked >= 0; }

int TsCheckBox::CheckMask() const {
  TsSkinManager *Manager = SkinData->SkinManager();
  return Manager ? Manager->FixedIndexes[CheckMaskEntry(State())] : -1;
}

// A strip holds three states side by side over mask rows as high as the pictures.
bool TsCheckBox::GlyphSize(TPoint &Size) const {
  if (UsesImages()) {
    // An image of 48 by 32 holds three states of 16 by 16 over mask rows 16 high.
    Size = {FImages->Width() / 3, FImages->Height() / 2};
    return true;
  }
  // The checked strip alone decides, and its size also serves for the unchecked one.
  if (FGlyphChecked.Width() >= 1) {
    Size = {FGlyphChecked.Width() / 3, FGlyphChecked.Height() / 2};
    return true;
  }
  TsSkinManager *Manager = SkinData->SkinManager();
  // The checked mask is measured whatever the state, so the glyph keeps its place when the box
  // toggles.
  const int Mask = Manager ? Manager->FixedIndexes[CheckMaskEntry(cbChecked)] : -1;
  if (!Manager || !Manager->IsValidMaskIndex(Mask)) return false;
  Size = Manager->MaskSize(Mask);
  return true;
}

TRect TsCheckBox::GlyphRect() const {
  TPoint Size;
  // With no glyph to measure, a square at the top-left corner stands in, whatever the margin and
  // alignment.
  if (!GlyphSize(Size)) return {0, 0, FallbackGlyphSize, FallbackGlyphSize};
  const int Top = (FHeight - Size.Y) / 2;
  // taRightJustify means the caption is on the right, so the glyph sits at the left margin.
  // Otherwise it ends a margin short of the right edge: width 100, glyph 16 and margin 2 give 82.
  const int Left = Alignment() == taRightJustify ? FMargin : FWidth - Size.X - FMargin;
  return {Left, Top, Left + Size.X, Top + Size.Y};
}

void TsCheckBox::AdjustSize() {
  // The measures depend on the skin, so an unskinned box keeps its size.
  if (!FAutoSize || IsLoading() || !SkinData->IsSkinned()) return;
  const TRect Glyph = GlyphRect();
  SIZE Text{};
  if (!Caption().empty()) GetTextSize(Font.Handle(), Caption(), Text);
  // Glyph 16 by 16, margin 2, text 50 by 13 and indent 4 give a width of 16 + 4 + 50 + 4 + 5 = 79
  // and a height of max(16, 13 + 4) + 2 = 19.
  const int NewWidth = Glyph.Width() + 2 * FMargin + (Caption().empty() ? 0 : Text.cx + FTextIndent + 5);
  const int NewHeight = std::max<int>(Glyph.Height(), (Caption().empty() ? 0 : Text.cy) + 2 * FMargin) + 2;
  if (NewWidth != FWidth || NewHeight != FHeight) SetBounds(FLeft, FTop, NewWidth, NewHeight);
}

// The result is the column of the glyph strip: pressed wins over hot, and a read-only box never
// looks hot.
int TsCheckBox::GlyphState() const {
  if (FPressed) return 2;
  return SkinData->ControlIsActive() && !ReadOnly ? 1 : 0;
}

void TsCheckBox::TakeSkinChange(TMessage &Message) {
  // The skin data takes the change first, since AdjustSize asks it whether the box is skinned and
  // for the mask sizes.
  SkinData->CommonWndProc(Message);
  switch (SkinCommandOf(Message)) {
  case SkinCommandSetSkin:
    AdjustSize();
    break;
  case SkinCommandRemoveSkin:
    // While skinned, BM_SETCHECK is kept from the system control, so its check mark is brought up
    // to date before it draws the box again.
    if (HandleAllocated()) SendMessageW(WindowHandle(), BM_SETCHECK, State(), 0);
    Repaint();
    break;
  case SkinCommandRefresh:
    AdjustSize();
    Repaint();
    break;
  }
}

// The plain box: a read-only one lets no click through while it is pressed.
void TsCheckBox::UnskinnedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_KEYDOWN:
  case WM_LBUTTONDOWN:
    FPressed = true;
    break;
  case WM_KEYUP:
  case WM_LBUTTONUP:
  case WM_KILLFOCUS:
    FPressed = false;
    break;
  case WM_LBUTTONDBLCLK:
    if (ReadOnly) return;
    break;
  case BM_SETCHECK:
  case BM_SETSTATE:
    // A check message during a press comes from the user's click and is dropped; one sent by the
    // program, or while the control is being created, goes through.
    if (ReadOnly && FPressed && !(ControlState & csCreating)) return;
    break;
  }
  TsSkinnedControl::UnskinnedWndProc(Message);
}

bool TsCheckBox::SkinnedWndProc(TMessage &Message) {
  if (IsSkinCommand(Message, SkinCommandEndUpdate)) {
    // A repaint is due only if painting was held back or part of the box was hidden.
    if (SkinData->IsUpdating() || SkinData->PartlyHidden) {
      SkinData->Updating = false;
      Repaint();
    }
    return true;
  }
  switch (Message.Msg) {
  case WM_ERASEBKGND:
    // Tells Windows the background is dealt with, so nothing is erased before the cached face is
    // drawn.
    Message.Result = 1;
    return true;
  case WM_NCPAINT:
  case WM_ENABLE:
    // Kept from the system button, which would draw its own look over the skin; CM_ENABLEDCHANGED
    // does the repainting for a change of Enabled.
    return true;
  case WM_KILLFOCUS:
    // A key held while the focus leaves would toggle the box at some later key-up.
    FPressed = false;
    [[fallthrough]];
  case WM_SETFOCUS:
  case CM_ENABLEDCHANGED:
    TCustomCheckBox::WndProc(Message);
    Repaint();
    return true;
  case CM_TEXTCHANGED:
    AdjustSize();
    Repaint();
    return true;
  case BM_SETCHECK:
    // Any value other than 0 and 1 means grayed. The message ends here and does not reach the
    // system control.
    SetState(Message.WParam == 0 ? cbUnchecked : Message.WParam == 1 ? cbChecked : cbGrayed);
    SkinData->Updating = false;
    Repaint();
    return true;
  }
  return HandleMouseAndKeys(Message) || TsSkinnedControl::SkinnedWndProc(Message);
}

// The hot state follows the mouse once the skin data has seen it come or go.
void TsCheckBox::AfterInheritedWndProc(TMessage &Message) {
  if (Message.Msg != CM_MOUSEENTER && Message.Msg != CM_MOUSELEAVE) return;
  if (!Enabled()) return;
  // Leaving the box cancels the press, so a release outside finds FPressed false and does not
  // toggle.
  if (Message.Msg == CM_MOUSELEAVE) FPressed = false;
  Repaint();
}

bool TsCheckBox::HandleMouseAndKeys(TMessage &Message) {
  const bool Usable = Enabled() && !ReadOnly;
  switch (Message.Msg) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    // Reported as handled although nothing happens, so the system button cannot toggle a disabled
    // or read-only box.
    if (!Usable) return true;
    Press();
    // The second press of a double click counts as a press of its own, so two quick clicks toggle
    // twice; it raises OnDblClick in place of OnMouseDown.
    if (Message.Msg == WM_LBUTTONDBLCLK && OnDblClick) OnDblClick(this);
    if (Message.Msg == WM_LBUTTONDOWN && OnMouseDown)
      OnMouseDown(this, mbLeft, KeysToShiftState(Message.WParam), GET_X_LPARAM(Message.LParam),
                  GET_Y_LPARAM(Message.LParam));
    return true;
  case WM_LBUTTONUP:
    if (!Usable) return true;
    ReleasePress();
    if (OnMouseUp)
      OnMouseUp(this, mbLeft, KeysToShiftState(Message.WParam), GET_X_LPARAM(Message.LParam),
                GET_Y_LPARAM(Message.LParam));
    return true;
  case WM_KEYDOWN: {
    if (Message.WParam != VK_SPACE) return false;
    if (!Usable) return true;
    Press();
    WORD Key = VK_SPACE;
    if (OnKeyDown) OnKeyDown(this, Key, KeyboardShiftState());
    return true;
  }
  case WM_KEYUP: {
    if (!Usable) return true;
    // Key-ups are not filtered by key here; without a press before it, ReleasePress does nothing.
    ReleasePress();
    WORD Key = static_cast<WORD>(Message.WParam);
    if (OnKeyUp) OnKeyUp(this, Key, KeyboardShiftState());
    return true;
  }
  }
  return false;
}

// The press takes the focus without counting as a click; the release over a pressed box toggles it.
void TsCheckBox::Press() {
  // Set before the focus moves, because gaining the focus repaints the box and should already show
  // it pressed.
  FPressed = true;
  if (!Focused() && CanFocus()) {
    const bool Clicks = FClicksDisabled;
    FClicksDisabled = true;
    SetFocus();
    // The former value is put back rather than false, so clicks that were already disabled stay
    // so.
    FClicksDisabled = Clicks;
  }
  Repaint();
}

void TsCheckBox::ReleasePress() {
  if (!FPressed) return;
  // Cleared before Toggle, so whatever the toggle sets off sees the box released.
  FPressed = false;
  Toggle();
  Repaint();
}

TsCheckBox::TFaceLook TsCheckBox::CurrentLook() const {
  // Holds what can change without flagging the background, such as ReadOnly, focus and the
  // parent's colour. Margin, indent, line mode and focus mark are left out because their setters
  // go through Invalidate. The image list is compared by pointer, so a change to its pictures does
  // not show here.
  return {FWidth,      FHeight,     State(),       FPressed,    SkinData->ControlIsActive(),
          Focused(),   Enabled(),   ReadOnly,      Alignment(), Parent() ? Parent()->Color() : clNone,
          FImages,     FImgChecked, FImgUnchecked, Caption(),   Font.FaceChanges(),
          Font.Color()};
}

// The face is built again when the box looks otherwise than when it was built, or when the skin data
// says the background changed (a new skin, the parent's face, the disabled look's kind).
void TsCheckBox::PrepareCache(HDC DC) {
  const TFaceLook Look = CurrentLook();
  if (Look != FFaceLook) SkinData->BGChanged = true;
  // The mask copiers fill key pixels with the parent's colour while the face is built.
  SharedFillColor = Parent() ? static_cast<TColor>(ColorToRGB(Parent()->Color())) : KeyColor;
  // Runs on every way out, exceptions included, so the shared colour does not leak into the
  // painting of other controls.
  const scope_exit Restore([] { SharedFillColor = KeyColor; });
  TsSkinnedControl::PrepareCache(DC);
  // The look is remembered only if BGChanged has been cleared, the sign that the face was built.
  // Otherwise it stays empty, differs from any look, and the next paint builds again.
  FFaceLook.reset();
  if (!SkinData->BGChanged) FFaceLook = Look;
}

void TsCheckBox::PaintFace(const TsCacheInfo &CI) {
  TBitmap &Face = *SkinData->CacheBitmap;
  Face.Canvas().Font.Assign(Font);
  // A press changes only the glyph; background and caption know just the normal and the hot state.
  const int State = SkinData->ControlIsActive() && !ReadOnly ? 1 : 0;
  PaintControlItem(*SkinData, CI, true, State, {0, 0, FWidth, FHeight}, {FLeft, FTop}, &Face);
  PaintCaptionText(State);
  PaintGlyph();
  // Comes last, so the disabled look covers caption and glyph as well as the background.
  if (!Enabled()) ApplyDisabledLook(Face, DisabledKind(), Parent(), CI, {FLeft, FTop});
}

void TsCheckBox::PaintCaptionText(int State) {
  if (Caption().empty()) return;
  // D is the room the glyph side takes. Glyph 16, indent 4 and margin 2 give 23, so in a box 100
  // wide the text runs from 23 to 96, or from 2 to 75 with the glyph on the right.
  const int D = GlyphRect().Width() + FTextIndent + FMargin + 1;
  const bool GlyphLeft = Alignment() == taRightJustify;
  TRect R = GlyphLeft ? TRect{D, FMargin, FWidth - FMargin - 2, FHeight - FMargin}
                      : TRect{FMargin, FMargin, FWidth - D - 2, FHeight - FMargin};
  const UINT Flags =
      FMultiLine ? DT_CENTER | DT_WORDBREAK : DT_VCENTER | DT_SINGLELINE | (GlyphLeft ? 0 : DT_RIGHT);
  R.Bottom -= 2;
  TCanvas &Canvas = SkinData->CacheBitmap->Canvas();
  WriteSkinText(Canvas, Caption().c_str(), Enabled(), R, Flags, *SkinData, State == 1);
  // The mark follows the caption's rectangle, one pixel wider on each side; a box without a
  // caption returned earlier and gets none.
  if (Focused() && FShowFocus)
    DrawDottedFocusRect(PixelsOf(*SkinData->CacheBitmap), {R.Left - 1, R.Top, R.Right + 1, R.Bottom - 1});
}

void TsCheckBox::PaintGlyph() {
  if (SkinData->CacheBitmap->Width() == 0) return;
  if (UsesImages()) {
    TBitmap Strip(FImages->Width(), FImages->Height(), pf24bit);
    ImageListToBitmap(Strip, *FImages, Checked() ? FImgChecked : FImgUnchecked);
    return CopyStripCell(Strip);
  }
  if (FGlyphChecked.Width() >= 1) {
    TBitmap &Strip = Checked() ? FGlyphChecked : FGlyphUnChecked;
    // An empty unchecked strip draws nothing; the skin's mask does not step in for it.
    if (!Strip.Empty()) CopyStripCell(Strip);
    return;
  }
  TsSkinManager *Manager = SkinData->SkinManager();
  const int Mask = CheckMask();
  if (!Manager || !Manager->IsValidMaskIndex(Mask)) return;
  // PrepareCache set this to the parent's colour. The glyph is drawn with KeyColor instead, so
  // that it is not filled with that colour over the finished background.
  SharedFillColor = KeyColor;
  const TRect R = GlyphRect();
  DrawStateGlyph(*SkinData->CacheBitmap, {R.Left, R.Top}, GlyphState(), 1, Manager->Masks[Mask]);
}

// The state's cell goes through its mask rows onto the face built so far, which shows where the mask
// is clear: no parent's pixels are wanted under a glyph.
void TsCheckBox::CopyStripCell(TBitmap &Strip) {
  const TRect R = GlyphRect();
  const int State = GlyphState();
  // State 2 of a glyph 16 by 16 is the cell {32, 0, 48, 16}, and its mask lies R.Height() rows
  // further down.
  const TRect Cell{State * R.Width(), 0, (State + 1) * R.Width(), R.Height()};
  CopyThroughMaskRows(PixelsOf(*SkinData->CacheBitmap), R, PixelsOf(Strip), Cell, R.Height(),
                      TKeyPixels::OwnRule, KeyColor, TParentFace{});
}

// Names not known here go on to the base class. ReadOnly is stored without a repaint of its own;
// CurrentLook notices it at the next paint.
bool TsCheckBox::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) {
  if (Path == L"GlyphChecked" || Path == L"GlyphUnChecked") {
    TBitmap Strip;
    Strip.LoadFromBytes(Context.FileBytes(Value));
    Path == L"GlyphChecked" ? SetGlyphChecked(Strip) : SetGlyphUnChecked(Strip);
  } else if (Path == L"Images")
    Context.Reference<TCustomImageList>(Value, [this](TCustomImageList *List) { SetImages(List); });
  else if (Path == L"ImgChecked")
    SetImgChecked(Context.Integer(Value));
  else if (Path == L"ImgUnchecked")
    SetImgUnchecked(Context.Integer(Value));
  else if (Path == L"MultiLine")
    SetMultiLine(Context.Boolean(Value));
  else if (Path == L"ReadOnly")
    ReadOnly = Context.Boolean(Value);
  else
    return TsDisablingControl::ApplyProperty(Path, Value, Context);
  return true;
}
