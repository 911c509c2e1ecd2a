/*
 * Runs a scroll bar whose window is either painted part by part from the active skin or left to
 * the system's SCROLLBAR class; the choice is made in CreateParams and kept in FSkinnedWindow. On
 * a skinned bar, mouse, key and timer handlers change FStates and FPosition and mark
 * FRepaintNeeded, and FlushPaint then draws at once instead of waiting for WM_PAINT. Range and
 * position go through StoreParams, which clamps them, updates a native bar and notifies.
 * PaintSuspended holds drawing back until FlushPaint or ShowSubstituteScrollBar clears it. The
 * free functions at the end serve bars laid over a control's native ones, in the order create,
 * give values, place.
 */
#include "skin/controls/sScrollBar.h"

#include "skin/BitmapPixels.h"
#include "skin/PixelOps.h"
#include "skin/RectConversion.h"
#include "skin/sControlUtils.h"
#include "skin/sFrames.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Exceptions.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/Timer.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

namespace {

constexpr int ScrollBarKind = 142;

TPoint Corner(const TRect &R) { return {R.Left, R.Top}; }

// The fixed-index entries of one painted part: its section and the masks and textures it is drawn with.
struct TPartEntries {
  // These are positions in Manager.FixedIndexes, not section or mask numbers; Entry translates
  // them. Glyph is -1 for a part that has none.
  int Section, Border, Pattern, HotPattern, Glyph;
};

// The four track entries run horizontal before, vertical before, horizontal after, vertical after:
// the lower half of a vertical bar is 2 + 1 = 3.
TPartEntries TrackEntries(bool Vertical, bool After) {
  const int i = (After ? 2 : 0) + (Vertical ? 1 : 0);
  return {fiScrollBars + i, fiScrollBarBorders + i, fiScrollBarPatterns + i, fiScrollBarHotPatterns + i, -1};
}

// 0 top, 1 bottom, 2 left, 3 right.
TPartEntries ButtonEntries(int i) {
  return {fiScrollButtons + i, fiScrollButtonBorders + i, fiScrollButtonPatterns + i,
          fiScrollButtonHotPatterns + i, fiScrollButtonGlyphs + i};
}

// Here the vertical entry comes first, the reverse of the tracks. The hot pattern directly follows
// the normal one.
TPartEntries ThumbEntries(bool Vertical) {
  const int i = Vertical ? 0 : 1;
  const int Patterns = Vertical ? fiSliderVPatterns : fiSliderHPatterns;
  return {fiSliders + i, fiSliderBorders + i, Patterns, Patterns + 1, fiSliderGlyphs + i};
}

// A negative index is passed on as -1 instead of being used to read in front of the table.
int Entry(const TsSkinManager &Manager, int Index) { return Index < 0 ? -1 : Manager.FixedIndexes[Index]; }

// R is where the part lands in Bmp, while Ofs is its corner in the background's terms. The two
// differ for the thumb, which is drawn at 0,0 of its own bitmap but keeps its place on the bar as
// Ofs.
void PaintPart(TsSkinManager &Manager, const TPartEntries &Part, const TsCacheInfo &CI, int State,
               const TRect &R, TPoint Ofs, TBitmap &Bmp) {
  const int Section = Entry(Manager, Part.Section);
  if (!Manager.IsValidSkinIndex(Section)) return;
  PaintScrollPart(Section, Entry(Manager, Part.Border), Entry(Manager, Part.Pattern),
                  Entry(Manager, Part.HotPattern), Manager.Sections[Section].Name, CI, true, State, R, Ofs,
                  &Bmp, &Manager);
}

// Draws the part's glyph centred in Area; nothing where it would start outside.
void PaintPartGlyph(TsSkinManager &Manager, const TPartEntries &Part, int State, const TRect &Area,
                    TBitmap &Bmp) {
  const int Glyph = Entry(Manager, Part.Glyph);
  if (!Manager.IsValidMaskIndex(Glyph)) return;
  const TPoint Size = Manager.MaskSize(Glyph);
  const TPoint At{Area.Left + (Area.Width() - Size.X) / 2, Area.Top + (Area.Height() - Size.Y) / 2};
  // A glyph 21 wide in an area 17 wide starts at (17 - 21) / 2 = -2 from the area's left, so it is
  // dropped when that left is 0.
  if (At.X < 0 || At.Y < 0) return;
  DrawStateGlyph(Bmp, At, State, 1, Manager.Masks[Glyph]);
}

} // namespace

TsScrollBar::TsScrollBar(TComponent *Owner) : TWinControl(Owner), SkinData(this, true) {
  SkinData.ControlKind = ScrollBarKind;
  TabStop = true;
  // The fields are written directly, so no resize handling runs during construction. The size
  // suits the default kind, horizontal.
  FWidth = 121;
  FHeight = GetSystemMetrics(SM_CYHSCROLL);
}

// The timer goes first because its callback holds a bare this and reads the other fields.
TsScrollBar::~TsScrollBar() { FRepeatTimer.reset(); }

void TsScrollBar::AfterConstruction() {
  TWinControl::AfterConstruction();
  SkinData.Loaded();
}

void TsScrollBar::Loaded() {
  TWinControl::Loaded();
  SkinData.Loaded();
}

// This is the skin's state at the moment of the call. It can differ from FSkinnedWindow, the kind
// of window that was really made, until the window is made again.
bool TsScrollBar::SkinActive() {
  TsSkinManager *Manager = SkinData.SkinManager();
  return Manager && Manager->LoadedSkin->Active;
}

// The arrow size is measured along the bar. The result is a snapshot: after a move, the thumb's
// rectangle must be worked out from a fresh call, as Release does.
TScrollBarMetrics TsScrollBar::Metrics() const {
  const bool Vertical = FKind == sbVertical;
  return {Vertical, FWidth, FHeight,   GetSystemMetrics(Vertical ? SM_CYVSCROLL : SM_CXHSCROLL),
          FMin,     FMax,   FPosition, FPageSize,
          Enabled()};
}

void TsScrollBar::CreateParams(TCreateParams &Params) {
  TWinControl::CreateParams(Params);
  // Recorded before the window exists, since the later choice between painting and calling the
  // system's scroll functions rests on it.
  FSkinnedWindow = SkinActive();
  if (FSkinnedWindow) return;
  Params.BaseClassName = L"SCROLLBAR";
  // The | binds tighter than the ?:, so SBS_RIGHTALIGN goes with the vertical style alone.
  Params.Style |= FKind == sbHorizontal ? SBS_HORZ : SBS_VERT | SBS_RIGHTALIGN;
}

void TsScrollBar::CreateWnd() {
  TWinControl::CreateWnd();
  if (FSkinnedWindow) return;
  // A new system bar knows nothing of the stored values. The range goes in before the position,
  // which the system would otherwise clamp to the old range, and just the last call redraws.
  SetScrollRange(FHandle, SB_CTL, FMin, FMax, FALSE);
  SCROLLINFO Info{sizeof Info, SIF_PAGE};
  Info.nPage = FPageSize;
  SetScrollInfo(FHandle, SB_CTL, &Info, FALSE);
  SetScrollPos(FHandle, SB_CTL, FPosition, TRUE);
}

// Only the removal of the skin makes the system bar again: a new skin is inactive while its set-skin
// command goes round, and a bar made native then would be made again at the refresh that follows.
void TsScrollBar::RecreateForSkin(WORD Command) {
  if (!HandleAllocated()) return;
  // A removed skin remakes a skinned window; the other commands remake a native one, and then only
  // once the skin is active.
  if (Command == SkinCommandRemoveSkin ? FSkinnedWindow : !FSkinnedWindow && SkinActive()) RecreateWnd();
}

// Press asks this before taking the focus, so a substitute bar, whose TabStop is off, leaves the
// focus where it is.
bool TsScrollBar::CanFocus() const { return TWinControl::CanFocus() && TabStop; }

void TsScrollBar::SetDisabledKind(TsDisabledKind Value) {
  if (Value == DisabledKind) return;
  DisabledKind = Value;
  SkinData.Invalidate();
}

void TsScrollBar::SetKind(TScrollBarKind Value) {
  if (Value == FKind) return;
  FKind = Value;
  // Height is passed as width and the reverse, so a bar of 121 by 17 becomes 17 by 121. While
  // loading, the size is left as it is being read.
  if (!IsLoading()) SetBounds(FLeft, FTop, FHeight, FWidth);
  // The system bar's direction is a window style given at creation.
  if (HandleAllocated()) RecreateWnd();
}

// A position below the new minimum is raised to it by StoreParams, which counts as a change and is
// notified.
void TsScrollBar::SetMin(int Value) {
  SetParams(FPosition, Value, FMax);
  Invalidate();
}

void TsScrollBar::SetMax(int Value) {
  SetParams(FPosition, FMin, Value);
  Invalidate();
}

// Bypasses StoreParams: the position is not clamped again and no change is notified.
void TsScrollBar::SetPageSize(int Value) {
  if (Value < 0) return;
  FPageSize = Value;
  if (HandleAllocated() && !FSkinnedWindow) {
    SCROLLINFO Info{sizeof Info, SIF_PAGE};
    Info.nPage = Value;
    SetScrollInfo(FHandle, SB_CTL, &Info, TRUE);
  }
  FRepaintNeeded = true;
  Invalidate();
}

void TsScrollBar::SetPosition(int Value) {
  if (IsDestroying() || (ControlState & csCreating) || Value == FPosition) return;
  // At an end, a value beyond it would be clamped back to the same position: at 100 of 100, a
  // request for 105 stops here.
  if ((FPosition == FMin && Value < FMin) || (FPosition == FMax && Value > FMax)) return;
  SetParams(Value, FMin, FMax);
  FlushPaint();
}

void TsScrollBar::SetParams(int APosition, int AMin, int AMax) {
  const bool Skinned = SkinActive();
  // Raised before anything is stored, so the old range and position stay in force.
  if (!Skinned && AMax < AMin) throw EInvalidOperation(L"Scrollbar property out of range");
  if (Skinned && AMax <= AMin) {
    // Reported, and kept all the same: a substitute bar must follow its control whatever it says.
    const std::wstring Owner =
        LinkedControl ? L"(Owner=" + LinkedControl->Name() + L")" : L"(" + Name() + L")";
    const std::wstring Text = L"Scrollbar property out of range\r\nMax = " + std::to_wstring(AMax) + Owner;
    if (SkinErrorBox) {
      SkinErrorBox(Text);
    } else {
      // Thrown and caught on the spot so that the application's handler has a current exception to
      // work with, while execution still goes on to StoreParams.
      try {
        throw EInvalidOperation(Text);
      } catch (const Exception &) {
        Application()->HandleException(this);
      }
    }
  }
  StoreParams(APosition, AMin, AMax);
}

// A control reporting 0 to -1 gets the range 0 to 0, and its position is then clamped to 0.
void TsScrollBar::FollowRange(int APosition, int AMin, int AMax) {
  StoreParams(APosition, AMin, std::max(AMin, AMax));
}

void TsScrollBar::StoreParams(int APosition, int AMin, int AMax) {
  const bool Skinned = SkinActive();
  // The maximum is applied last and so wins in a reversed range: position 5 in 10 to 0 becomes 10,
  // then 0. std::clamp would be undefined for such limits.
  const int NewPosition = std::min(std::max(APosition, AMin), AMax);
  if (AMin != FMin || AMax != FMax) {
    FMin = AMin;
    FMax = AMax;
    FRepaintNeeded = true;
    // The range call redraws the system bar only if the position stays; otherwise the SetScrollPos
    // below does it, and the bar is drawn once.
    if (HandleAllocated() && !FSkinnedWindow)
      SetScrollRange(FHandle, SB_CTL, AMin, AMax, NewPosition == FPosition);
  }
  // A change of range alone is not notified.
  if (NewPosition == FPosition) return;
  const int Previous = FPosition;
  // Stored before NotifyChange, so handlers that read the bar see the new position and receive the
  // old one as an argument.
  FPosition = NewPosition;
  FRepaintNeeded = true;
  if (HandleAllocated() && !FSkinnedWindow) SetScrollPos(FHandle, SB_CTL, FPosition, TRUE);
  NotifyChange(Previous);
  // Drawn after the handlers have run, so whatever they change on the bar is in the same picture.
  if (Skinned && !IsLoading() && !(ComponentState & csReading)) FlushPaint();
}

void TsScrollBar::NotifyChange(int PreviousPosition) {
  Perform(CM_CHANGED);
  // CM_CHANGED has gone out by now even during a held-back drag; just the events below wait for
  // the release.
  if (FDeferredChange) return;
  // A native bar has its OnScroll called by DoScroll, so calling it here as well would report one
  // action twice.
  if (FSkinnedWindow) {
    if (OnLinkedChange) OnLinkedChange(this, PreviousPosition);
    if (OnScroll) {
      // The handler works on a copy, so nothing it does to its argument reaches FPosition.
      int Copy = FPosition;
      OnScroll(this, static_cast<TScrollCode>(FScrollCode), Copy);
    }
  }
  if (OnChange) OnChange(this);
}

// A notification of the system bar: the new position by its scroll code.
void TsScrollBar::DoScroll(TMessage &Message) {
  const auto Code = static_cast<TScrollCode>(LOWORD(Message.WParam));
  int Value = ScrolledPosition(FHandle, Code, FPosition, FMin, FMax, SmallChange, LargeChange);
  FScrollCode = Code;
  // Called before the move is stored: during the handler Position() still gives the old value, and
  // SetPosition clamps Value afterwards.
  if (OnScroll) OnScroll(this, Code, Value);
  SetPosition(Value);
}

// Suspended so that a paint asked for by a change handler does not draw halfway. SetPosition can
// return early and leave the flag set, for instance at an end of the range.
void TsScrollBar::ChangePosition(int Delta) {
  PaintSuspended = true;
  SetPosition(FPosition + Delta);
}

void TsScrollBar::MovePositionTo(int Value) {
  if (Value == FPosition) return;
  PaintSuspended = true;
  SetPosition(Value);
}

// States are 0 idle, 1 hot and 2 pressed. Code that writes FStates directly has to see to
// FRepaintNeeded itself.
void TsScrollBar::SetState(TScrollPart Part, int State) {
  if (SetPartState(FStates, Part, State)) FRepaintNeeded = true;
}

int TsScrollBar::IdleTrackState() { return SkinData.ControlIsActive() ? 1 : 0; }

// The window procedure: skin commands, then what a skinned bar does itself, then the common handler and the
// class library.
void TsScrollBar::WndProc(TMessage &Message) {
  if (Message.Msg == SkinCommandMessage && !IsDestroying() && HandleSkinCommand(Message)) return;
  // Both tests are needed: between a skin going inactive and the window being remade, a skinned
  // window must not reach painting code that needs the skin.
  if (FSkinnedWindow && SkinActive() && HandleSkinnedMessage(Message)) return;
  switch (Message.Msg) {
  case WM_GETDLGCODE:
    // Without this, a dialog would take the arrow keys to move between its controls.
    Message.Result = DLGC_WANTARROWS;
    return;
  case CN_HSCROLL:
  case CN_VSCROLL:
    // A skinned bar swallows these notifications, as it moves itself.
    if (!FSkinnedWindow) DoScroll(Message);
    return;
  }
  if (SkinData.CommonWndProc(Message)) return;
  TWinControl::WndProc(Message);
}

bool TsScrollBar::HandleSkinCommand(TMessage &Message) {
  switch (SkinCommandOf(Message)) {
  case SkinCommandSetSkin:
  case SkinCommandRemoveSkin:
  case SkinCommandRefresh:
    // LParam names the manager the command comes from; one from another manager is left to the
    // common handler.
    if (Message.LParam != reinterpret_cast<LPARAM>(SkinData.SkinManager())) return false;
    SkinData.CommonWndProc(Message);
    SkinData.BGChanged = true;
    FRepaintNeeded = true;
    // Comes after the common handler, so that the window's kind is compared with the state the
    // command has left behind.
    RecreateForSkin(SkinCommandOf(Message));
    return true;
  case SkinCommandEndUpdate:
    // Cleared before Repaint, as PaintBar draws nothing while SkinData reports an update.
    SkinData.Updating = false;
    FRepaintNeeded = true;
    if (HandleAllocated()) Repaint();
    return true;
  case SkinCommandQuerySkinned:
    Message.LParam = 1;
    return true;
  }
  return false;
}

bool TsScrollBar::HandleSkinnedMessage(TMessage &Message) {
  // Meaningful for mouse messages only. The macros keep the sign, so a captured drag left of the
  // bar gives -5 and not 65531.
  const TPoint At{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  switch (Message.Msg) {
  case WM_PAINT:
    if (IsDestroying()) return false;
    try {
      // A DC in WParam comes from WM_PRINT below or from a caller painting into its own surface;
      // it is drawn to without a paint cycle.
      if (Message.WParam) {
        PaintBar(reinterpret_cast<HDC>(Message.WParam));
      } else {
        paint_dc DC(FHandle);
        PaintBar(DC.get());
      }
    } catch (...) {
      // A failed paint leaves the old picture; the next one tries again.
    }
    return true;
  case WM_PRINT:
    Perform(WM_PAINT, Message.WParam, Message.LParam);
    return true;
  case WM_ERASEBKGND:
    // Reported as erased, since PaintBar covers the whole window; a separate erase would show as
    // flicker.
    Message.Result = 1;
    return true;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    if (Enabled()) Press(At);
    // Returning false lets the class library handle the click too.
    return false;
  case WM_LBUTTONUP:
    if (Enabled()) Release(At);
    return false;
  // Under mouse capture Wine sends no WM_NCHITTEST: a drag follows the mouse moves too.
  case WM_MOUSEMOVE:
    Hover(At);
    return false;
  case WM_NCHITTEST: {
    // WM_NCHITTEST carries screen coordinates, unlike the mouse messages above.
    POINT Client{At.X, At.Y};
    ::ScreenToClient(FHandle, &Client);
    Hover({Client.x, Client.y});
    return false;
  }
  case WM_CAPTURECHANGED:
    // LParam is the window that gains the capture. When the bar takes it again for itself, the
    // press goes on.
    if (reinterpret_cast<HWND>(Message.LParam) != FHandle) EndPress();
    return false;
  case CM_MOUSEENTER:
    MouseEnter();
    return false;
  case CM_MOUSELEAVE:
    MouseLeave();
    return false;
  case WM_KEYDOWN:
    return KeyScroll(static_cast<WORD>(Message.WParam));
  }
  return false;
}

void TsScrollBar::Press(TPoint P) {
  if (!IsControlUsable(this)) return;
  FHints.Take();
  // A double click on a dragged thumb keeps the drag's grip.
  if (FStates[spThumb] != 2) FDragOffset = 0;
  if (CanFocus() && !Focused()) SetFocus();
  // With the capture the bar hears of the release even when the button comes up outside it.
  SetCapture(FHandle);
  const TScrollBarMetrics M = Metrics();
  switch (PartAt(M, P)) {
  case spFirstButton:
    // Already pressed, as on a double click: the running repeat is left alone.
    if (FStates[spFirstButton] == 2) break;
    FScrollCode = scLineUp;
    SetState(spFirstButton, 2);
    // At the end of the range the button still shows pressed, but nothing moves and no repeat
    // starts.
    if (FPosition == FMin) break;
    ChangePosition(-SmallChange);
    StartRepeat(RepeatDelay, &TsScrollBar::LineRepeatTick);
    break;
  case spSecondButton:
    if (FStates[spSecondButton] == 2) break;
    FScrollCode = scLineDown;
    SetState(spSecondButton, 2);
    if (FPosition == FMax) break;
    ChangePosition(SmallChange);
    StartRepeat(RepeatDelay, &TsScrollBar::LineRepeatTick);
    break;
  case spThumb:
    FScrollCode = scTrack;
    BeginDeferredChange();
    if (FStates[spThumb] == 2) break;
    // The grip is kept in position units: a click at value 48 on a thumb at 40 gives 8, and a
    // later point at 58 then moves to 50. Without it the thumb would jump at the first move.
    FDragOffset = CoordToPos(M, P) - FPosition;
    SetState(spThumb, 2);
    StartRepeat(DragInterval, &TsScrollBar::DragTick);
    break;
  case spTrackBefore:
  case spTrackAfter: {
    const bool Before = PartAt(M, P) == spTrackBefore;
    const TScrollPart Part = Before ? spTrackBefore : spTrackAfter;
    FScrollCode = Before ? scPageUp : scPageDown;
    if (FStates[Part] == 2) break;
    SetState(Part, 2);
    // The other half goes back to idle, so that at most one half is pressed when the page repeat
    // reads the states.
    FStates[Before ? spTrackAfter : spTrackBefore] = IdleTrackState();
    ChangePosition(Before ? -LargeChange : LargeChange);
    StartRepeat(RepeatDelay, &TsScrollBar::PageRepeatTick);
    break;
  }
  }
  // Also clears PaintSuspended where ChangePosition found nothing to change.
  FlushPaint();
}

void TsScrollBar::Release(TPoint P) {
  StopRepeat();
  const TScrollBarMetrics M = Metrics();
  // Read before the states are reset below, which would lose it.
  const bool Dragging = FStates[spThumb] == 2;
  if (Dragging || Contains(ThumbRect(M), P)) {
    FScrollCode = scPosition;
    FStates[spTrackBefore] = FStates[spTrackAfter] = IdleTrackState();
    FRepaintNeeded = true;
    if (Dragging) {
      // The last move is made before EndDeferredChange, so a held-back notification covers the
      // drag up to the release point.
      MovePositionTo(CoordToPos(M, P) - FDragOffset);
      // The thumb has moved, so M is out of date and the metrics are taken anew.
      FStates[spThumb] = Contains(ThumbRect(Metrics()), P) ? 1 : 0;
      EndDeferredChange();
    }
  } else {
    // A pressed part shows hot when the button comes up over it, and idle elsewhere.
    for (TScrollPart Part : {spFirstButton, spSecondButton, spTrackBefore, spTrackAfter}) {
      if (FStates[Part] != 2) continue;
      const bool Button = Part == spFirstButton || Part == spSecondButton;
      const bool Over = Contains(Part == spFirstButton ? FirstButtonRect(M) : SecondButtonRect(M), P);
      FStates[Part] = Button ? (Over ? 1 : 0) : IdleTrackState();
      FRepaintNeeded = true;
    }
  }
  FlushPaint();
  // ReleaseCapture sends WM_CAPTURECHANGED, so EndPress runs from here too. It sets a part still
  // pressed to idle, such as a button whose press ended over the thumb.
  if (GetCapture() == FHandle) ReleaseCapture();
  FHints.Release();
}

// The press ends without a release over the bar: the capture went elsewhere.
void TsScrollBar::EndPress() {
  StopRepeat();
  EndDeferredChange();
  for (int &State : FStates) {
    if (State != 2) continue;
    State = 0;
    FRepaintNeeded = true;
  }
  FlushPaint();
  FHints.Release();
}

void TsScrollBar::Hover(TPoint P) {
  if (!Enabled() || !IsControlUsable(this)) return;
  const TScrollBarMetrics M = Metrics();
  // Tested first, so a dragged thumb follows the mouse wherever it is, over a button or outside
  // the bar.
  if (FStates[spThumb] == 2) {
    MovePositionTo(CoordToPos(M, P) - FDragOffset);
  } else if (Contains(ThumbRect(M), P)) {
    SetState(spThumb, 1);
  } else if (Contains(FirstButtonRect(M), P)) {
    if (FStates[spFirstButton] != 2) SetState(spFirstButton, 1);
  } else if (Contains(SecondButtonRect(M), P)) {
    if (FStates[spSecondButton] != 2) SetState(spSecondButton, 1);
  } else {
    // Reached over the track or outside the bar. A held button loses its pressed state here, and
    // coming back makes it hot, not pressed.
    SetState(spThumb, 0);
    SetState(spFirstButton, 0);
    SetState(spSecondButton, 0);
  }
  FlushPaint();
}

// A track held down stays pressed when the mouse comes back over the bar.
void TsScrollBar::MouseEnter() {
  for (TScrollPart Track : {spTrackBefore, spTrackAfter})
    if (FStates[Track] != 2) FStates[Track] = 1;
  FRepaintNeeded = true;
  FlushPaint();
}

// While a press holds the capture the moves tell where the mouse is: a leave then changes nothing.
void TsScrollBar::MouseLeave() {
  if (GetCapture() == FHandle) return;
  FStates[spFirstButton] = FStates[spSecondButton] = 0;
  // While the thumb counts as pressed, it and the tracks keep their look.
  if (FStates[spThumb] != 2) FStates[spThumb] = FStates[spTrackBefore] = FStates[spTrackAfter] = 0;
  FRepaintNeeded = true;
  FlushPaint();
}

bool TsScrollBar::KeyScroll(WORD Key) {
  switch (Key) {
  case VK_PRIOR:
    ChangePosition(-LargeChange);
    break;
  case VK_NEXT:
    ChangePosition(LargeChange);
    break;
  case VK_END:
    SetPosition(FMax);
    break;
  case VK_HOME:
    SetPosition(FMin);
    break;
  case VK_LEFT:
  case VK_UP:
    ChangePosition(-SmallChange);
    break;
  case VK_RIGHT:
  case VK_DOWN:
    ChangePosition(SmallChange);
    break;
  default:
    return false;
  }
  // Needed even when the position did not change, to clear the PaintSuspended set by
  // ChangePosition.
  FlushPaint();
  return true;
}

// The timer is made at the first press and then reused. FRepeatTick says what it does, and null
// means that nothing is repeating.
void TsScrollBar::StartRepeat(unsigned Interval, void (TsScrollBar::*Tick)()) {
  if (!FRepeatTimer) {
    FRepeatTimer = std::make_unique<TTimer>(nullptr);
    FRepeatTimer->OnTimer = [this](TObject *) {
      if (!FRepeatTick) return;
      (this->*FRepeatTick)();
      // Tested again because the tick may have called StopRepeat. Each interval is worked out from
      // the one before, so the first delay can differ from the later ones.
      if (FRepeatTick) FRepeatTimer->SetInterval(IntervalAfterTick(FRepeatTimer->Interval()));
    };
  }
  FRepeatTick = Tick;
  FRepeatTimer->SetInterval(Interval);
  FRepeatTimer->SetEnabled(true);
  if (Tick == &TsScrollBar::DragTick && GetCapture() != FHandle) SetCapture(FHandle);
}

void TsScrollBar::StopRepeat() {
  FRepeatTick = nullptr;
  if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
}

// Asks for the cursor's present place, since a timer tick carries none.
TPoint TsScrollBar::CursorPoint() const {
  POINT P{};
  GetCursorPos(&P);
  ::ScreenToClient(FHandle, &P);
  return {P.x, P.y};
}

void TsScrollBar::LineRepeatTick() {
  const int Step = LineRepeatStep(FStates, SmallChange);
  if (Step == 0) return StopRepeat();
  ChangePosition(Step);
}

void TsScrollBar::PageRepeatTick() {
  const TScrollBarMetrics M = Metrics();
  // The value under the cursor is passed along with FPosition, so that paging can end depending on
  // where the thumb stands to the cursor.
  const int Step = PageRepeatStep(FStates, CoordToPos(M, CursorPoint()), FPosition, LargeChange);
  if (Step == 0) return StopRepeat();
  ChangePosition(Step);
}

// Follows the cursor while it is outside the bar, where the bar may hear of no move.
void TsScrollBar::DragTick() {
  const TPoint Cursor = CursorPoint();
  const bool Inside = Cursor.X >= 0 && Cursor.Y >= 0 && Cursor.X < FWidth && Cursor.Y < FHeight;
  // Inside the bar the mouse moves already drive the drag through Hover.
  if (Inside || FStates[spThumb] != 2 || !IsControlUsable(this)) return;
  MovePositionTo(CoordToPos(Metrics(), Cursor) - FDragOffset);
  if (GetCapture() != FHandle) SetCapture(FHandle);
}

// Held back once per drag from its start position, so that the release reports the whole move.
void TsScrollBar::BeginDeferredChange() {
  // A second press during a drag keeps the first start position.
  if (Smooth || FDeferredChange) return;
  FDeferredChange = true;
  FDeferredStart = FPosition;
}

void TsScrollBar::EndDeferredChange() {
  if (!FDeferredChange) return;
  // Cleared first, or NotifyChange would return early. A drag from 10 to 40 reports one change
  // from 10; one that comes back to 10 reports none.
  FDeferredChange = false;
  if (FPosition != FDeferredStart) NotifyChange(FDeferredStart);
}

void TsScrollBar::FlushPaint() {
  PaintSuspended = false;
  if (!FRepaintNeeded || !HandleAllocated() || !FSkinnedWindow) return;
  // Draws outside the paint cycle, so a drag or repeat shows at once even while paint messages
  // wait.
  window_dc DC(FHandle, GetWindowDC);
  PaintBar(DC.get());
}

int TsScrollBar::PaintedState(TScrollPart Part) {
  return PaintedPartState(FStates, Part, SkinData.ControlIsActive(), Enabled());
}

void TsScrollBar::PaintBar(HDC DC) {
  // These returns leave FRepaintNeeded as it is, so a pending change is still drawn by a later
  // FlushPaint.
  if (PaintSuspended || !IsControlUsable(this) || SkinBroadcasting || IsDestroying() || IsLoading() ||
      SkinData.IsUpdating() || FWidth <= 0 || FHeight <= 0)
    return;
  FRepaintNeeded = false;
  SkinData.PrepareCacheBitmap();
  TBitmap &Cache = *SkinData.CacheBitmap;
  if (Enabled()) {
    PaintSurface(Cache);
    BitBlt(DC, 0, 0, FWidth, FHeight, Cache.Canvas().Handle(), 0, 0, SRCCOPY);
    return;
  }
  // A disabled bar is finished on a separate bitmap, which keeps the disabled look out of the
  // cache.
  TBitmap Surface(FWidth, FHeight, pf24bit);
  PaintSurface(Surface);
  BitBlt(DC, 0, 0, FWidth, FHeight, Surface.Canvas().Handle(), 0, 0, SRCCOPY);
}

// The background the tracks show through: the linked control's face for a substitute bar, else the parent's.
TsCacheInfo TsScrollBar::BackgroundInfo() {
  if (!LinkedControl) return SkinData.GetParentCacheInfo();
  // The command's answer arrives in this shared record. Cleared first, Ready stays false if the
  // control does not answer; it is copied below because a later query would overwrite it.
  SharedCacheInfo.Ready = false;
  SendSkinCommand(LinkedControl, SkinCommandGetCacheInfo);
  TsCacheInfo CI = SharedCacheInfo;
  if (!dynamic_cast<TCustomForm *>(LinkedControl)) {
    // The bar's own offset counts from the parent, the control's picture from the control. For a
    // control at 50 and a bar at 150, -50 + 150 gives 100 inside that picture.
    CI.X -= LinkedControl->Left();
    CI.Y -= LinkedControl->Top();
  }
  return CI;
}

void TsScrollBar::PaintSurface(TBitmap &Surface) {
  TsSkinManager &Manager = *SkinData.SkinManager();
  TBitmap &Cache = *SkinData.CacheBitmap;
  const TScrollBarMetrics M = Metrics();
  const bool Vertical = M.Vertical;
  const TsCacheInfo CI = BackgroundInfo();
  for (const bool After : {false, true}) {
    const TRect R = After ? TrackAfterRect(M) : TrackBeforeRect(M);
    if (R.Width() <= 0 || R.Height() <= 0) continue;
    // The tracks go into the cache even when Surface is another bitmap, because the buttons and
    // the thumb use the cache as their background.
    PaintPart(Manager, TrackEntries(Vertical, After), CI, PaintedState(After ? spTrackAfter : spTrackBefore),
              R, {FLeft + R.Left, FTop + R.Top}, Cache);
  }
  if (&Surface != &Cache)
    BitBlt(Surface.Canvas().Handle(), 0, 0, FWidth, FHeight, Cache.Canvas().Handle(), 0, 0, SRCCOPY);
  const int First = Vertical ? 0 : 2;
  // The frame may use the enlarged rectangle, but the glyph stays centred in the plain arrow
  // rectangle.
  PaintButton(Surface, First, SkinButtonRect(First, FirstButtonRect(M)), FirstButtonRect(M), spFirstButton);
  PaintButton(Surface, First + 1, SkinButtonRect(First + 1, SecondButtonRect(M)), SecondButtonRect(M),
              spSecondButton);
  // A bar disabled for itself shows no thumb; a substitute bar whose control is disabled keeps it.
  if (Enabled() || (LinkedControl && !LinkedControl->Enabled())) PaintThumb(Surface);
  if (!Enabled()) PaintDisabled(Surface);
}

// A button whose section says so takes the width of its frame image where that is wider than the system's
// arrow.
TRect TsScrollBar::SkinButtonRect(int Button, TRect Rect) const {
  TsSkinManager &Manager = *SkinData.SkinManager();
  const int Section = Entry(Manager, ButtonEntries(Button).Section);
  const int Border = Entry(Manager, ButtonEntries(Button).Border);
  if (!Manager.IsValidSkinIndex(Section) || !Manager.Sections[Section].ReservedBoolean ||
      !Manager.IsValidMaskIndex(Border))
    return Rect;
  const bool Vertical = FKind == sbVertical;
  const int Size = Vertical ? Manager.MaskSize(Border).Y : Manager.MaskSize(Border).X;
  // The image can enlarge a button but not shrink it. The second button grows back from the far
  // end: 183 to 200 with an image of 21 becomes 179 to 200.
  const int Extent = std::max(Vertical ? Rect.Height() : Rect.Width(), Size);
  const bool Second = Button % 2 == 1;
  if (Vertical)
    (Second ? Rect.Top = Rect.Bottom - Extent : Rect.Bottom = Rect.Top + Extent);
  else
    (Second ? Rect.Left = Rect.Right - Extent : Rect.Right = Rect.Left + Extent);
  return Rect;
}

void TsScrollBar::PaintButton(TBitmap &Surface, int Button, TRect SkinRect, TRect GlyphArea,
                              TScrollPart Part) {
  TsSkinManager &Manager = *SkinData.SkinManager();
  const TsCacheInfo Own{SkinData.CacheBitmap.get(), 0, 0, true};
  const int State = PaintedState(Part);
  PaintPart(Manager, ButtonEntries(Button), Own, State, SkinRect, Corner(SkinRect), Surface);
  PaintPartGlyph(Manager, ButtonEntries(Button), State, GlyphArea, Surface);
}

void TsScrollBar::PaintThumb(TBitmap &Surface) {
  const TScrollBarMetrics M = Metrics();
  const TRect Thumb = ThumbRect(M);
  const int Room = M.Vertical ? SecondButtonRect(M).Top - FirstButtonRect(M).Bottom
                              : SecondButtonRect(M).Left - FirstButtonRect(M).Right;
  // With too little room between the buttons the thumb is left out instead of overlapping them.
  if (Room < ThumbSize(M) || Thumb.Width() <= 0 || Thumb.Height() <= 0) return;
  TsSkinManager &Manager = *SkinData.SkinManager();
  TBitmap Piece(Thumb.Width(), Thumb.Height(), pf24bit);
  // The piece starts with what lies under the thumb, so places the skin leaves open show the
  // track.
  BitBlt(Piece.Canvas().Handle(), 0, 0, Thumb.Width(), Thumb.Height(), Surface.Canvas().Handle(), Thumb.Left,
         Thumb.Top, SRCCOPY);
  const TsCacheInfo Own{SkinData.CacheBitmap.get(), 0, 0, true};
  const int State = PaintedState(spThumb);
  const TRect Whole{0, 0, Thumb.Width(), Thumb.Height()};
  PaintPart(Manager, ThumbEntries(M.Vertical), Own, State, Whole, Corner(Thumb), Piece);
  // A pressed thumb's glyph moves one pixel right and down: the area of a 30 by 17 thumb becomes
  // 1,1 to 31,18.
  const int Shift = FStates[spThumb] == 2 ? 1 : 0;
  PaintPartGlyph(Manager, ThumbEntries(M.Vertical), State,
                 {Shift, Shift, Whole.Right + Shift, Whole.Bottom + Shift}, Piece);
  BitBlt(Surface.Canvas().Handle(), Thumb.Left, Thumb.Top, Thumb.Width(), Thumb.Height(),
         Piece.Canvas().Handle(), 0, 0, SRCCOPY);
}

void TsScrollBar::PaintDisabled(TBitmap &Surface) {
  if (!LinkedControl) {
    ApplyDisabledLook(Surface, DisabledKind, Parent(), SkinData.GetParentCacheInfo(), {FLeft, FTop});
    return;
  }
  const TsCacheInfo CI = BackgroundInfo();
  if (CI.Ready) {
    ApplyDisabledLook(Surface, DisabledKind, Parent(), CI, {FLeft, FTop});
    return;
  }
  // The control gave no ready background to blend with, so the colour of the skin's first track
  // section is laid over the bar.
  TsSkinManager &Manager = *SkinData.SkinManager();
  const int Track = Manager.FixedIndexes[fiScrollBars];
  if (!Manager.IsValidSkinIndex(Track)) return;
  FillRoundRectBlend(PixelsOf(Surface), {0, 0, FWidth, FHeight}, 60, Manager.Sections[Track].Color, 0, 0);
}

TsScrollBar *NewSubstituteBar(TWinControl *Owner, TsSkinManager *Manager, TScrollBarKind Kind,
                              TLinkedChangeEvent OnLinkedChange) {
  auto *Bar = NewComponent<TsScrollBar>(Owner);
  Bar->SkinData.SetSkinManager(Manager);
  Bar->SetVisible(false);
  Bar->PaintSuspended = true;
  Bar->LinkedControl = Owner;
  Bar->OnLinkedChange = std::move(OnLinkedChange);
  Bar->TabStop = false;
  // The bar starts as horizontal, so this does nothing for sbHorizontal and swaps the default size
  // for sbVertical.
  Bar->SetKind(Kind);
  return Bar;
}

TSubstituteValues FollowNativeValues(TsScrollBar &Bar, const SCROLLINFO &Info, bool Enabled) {
  Bar.PaintSuspended = true;
  Bar.SetEnabled(Enabled);
  const TSubstituteValues V =
      SubstituteValues({Info.nMin, Info.nMax, static_cast<int>(Info.nPage), Info.nPos}, Enabled);
  // A changed position is notified like a user's move: once the bar has its skinned window,
  // OnLinkedChange runs from inside this call.
  Bar.FollowRange(V.Position, V.Min, V.Max);
  Bar.SetPageSize(V.PageSize);
  Bar.LargeChange = V.LargeChange;
  // Comes last, so it can switch off a bar that the control itself would allow to scroll.
  if (!V.Enabled) Bar.SetEnabled(false);
  return V;
}

void ShowSubstituteScrollBar(TsScrollBar *Bar, TControl *Control) {
  Bar->PaintSuspended = false;
  // The bar becomes a sibling of the control, not its child, so its bounds are in the parent's
  // coordinates.
  if (!Bar->Parent()) Bar->SetParent(Control->Parent());
  Bar->SetVisible(true);
  RefreshFrame(Bar);
}

void PlaceSubstituteBars(TControl &Control, TsScrollBar *Vertical, TsScrollBar *Horizontal,
                         int VerticalWidth) {
  // Both presence flags go into both calculations, so that each bar's place can allow for the
  // other.
  const TSubstitutePlacement Place{ToTRect(Control.BoundsRect()),
                                   Vertical != nullptr,
                                   Horizontal != nullptr,
                                   VerticalWidth,
                                   GetSystemMetrics(SM_CYHSCROLL),
                                   GetSystemMetrics(SM_CXVSCROLL),
                                   false};
  const auto Put = [&Control](TsScrollBar *Bar, const TRect &R) {
    if (!Bar) return;
    // Placed before it is shown, so that it does not appear at its old bounds first.
    Bar->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    ShowSubstituteScrollBar(Bar, &Control);
  };
  Put(Vertical, VerticalBarPlace(Place));
  Put(Horizontal, HorizontalBarPlace(Place));
}
