#include "skin/controls/sMemo.h"

#include "skin/controls/sEdit.h"
#include "skin/controls/sScrollBar.h"
#include "skin/sFrames.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"

#include <climits>

namespace {

constexpr int MemoKind = 7;

bool ShowsBar(TScrollStyle Style, TScrollBarKind Kind) {
  return Style == ssBoth || Style == (Kind == sbVertical ? ssVertical : ssHorizontal);
}

// While a form is freed it invalidates its children: a memo that then made its window again to read
// the native bars would leave that window's memory behind.
bool AParentIsGoing(const TControl &Control) {
  for (const TWinControl *Parent = Control.Parent(); Parent; Parent = Parent->Parent())
    if (Parent->IsDestroying()) return true;
  return false;
}

} // namespace

TsMemo::TsMemo(TComponent *Owner) : TsLabelledControl(Owner, MemoKind) { ControlStyle &= ~csOpaque; }

void TsMemo::TakeSkinChange(TMessage &Message) {
  switch (SkinCommandOf(Message)) {
  case SkinCommandSetSkin:
    // The skinned frame is two pixels wide: the flat one-pixel border would leave the text against it.
    SetBorderStyle(bsSingle);
    SetCtl3D(true);
    SkinData->CommonWndProc(Message);
    RedrawFrame();
    break;
  case SkinCommandRemoveSkin:
    SkinData->CommonWndProc(Message);
    FreeScrollBars();
    if (HandleAllocated()) RecreateWnd();
    break;
  case SkinCommandRefresh:
    SkinData->CommonWndProc(Message);
    RedrawFrame();
    break;
  }
}

bool TsMemo::SkinnedWndProc(TMessage &Message) {
  if (FrameSkinCommand(Message)) return true;
  switch (Message.Msg) {
  case WM_PAINT:
    TakeSectionColor();
    PaintBorder();
    TMemo::WndProc(Message);
    UpdateScrollBars();
    return true;
  case WM_NCPAINT:
    PaintBorder();
    return true;
  case WM_PRINT:
    PrintInsideThenFrame(Message);
    return true;
  }
  return false;
}

// The bars follow every change that may scroll the text: scroll messages, the wheel, typing and keys,
// editing, size and place.
void TsMemo::AfterInheritedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_LBUTTONDOWN:
    FMouseDown = true;
    break;
  case WM_LBUTTONUP:
    FMouseDown = false;
    break;
  case WM_MOUSEMOVE:
  case WM_WINDOWPOSCHANGED:
    if (FMouseDown) UpdateScrollBars();
    break;
  case WM_SIZE:
    if (!Visible()) break;
    Perform(WM_NCPAINT);
    UpdateScrollBars();
    break;
  case WM_HSCROLL:
  case WM_VSCROLL:
    UpdateScrollBars();
    if (Message.Msg == WM_VSCROLL && OnVScroll) OnVScroll(this);
    break;
  case EM_SCROLLCARET:
    if (OnScrollCaret) OnScrollCaret(this);
    break;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    RedrawFrame();
    break;
  case WM_SETFONT:
  case CM_VISIBLECHANGED:
  case CM_ENABLEDCHANGED:
    SkinData->Invalidate();
    UpdateScrollBars();
    break;
  case WM_SETTEXT:
  case WM_MOUSEWHEEL:
  case WM_CUT:
  case WM_PASTE:
  case WM_CLEAR:
  case WM_UNDO:
  case CM_INVALIDATE:
  case CM_CHANGED:
  case CM_CONTROLLISTCHANGE:
    UpdateScrollBars();
    break;
  case WM_MOVE:
  case WM_KEYDOWN:
  case WM_CHAR:
  case CN_KEYDOWN:
  case CN_KEYUP:
    if (Visible() && !IsLoading()) UpdateScrollBars();
    break;
  }
}

// A memo that is not set to its own colour takes the section's, hot while focused.
void TsMemo::TakeSectionColor() {
  TsSkinManager *Manager = SkinData->SkinManager();
  if (SkinData->CustomColor() || !Manager || !Manager->IsValidSkinIndex(SkinData->SkinIndex)) return;
  const TsGeneralData &Section = Manager->Sections[SkinData->SkinIndex];
  const TColor Wanted = SkinData->ControlIsActive() ? Section.HotColor : Section.Color;
  if (Wanted != Color()) SetColor(Wanted);
}

void TsMemo::PaintFace(const TsCacheInfo &CI) {
  TBitmap &Face = *SkinData->CacheBitmap;
  const int State = SkinData->ControlIsActive() ? 1 : 0;
  PaintControlItem(*SkinData, CI, true, State, {0, 0, FWidth, FHeight}, {FLeft, FTop}, &Face);
  if (!Enabled()) ApplyDisabledLook(Face, DisabledKind(), Parent(), CI, {FLeft, FTop});
}

// Only the frame comes from the face; the system draws the inside, and the strips beside the substitute
// bars take the memo's colour.
void TsMemo::PaintBorder() {
  const std::unique_ptr<window_dc> DC = PaintSkinFrame(*this, *SkinData, [this] { RebuildFace(); });
  if (!DC) return;
  const int VerticalWidth = FVerticalBar ? FVerticalBar->Width() : 0;
  const int HorizontalHeight = FHorizontalBar ? FHorizontalBar->Height() : 0;
  for (const TRect &R :
       StripsBesideBars(FWidth, FHeight, FVerticalBar, VerticalWidth, FHorizontalBar, HorizontalHeight))
    FillSolidRect(DC->get(), R, Color());
}

void TsMemo::RedrawFrame() {
  if (HandleAllocated()) RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TsMemo::FreeScrollBars() {
  delete FVerticalBar;
  delete FHorizontalBar;
  FVerticalBar = FHorizontalBar = nullptr;
}

void TsMemo::UpdateScrollBars() {
  if (FScrollBarSyncGuard || (ControlState & csCreating) || IsDestroying() || !Parent() ||
      AParentIsGoing(*this))
    return;
  const scoped_flag Guard(FScrollBarSyncGuard);
  HandleNeeded();
  if (!SkinData->IsSkinned() || !Visible() || FWidth < 16 || FHeight < 16) return FreeScrollBars();
  SCROLLINFO Vertical{sizeof Vertical, SIF_ALL}, Horizontal{sizeof Horizontal, SIF_ALL};
  const bool WantsVertical =
      ShowsBar(ScrollBars(), sbVertical) && GetScrollInfo(WindowHandle(), SB_VERT, &Vertical);
  const bool WantsHorizontal =
      ShowsBar(ScrollBars(), sbHorizontal) && GetScrollInfo(WindowHandle(), SB_HORZ, &Horizontal);
  FollowNativeBar(FVerticalBar, sbVertical, WantsVertical ? &Vertical : nullptr);
  FollowNativeBar(FHorizontalBar, sbHorizontal, WantsHorizontal ? &Horizontal : nullptr);
  PlaceSubstituteBars(*this, FVerticalBar, FHorizontalBar, FVerticalBar ? FVerticalBar->Width() : 0);
}

void TsMemo::FollowNativeBar(TsScrollBar *&Bar, TScrollBarKind Kind, const SCROLLINFO *Info) {
  if (!Info) {
    delete Bar;
    Bar = nullptr;
    return;
  }
  if (!Bar)
    Bar = NewSubstituteBar(this, SkinData->SkinManager(), Kind, [this](TObject *Sender, int) {
      ScrollFromBar(*static_cast<TsScrollBar *>(Sender));
    });
  // Lines that wrap never scroll sideways.
  FollowNativeValues(*Bar, *Info,
                     Enabled() && (Kind == sbVertical || !WordWrap() || Alignment() == taLeftJustify));
}

// A thumb position travels in 16 bits of the scroll message: a line beyond them is reached by
// scrolling the lines between, and the message still tells the memo and its handlers of the move.
void TsMemo::ScrollFromBar(const TsScrollBar &Bar) {
  const bool Vertical = Bar.Kind() == sbVertical;
  const UINT Msg = Vertical ? WM_VSCROLL : WM_HSCROLL;
  if (!Vertical || Bar.Position() <= SHRT_MAX) {
    SendMessageW(WindowHandle(), Msg, MAKEWPARAM(SB_THUMBPOSITION, Bar.Position()), 0);
    return;
  }
  const auto FirstLine = static_cast<int>(SendMessageW(WindowHandle(), EM_GETFIRSTVISIBLELINE, 0, 0));
  SendMessageW(WindowHandle(), EM_LINESCROLL, 0, Bar.Position() - FirstLine);
  SendMessageW(WindowHandle(), Msg, SB_ENDSCROLL, 0);
}
