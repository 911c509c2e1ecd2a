/*
 * The system tree's messages pass through here twice: SkinnedWndProc answers those it must
 * replace, and AfterInheritedWndProc follows up on those the tree has handled. Most follow-ups end
 * in UpdateScrollBars, which reads the native bars and then creates, hides, frees or moves the
 * substitutes. A substitute moved by the user sends a scroll message to the tree, and FSyncingBars
 * keeps the two from answering each other in a circle. TakeSkinChange switches border, colours and
 * bars together when a skin comes or goes.
 */
#include "skin/controls/sTreeView.h"

#include "skin/controls/sScrollBar.h"
#include "skin/sFrames.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"

#include <algorithm>

namespace {

constexpr int TreeViewKind = 96;
// The skinned frame, taken from the client area on every side (inside the system's edge, if any).
constexpr int FrameMargin = 3;

// Filters CN_KEYUP alone; CN_KEYDOWN brings the bars in line whatever the key.
bool IsNavigationKey(WPARAM Key) {
  switch (Key) {
  case VK_PRIOR:
  case VK_NEXT:
  case VK_END:
  case VK_HOME:
  case VK_UP:
  case VK_DOWN:
  case VK_SCROLL:
    return true;
  default:
    return false;
  }
}

// The notifications after which the tree may have scrolled or changed its extent.
bool ChangesExtent(const TMessage &Message) {
  // The cast holds only for CN_NOTIFY, whose LParam points to an NMHDR, so the caller must have
  // checked the message first.
  const UINT Code = reinterpret_cast<const NMHDR *>(Message.LParam)->code;
  return Code == TVN_ENDLABELEDITW || Code == TVN_DELETEITEMW || Code == TVN_ITEMEXPANDEDW;
}

} // namespace

TsTreeView::TsTreeView(TComponent *Owner) : TsLabelledControl(Owner, TreeViewKind) {}

void TsTreeView::AfterConstruction() {
  TsLabelledControl::AfterConstruction();
  FLayoutBorderStyle = BorderStyle();
  UpdateScrollBars();
}

void TsTreeView::Loaded() {
  TsLabelledControl::Loaded();
  FLayoutBorderStyle = BorderStyle();
  // Without a skin, TakeColors would put the window's colours over those the layout gave.
  if (SkinData->IsSkinned()) TakeColors();
  UpdateScrollBars();
}

// The section's colours, unless the tree keeps its own; without a skin, the window's.
void TsTreeView::TakeColors() {
  TsSkinManager *Manager = SkinData->SkinManager();
  // The index is checked before Sections is read with it; a failed check falls back to the
  // window's colours.
  const bool Skinned = SkinData->IsSkinned() && Manager && Manager->IsValidSkinIndex(SkinData->SkinIndex);
  const TColor Back = Skinned ? Manager->Sections[SkinData->SkinIndex].Color : clWindow;
  const TColor Text = Skinned ? Manager->Sections[SkinData->SkinIndex].FontColor[0] : clWindowText;
  if (!SkinData->CustomColor() && Color() != Back) SetColor(Back);
  if (!SkinData->CustomFont() && Font.Color() != Text) Font.SetColor(Text);
}

void TsTreeView::TakeSkinChange(TMessage &Message) {
  switch (SkinCommandOf(Message)) {
  case SkinCommandSetSkin:
    // In each case the skin data takes the message first, because TakeColors reads the skin state
    // and section index from it.
    SkinData->CommonWndProc(Message);
    SetBorderStyle(bsNone);
    TakeColors();
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, which is where the skinned margin
    // is taken from the client area.
    if (HandleAllocated())
      SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateScrollBars();
    break;
  case SkinCommandRemoveSkin:
    SkinData->CommonWndProc(Message);
    FreeScrollBars();
    TakeColors();
    // If the layout itself asked for bsNone, the style stays the same, so the window is recreated
    // to give the margin back.
    if (BorderStyle() != FLayoutBorderStyle)
      SetBorderStyle(FLayoutBorderStyle);
    else if (HandleAllocated())
      RecreateWnd();
    break;
  case SkinCommandRefresh:
    SkinData->CommonWndProc(Message);
    TakeColors();
    for (TsScrollBar *Bar : {FVerticalBar, FHorizontalBar})
      if (Bar && Bar->Visible()) Bar->Perform(Message.Msg, Message.WParam, Message.LParam);
    // RDW_FRAME includes the non-client area, where the skinned frame lies.
    if (HandleAllocated()) RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    break;
  }
}

bool TsTreeView::SkinnedWndProc(TMessage &Message) {
  if (FrameSkinCommand(Message)) return true;
  switch (Message.Msg) {
  case WM_PRINT:
    PrintInsideThenFrame(Message);
    return true;
  // Reported as erased without erasing, so no plain background flashes up before WM_PAINT.
  case WM_ERASEBKGND:
    Message.Result = 1;
    return true;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
  case CM_ENTER:
  case CM_EXIT:
    TCustomTreeView::WndProc(Message);
    return true;
  // The system takes its edge and native bars off first, then the inset follows: without a border,
  // 200 by 100 becomes 194 by 94. LParam may point to a RECT or to NCCALCSIZE_PARAMS, but the
  // latter begins with the same rectangle, so one cast serves both.
  case WM_NCCALCSIZE: {
    TCustomTreeView::WndProc(Message);
    auto *Client = reinterpret_cast<RECT *>(Message.LParam);
    const int Inset = BorderStyle() == bsNone ? FrameMargin : 1;
    InflateRect(Client, -Inset, -Inset);
    return true;
  }
  case WM_NCPAINT:
    if (!IsLoading()) PaintFrame();
    return true;
  // Following the bars after each paint also catches scrolling that none of the other messages
  // announced.
  case WM_PAINT:
    TCustomTreeView::WndProc(Message);
    UpdateScrollBars();
    return true;
  }
  return false;
}

void TsTreeView::AfterInheritedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case CM_VISIBLECHANGED:
  case CM_ENABLEDCHANGED:
    SkinData->BGChanged = true;
    Repaint();
    UpdateScrollBars();
    break;
  case WM_SIZE:
    SkinData->BGChanged = true;
    Perform(WM_NCPAINT);
    UpdateScrollBars();
    break;
  case WM_WINDOWPOSCHANGED:
  case TVM_INSERTITEMW:
  case TVM_DELETEITEM:
  case TVM_EXPAND:
  case TVM_SELECTITEM:
  case TVM_ENSUREVISIBLE:
    // During an update the bars are not followed node by node; the next paint brings them in line.
    if (!SkinData->IsUpdating()) UpdateScrollBars();
    break;
  // The bars are placed in the parent's coordinates, so they have to be moved along with the tree.
  case WM_MOVE:
  case WM_MOUSEWHEEL:
  case CN_KEYDOWN:
    UpdateScrollBars();
    break;
  case CN_KEYUP:
    if (IsNavigationKey(Message.WParam)) UpdateScrollBars();
    break;
  case CN_NOTIFY:
    if (ChangesExtent(Message)) UpdateScrollBars();
    break;
  }
}

void TsTreeView::PaintFace(const TsCacheInfo &CI) {
  TBitmap &Face = *SkinData->CacheBitmap;
  // The face covers the whole window, not just the margin, since PaintFrame also copies the square
  // between the bars from it.
  PaintControlItem(*SkinData, CI, true, SkinData->ControlIsActive() ? 1 : 0, {0, 0, FWidth, FHeight},
                   {FLeft, FTop}, &Face);
  if (!Enabled()) ApplyDisabledLook(Face, DisabledKind(), Parent(), CI, {FLeft, FTop});
}

// The frame from the face, and the square between two bars, which neither covers.
void TsTreeView::PaintFrame() {
  const std::unique_ptr<window_dc> DC = PaintSkinFrame(
      *this, *SkinData, [this] { RebuildFace(); }, FrameMargin);
  if (!DC || !ShowsBothBars()) return;
  // Window and face share coordinates, so X and Y serve as target and source. In a tree of 200 by
  // 100 with bars 17 thick, the square starts at 180, 80.
  const int W = FVerticalBar->Width(), H = FHorizontalBar->Height();
  const int X = FWidth - FrameMargin - W, Y = FHeight - FrameMargin - H;
  BitBlt(DC->get(), X, Y, W, H, SkinData->CacheBitmap->Canvas().Handle(), X, Y, SRCCOPY);
}

bool TsTreeView::ShowsBothBars() const {
  return FVerticalBar && FVerticalBar->Visible() && FHorizontalBar && FHorizontalBar->Visible();
}

void TsTreeView::FreeScrollBars() {
  delete FVerticalBar;
  delete FHorizontalBar;
  // FollowNativeBar and ShowsBothBars take a non-null pointer for a live bar, so both must be
  // cleared.
  FVerticalBar = FHorizontalBar = nullptr;
}

void TsTreeView::UpdateScrollBars() {
  // Placing a bar can send messages that lead back here; the flag ends such a nested call at once.
  if (FSyncingBars || (ControlState & csCreating) || IsDestroying() || !HandleAllocated() || !Parent())
    return;
  const scoped_flag Guard(FSyncingBars);
  if (!SkinData->IsSkinned() || !Visible() || FWidth < 16 || FHeight < 16) return FreeScrollBars();
  // Both bars are settled before either is placed, because each one's length depends on whether
  // the other shows.
  const bool Vertical = FollowNativeBar(FVerticalBar, sbVertical, SB_VERT);
  const bool Horizontal = FollowNativeBar(FHorizontalBar, sbHorizontal, SB_HORZ);
  PlaceScrollBars(Vertical, Horizontal);
}

// A bar is wanted while the native one has more to show than its page; one not wanted is hidden.
bool TsTreeView::FollowNativeBar(TsScrollBar *&Bar, TScrollBarKind Kind, int NativeBar) {
  SCROLLINFO Info{sizeof Info, SIF_ALL};
  const DWORD Style = GetWindowLongW(WindowHandle(), GWL_STYLE);
  const bool Shown = Style & (Kind == sbVertical ? WS_VSCROLL : WS_HSCROLL);
  // nMax is itself a valid position: a range of 0 to 9 with a page of 10 fits (9 <= 9), while 0 to
  // 10 needs a bar.
  if (!Shown || !GetScrollInfo(WindowHandle(), NativeBar, &Info) || Info.nPage <= 1 ||
      Info.nMax - Info.nMin <= static_cast<int>(Info.nPage) - 1) {
    if (Bar) Bar->SetVisible(false);
    return false;
  }
  if (!Bar)
    Bar = NewSubstituteBar(this, SkinData->SkinManager(), Kind, [this, Kind](TObject *Sender, int) {
      // A position set by FollowNativeValues came from the tree and must not be sent back as a
      // scroll.
      if (FSyncingBars) return;
      const UINT Msg = Kind == sbVertical ? WM_VSCROLL : WM_HSCROLL;
      const int Position = static_cast<TsScrollBar *>(Sender)->Position();
      SendMessageW(WindowHandle(), Msg, MAKEWPARAM(SB_THUMBPOSITION, Position), 0);
    });
  FollowNativeValues(*Bar, Info, Enabled());
  return true;
}

// In the parent's coordinates, inside the frame, each bar shortened by the other.
void TsTreeView::PlaceScrollBars(bool Vertical, bool Horizontal) {
  // The 6 is the frame on both sides: at the smallest width of 16 the bar gets at most 10 pixels.
  const int BarWidth = std::min(GetSystemMetrics(SM_CXVSCROLL), FWidth - 6);
  const int BarHeight = GetSystemMetrics(SM_CYHSCROLL);
  const int Left = FLeft + FrameMargin, Top = FTop + FrameMargin;
  const int Right = FLeft + FWidth - FrameMargin, Bottom = FTop + FHeight - FrameMargin;
  if (Vertical)
    PlaceBar(*FVerticalBar, {Right - BarWidth, Top, Right, Bottom - (Horizontal ? BarHeight : 0)});
  if (Horizontal)
    PlaceBar(*FHorizontalBar, {Left, Bottom - BarHeight, Right - (Vertical ? BarWidth : 0), Bottom});
}

// A bar already shown where it belongs only draws its change: shown again, it would be painted whole
// at every node the tree takes.
void TsTreeView::PlaceBar(TsScrollBar &Bar, const TRect &Where) {
  const RECT Now = Bar.BoundsRect();
  if (Bar.Visible() && Bar.Parent() && Now.left == Where.Left && Now.top == Where.Top &&
      Now.right == Where.Right && Now.bottom == Where.Bottom) {
    Bar.FlushPaint();
    return;
  }
  // Bounds come before showing, so that a new or hidden bar does not appear in its old place
  // first.
  Bar.SetBounds(Where.Left, Where.Top, Where.Width(), Where.Height());
  ShowSubstituteScrollBar(&Bar, this);
}
