/*
 * Puts a skinned face, frame, header and scroll bars on a native list view, which still scrolls
 * and draws its own rows. SkinnedWndProc answers the messages the skin takes over, and
 * AfterInheritedWndProc brings the substitute bars in line with the native ranges once the list
 * has reacted. A bar moved by the user drives the list through VScrolled or HScrolled, and the
 * BarDrivenScroll flag keeps the two directions from setting each other off. The header is a child
 * window with its own hook, painted section by section. Client background, frame and header draw
 * on one cached face, which EnsureFace renews when it is out of date.
 */
#include "skin/controls/sListView.h"

#include <windowsx.h>

#include <cstdlib>
#undef SubclassWindow

#include "skin/controls/sEdit.h"
#include "skin/controls/sScrollBar.h"
#include "skin/sFrames.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "ui/Application.h"
#include "ui/ImageList.h"
#include "ui/LayoutReader.h"
#include "ui/WindowSubclass.h"

namespace {

constexpr int ListViewKind = 10;

// Navigation keys can scroll the list, so the bars are matched again after them; other keys skip
// that work.
bool IsPagingKey(WPARAM Key) {
  switch (Key) {
  case VK_PRIOR:
  case VK_NEXT:
  case VK_END:
  case VK_HOME:
  case VK_LEFT:
  case VK_UP:
  case VK_RIGHT:
  case VK_DOWN:
    return true;
  }
  return false;
}

// A native range the list really scrolls over: more than one page, and a page at all.
bool Scrolls(const SCROLLINFO &Info) {
  // A range of 0 to 99 with a page of 20 scrolls. With a page of 100 everything fits, and 100 <=
  // 99 fails.
  return Info.nMax > Info.nMin && Info.nPage > 0 && static_cast<int>(Info.nPage) <= Info.nMax;
}

RECT HeaderItemRect(HWND Header, int Index) {
  RECT R{};
  // A failed query gives an empty rectangle, which no point lies in and which PaintHeader passes
  // over.
  if (!SendMessageW(Header, HDM_GETITEMRECT, Index, reinterpret_cast<LPARAM>(&R))) return {};
  return R;
}

} // namespace

// One flag shared by the lists of the program. While it is set, a change of a bar's position comes
// from code and not from the user, and the scroll handlers ignore it.
bool &BarDrivenScroll() {
  static bool Driven = false;
  return Driven;
}

TsCustomListView::TsCustomListView(TComponent *Owner) : TsLabelledControl(Owner, ListViewKind) {}

TsCustomListView::~TsCustomListView() {
  // The header's hook holds a pointer to this object, so it has to come off before the object is
  // gone.
  DetachHeader();
  FreeScrollBars();
}

bool TsCustomListView::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                     TLayoutContext &Context) {
  if (Path != L"HighlightHeaders") return TsLabelledControl::ApplyProperty(Path, Value, Context);
  HighlightHeaders = Context.Boolean(Value);
  return true;
}

void TsCustomListView::Loaded() {
  TsLabelledControl::Loaded();
  if (!SkinData->IsSkinned()) return;
  TakeSectionColors();
  Arrange();
  // UpdateScrollBars returns early while the list is loading, so the bars are matched here.
  UpdateScrollBars();
}

// A list made in report view has its header already; later ones come with WM_PARENTNOTIFY.
void TsCustomListView::CreateWnd() {
  TsLabelledControl::CreateWnd();
  // AttachHeader ignores a header it already holds, so it does not matter if WM_PARENTNOTIFY
  // reported this window first.
  if (const auto Header = reinterpret_cast<HWND>(SendMessageW(FHandle, LVM_GETHEADER, 0, 0)))
    AttachHeader(Header);
}

void TsCustomListView::WndProc(TMessage &Message) {
  if (Message.Msg == WM_PARENTNOTIFY && (LOWORD(Message.WParam) == WM_CREATE)) {
    const auto Child = reinterpret_cast<HWND>(Message.LParam);
    wchar_t Class[32] = L"";
    GetClassNameW(Child, Class, 32);
    // The list can get other child windows too, so the class name decides; the comparison ignores
    // case.
    if (lstrcmpiW(Class, WC_HEADERW) == 0) AttachHeader(Child);
  }
  TsLabelledControl::WndProc(Message);
}

// SkinData takes the command first in each case, because the steps after it read the skin state it
// leaves behind.
void TsCustomListView::TakeSkinChange(TMessage &Message) {
  switch (SkinCommandOf(Message)) {
  case SkinCommandSetSkin:
    SkinData->CommonWndProc(Message);
    TakeSectionColors();
    RefreshFrame();
    break;
  case SkinCommandRemoveSkin:
    SkinData->CommonWndProc(Message);
    FreeScrollBars();
    // A colour marked as custom survives the removal of the skin; otherwise the system's window
    // colours come back.
    if (!SkinData->CustomColor()) SetColor(clWindow);
    if (!SkinData->CustomFont()) Font.SetColor(clWindowText);
    SendColors();
    Arrange();
    RefreshFrame();
    break;
  case SkinCommandRefresh:
    SkinData->CommonWndProc(Message);
    if (SkinData->IsSkinned()) TakeSectionColors();
    Arrange();
    UpdateScrollBars();
    RefreshFrame();
    break;
  }
  // TRUE asks for an erase as well, and WM_ERASEBKGND is where the face is laid under the rows.
  if (HandleAllocated()) InvalidateRect(WindowHandle(), nullptr, TRUE);
  if (FHeader) InvalidateRect(FHeader, nullptr, TRUE);
}

void TsCustomListView::TakeSectionColors() {
  TsSkinManager *Manager = SkinData->SkinManager();
  // The index goes straight into Sections, so it is checked first; without a valid section the
  // colours stay as they are.
  if (!Manager || !Manager->IsValidSkinIndex(SkinData->SkinIndex)) return;
  const TsGeneralData &Section = Manager->Sections[SkinData->SkinIndex];
  if (!SkinData->CustomColor()) SetColor(Section.Color);
  if (!SkinData->CustomFont()) Font.SetColor(Section.FontColor[0]);
}

// True means the message has been dealt with here. False lets it go on to the usual handling, even
// where a case has already done something, as CM_MOUSELEAVE does.
bool TsCustomListView::SkinnedWndProc(TMessage &Message) {
  if (FrameSkinCommand(Message)) return true;
  switch (Message.Msg) {
  case WM_ERASEBKGND:
    // The system list erases nothing before its custom paint: the face goes under the rows here.
    PaintBackground(reinterpret_cast<HDC>(Message.WParam));
    // A nonzero result tells the system that no further erasing is needed.
    Message.Result = 1;
    return true;
  case WM_NCPAINT:
    PaintFrame();
    return true;
  case WM_PRINT:
    PrintInsideThenFrame(Message);
    return true;
  case WM_PAINT:
    return false;
  case WM_NCHITTEST:
    TCustomListView::WndProc(Message);
    // A hit test that reaches the list itself means the pointer is no longer over the header, so
    // the header's highlight goes out.
    if (HighlightHeaders && FHotSection != -2) SetHotSection(-2);
    return true;
  case CM_MOUSELEAVE:
    if (FHotSection != -2) SetHotSection(-2);
    return false;
  }
  return false;
}

void TsCustomListView::AfterInheritedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_STYLECHANGED:
    if (IsLoading() || (ComponentState & csReading)) break;
    Arrange();
    UpdateScrollBars();
    break;
  case WM_MOVE:
  case WM_SIZE:
  case WM_WINDOWPOSCHANGED:
  case CM_VISIBLECHANGED:
  case CM_ENABLEDCHANGED:
    if (IsDestroying()) break;
    UpdateScrollBars();
    RefreshFrame();
    // FRefreshing is set from a press on a clickable header until the release. A size change in
    // that time repaints the rows whatever the view style.
    if (FRefreshing) InvalidateIfComplex(true);
    break;
  case WM_SETREDRAW:
  case WM_PAINT:
  case WM_HSCROLL:
  case WM_VSCROLL:
  case LVM_SETITEMCOUNT:
    // The native ranges may have changed with any of these, and they are read only now that the
    // list has handled the message.
    if (!IsLoading()) UpdateScrollBars();
    break;
  case WM_MOUSEWHEEL:
    // A wheel turn with a modifier key or mouse button held is not followed here.
    if (GET_KEYSTATE_WPARAM(Message.WParam) != 0) break;
    InvalidateIfComplex(false);
    UpdateScrollBars();
    break;
  case CN_KEYDOWN:
  case CN_KEYUP:
    if (!IsPagingKey(Message.WParam)) break;
    InvalidateIfComplex(false);
    UpdateScrollBars();
    break;
  }
}

void TsCustomListView::PaintFace(const TsCacheInfo &CI) {
  TBitmap &Face = *SkinData->CacheBitmap;
  PaintControlItem(*SkinData, CI, true, 0, {0, 0, FWidth, FHeight}, {FLeft, FTop}, &Face);
  if (!Enabled()) ApplyDisabledLook(Face, DisabledKind(), Parent(), CI, {FLeft, FTop});
}

bool TsCustomListView::HasComplexBackground() {
  return QueryControlFlag(this, SkinCommandQueryComplexBackground) || SkinData->ParentBackgroundNeeded();
}

void TsCustomListView::InvalidateIfComplex(bool Force) {
  if (!HandleAllocated()) return;
  // Native scrolling moves pixels already on screen, so a background that is not one plain colour
  // would be dragged along with the rows. Painting the client again puts it back in place.
  if ((Force || ViewStyle() == vsList || ViewStyle() == vsReport) && HasComplexBackground())
    InvalidateRect(WindowHandle(), nullptr, FALSE);
}

// The client part of the face, from inside the frame, under whatever the system draws next.
void TsCustomListView::PaintBackground(HDC DC) {
  if (!DC || !CanPaintFace(*this, SkinData.get())) return;
  SkinData->Updating = SkinData->IsUpdating();
  if (SkinData->Updating) return;
  EnsureFace();
  const int Inset = BorderStyle() == bsSingle ? 2 : 0;
  const RECT Client = ClientRect();
  // The face spans the whole window, frame included. With a single border, client pixel 0, 0 is
  // therefore face pixel 2, 2.
  BitBlt(DC, 0, 0, Client.right, Client.bottom, SkinData->CacheBitmap->Canvas().Handle(), Inset, Inset,
         SRCCOPY);
}

void TsCustomListView::EnsureFace() {
  // The size counts as well as the change flag: a face made for 200 pixels would leave a strip
  // uncovered in a list now 210 wide.
  if (SkinData->BGChanged || !SkinData->CacheBitmap || SkinData->CacheBitmap->Width() != FWidth ||
      SkinData->CacheBitmap->Height() != FHeight)
    RebuildFace();
}

// Before painting, the face goes under the rows and the rows are told to leave it showing.
bool TsCustomListView::CustomDraw(const RECT &Rect, TCustomDrawStage Stage) {
  if (!SkinData->IsSkinned() || !HandleAllocated()) return TCustomListView::CustomDraw(Rect, Stage);
  if (Stage == cdPrePaint || Stage == cdPreErase) {
    PaintBackground(Canvas().Handle());
    // CLR_NONE keeps the system list from filling the rows or the space behind their text, which
    // would hide the face.
    for (UINT Msg : {LVM_SETBKCOLOR, LVM_SETTEXTBKCOLOR})
      SendMessageW(WindowHandle(), Msg, 0, CLR_NONE);
    SetBkMode(Canvas().Handle(), TRANSPARENT);
  }
  const bool DefaultDraw = TCustomListView::CustomDraw(Rect, Stage);
  // The inherited call still runs for cdPostErase, but the answer for that stage is false.
  return Stage != cdPostErase && DefaultDraw;
}

void TsCustomListView::PaintFrame() {
  if (IsDestroying()) return;
  const std::unique_ptr<window_dc> DC = PaintSkinFrame(*this, *SkinData, [this] { RebuildFace(); });
  if (!DC || !FVerticalBar || !FHorizontalBar) return;
  // The square where the two bars meet is covered by neither.
  const int W = FVerticalBar->Width(), H = FHorizontalBar->Height();
  // In a list of 200 by 150 with bars 17 thick, the square starts at 200 - 2 - 17 = 181 and 150 -
  // 2 - 17 = 131. Source and target use the same numbers because both count from the window's
  // corner.
  const int X = FWidth - 2 - W, Y = FHeight - 2 - H;
  BitBlt(DC->get(), X, Y, W, H, SkinData->CacheBitmap->Canvas().Handle(), X, Y, SRCCOPY);
}

void TsCustomListView::RefreshFrame() {
  if (HandleAllocated()) RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// ---------------------------------------------------------------- substitute bars

void TsCustomListView::FreeScrollBars() {
  delete FVerticalBar;
  delete FHorizontalBar;
  FVerticalBar = FHorizontalBar = nullptr;
}

void TsCustomListView::UpdateScrollBars() {
  if (FScrollBarSyncGuard || IsLoading() || (ControlState & csCreating) || IsDestroying() || !Parent() ||
      !HandleAllocated())
    return;
  // Creating, moving or deleting a bar can send the list messages that lead back here; the guard
  // ends that loop.
  const scoped_flag Guard(FScrollBarSyncGuard);
  // Setting a bar's position below can call its scroll handler, which returns at once while this
  // flag is set.
  const scoped_flag Driven(BarDrivenScroll());
  const LONG Style = GetWindowLongW(WindowHandle(), GWL_STYLE);
  SCROLLINFO Vertical{sizeof Vertical, SIF_ALL}, Horizontal{sizeof Horizontal, SIF_ALL};
  const bool Usable = SkinData->IsSkinned() && Visible();
  const bool WantsVertical = Usable && (Style & WS_VSCROLL) &&
                             GetScrollInfo(WindowHandle(), SB_VERT, &Vertical) && Scrolls(Vertical);
  // Outside the report view an empty list gets no horizontal bar. In the report view the columns
  // alone can be wider than the window.
  const bool WantsHorizontal = Usable && (Style & WS_HSCROLL) &&
                               (ViewStyle() == vsReport || ItemCount() > 0) &&
                               GetScrollInfo(WindowHandle(), SB_HORZ, &Horizontal) && Scrolls(Horizontal);
  FollowNativeBar(FVerticalBar, sbVertical, WantsVertical ? &Vertical : nullptr);
  FollowNativeBar(FHorizontalBar, sbHorizontal, WantsHorizontal ? &Horizontal : nullptr);
  PlaceSubstituteBars(*this, FVerticalBar, FHorizontalBar, GetSystemMetrics(SM_CXVSCROLL));
}

// Bar is a reference to the member, so creating or deleting the substitute updates the list's own
// pointer. A null Info means the native bar has nothing to scroll, and the substitute goes.
void TsCustomListView::FollowNativeBar(TsScrollBar *&Bar, TScrollBarKind Kind, const SCROLLINFO *Info) {
  if (!Info) {
    delete Bar;
    Bar = nullptr;
    return;
  }
  if (!Bar)
    Bar = NewSubstituteBar(this, SkinData->SkinManager(), Kind, [this, Kind](TObject *, int Previous) {
      Kind == sbVertical ? VScrolled(Previous) : HScrolled(Previous);
    });
  const TSubstituteValues V = FollowNativeValues(*Bar, *Info, Enabled());
  // The report view scrolls down by rows and the list view across by columns: one arrow step is one of
  // them. Elsewhere the range is in pixels.
  const bool Counted = Kind == sbVertical ? ViewStyle() == vsReport : ViewStyle() == vsList;
  // For a pixel range with a Max of 460 the horizontal step is 460 / 23 + 1 = 21. The added 1
  // keeps the step from being zero when Max is below 23.
  Bar->SmallChange = Counted ? 1 : (Kind == sbVertical ? 9 : V.Max / 23 + 1);
}

void TsCustomListView::VScrolled(int Previous) {
  if (BarDrivenScroll() || !FVerticalBar) return;
  // ReadBackPosition moves the bar and could call this handler again; the flag turns that call
  // away.
  const scoped_flag Driven(BarDrivenScroll());
  const int Delta = FVerticalBar->Position() - Previous;
  if (ViewStyle() == vsReport) {
    const RECT Row = ItemRect(0);
    // The bar counts rows here but Scroll takes pixels: three rows of 17 pixels make 51.
    Scroll(0, (Row.bottom - Row.top) * Delta);
  } else {
    Scroll(0, Delta);
  }
  // The list may stop short of the position asked for, so the bar takes over the one it really
  // reached.
  ReadBackPosition(*FVerticalBar);
  InvalidateIfComplex(false);
}

// The list view's horizontal range counts columns, and a line step moves one column wherever the list
// runs (a pixel step does not: it jumps to an end on some systems and moves less than a column on
// others): the list is stepped column by column and the bar takes back where the list stopped.
void TsCustomListView::HScrolled(int Previous) {
  if (BarDrivenScroll() || !FHorizontalBar) return;
  const scoped_flag Driven(BarDrivenScroll());
  const int Delta = FHorizontalBar->Position() - Previous;
  // Going from column 2 to column 5 gives a Delta of 3 and three steps to the right; the way back
  // gives -3 and three steps to the left.
  if (ViewStyle() == vsList)
    for (int Step = 0; Step < std::abs(Delta); ++Step)
      SendMessageW(WindowHandle(), WM_HSCROLL, Delta > 0 ? SB_LINERIGHT : SB_LINELEFT, 0);
  else
    Scroll(Delta, 0);
  ReadBackPosition(*FHorizontalBar);
  InvalidateIfComplex(false);
}

void TsCustomListView::ReadBackPosition(TsScrollBar &Bar) {
  SCROLLINFO Info{sizeof Info, SIF_POS};
  if (GetScrollInfo(WindowHandle(), Bar.Kind() == sbVertical ? SB_VERT : SB_HORZ, &Info))
    Bar.SetPosition(Info.nPos);
}

// ---------------------------------------------------------------- header

void TsCustomListView::AttachHeader(HWND Header) {
  if (Header == FHeader) return;
  // One header is hooked at a time, so the old one is released before the new one is stored.
  DetachHeader();
  FHeader = Header;
  SubclassWindow(Header, HeaderProc, this);
}

void TsCustomListView::DetachHeader() {
  // The stored handle may belong to a window already destroyed, and then there is no hook left to
  // remove.
  if (FHeader && IsWindow(FHeader)) RemoveSubclass(FHeader);
  FHeader = nullptr;
}

LRESULT TsCustomListView::HeaderProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, void *Data) {
  auto *List = static_cast<TsCustomListView *>(Data);
  if (Msg == WM_NCDESTROY) {
    const LRESULT Result = CallOriginalProc(Wnd, Msg, WParam, LParam);
    // The original procedure has finished with the window by now. FHeader is cleared only if it
    // still names this window, since another header may have been attached meanwhile.
    if (List->FHeader == Wnd) List->FHeader = nullptr;
    return Result;
  }
  TMessage Message{Msg, WParam, LParam, 0};
  // An exception must not travel through the system code that called this procedure, so it is
  // reported here.
  try {
    List->HeaderWndProc(Message);
  } catch (...) {
    Application()->HandleException(List);
  }
  return Message.Result;
}

bool TsCustomListView::HeaderSkinned() {
  return ViewStyle() == vsReport && CanPaintFace(*this, SkinData.get());
}

void TsCustomListView::HeaderWndProc(TMessage &Message) {
  const auto Previous = [&] {
    Message.Result = CallOriginalProc(FHeader, Message.Msg, Message.WParam, Message.LParam);
  };
  // Outside the report view, or when the face cannot be painted, the header keeps its native look
  // and behaviour.
  if (!HeaderSkinned()) return Previous();
  switch (Message.Msg) {
  case WM_PAINT:
    PaintHeader();
    return;
  case WM_ERASEBKGND:
    // PaintHeader covers the sections and the space to their right, so erasing first would only
    // add flicker.
    Message.Result = 0;
    return;
  case WM_NCHITTEST:
  case WM_MOUSEMOVE: {
    Previous();
    if (!ColumnClick() || !HighlightHeaders) return;
    // With the mouse captured no hit test comes: the move tells where the pointer is.
    POINT P{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    // A hit test carries screen coordinates and a move carries client ones. HotSectionAt expects
    // the former, so only the move is converted.
    if (Message.Msg == WM_MOUSEMOVE) {
      ::ClientToScreen(FHeader, &P);
      // A tracking request ends with the leave message it brings, so each move asks again; without
      // it the highlight could stay on.
      TRACKMOUSEEVENT Track{sizeof Track, TME_LEAVE, FHeader, 0};
      TrackMouseEvent(&Track);
    }
    SetHotSection(HotSectionAt(P));
    return;
  }
  case WM_MOUSELEAVE:
    Previous();
    SetHotSection(-2);
    return;
  case WM_LBUTTONUP:
    if (ColumnClick()) {
      // The press is dropped before the system handles the release, so the header is no longer in
      // the pressed state while that runs.
      FPressedSection = -1;
      FRefreshing = false;
      InvalidateRect(FHeader, nullptr, FALSE);
      UpdateScrollBars();
    }
    return Previous();
  case WM_LBUTTONDOWN: {
    Previous();
    if (!ColumnClick()) return;
    FRefreshing = true;
    HDHITTESTINFO Hit{};
    Hit.pt = {GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    SendMessageW(FHeader, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&Hit));
    // A press on a divider starts a column resize and not a click, so no section is shown pressed.
    FPressedSection = (Hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) ? -1 : Hit.iItem;
    RedrawWindow(FHeader, nullptr, nullptr, RDW_INVALIDATE);
    return;
  }
  }
  Previous();
}

// No hot section is -2 and not -1, because PaintHeader gives the space after the last column the
// index -1, which would then be lit up.
void TsCustomListView::SetHotSection(int Section) {
  if (Section == FHotSection) return;
  FHotSection = Section;
  if (FHeader) InvalidateRect(FHeader, nullptr, FALSE);
}

int TsCustomListView::HotSectionAt(POINT Screen) const {
  if (!FHeader) return -2;
  ::ScreenToClient(FHeader, &Screen);
  const int Count = static_cast<int>(SendMessageW(FHeader, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < Count; ++i) {
    const RECT R = HeaderItemRect(FHeader, i);
    if (PtInRect(&R, Screen)) return i;
  }
  return -2;
}

void TsCustomListView::PaintHeader() {
  paint_dc DC(FHeader);
  // Sections with transparent parts show the list's face through them.
  EnsureFace();
  const int Count = static_cast<int>(SendMessageW(FHeader, HDM_GETITEMCOUNT, 0, 0));
  int Right = 0;
  for (int i = 0; i < Count; ++i) {
    const RECT R = HeaderItemRect(FHeader, i);
    if (IsRectEmpty(&R)) continue;
    FHeaderHeight = R.bottom - R.top;
    PaintHeaderSection(DC.get(), R, i);
    // Columns can be reordered, so the last index need not be the rightmost; the largest right
    // edge is kept. Sections ending at 180 in a header 250 wide leave 180 to 250 for the rest.
    Right = std::max<int>(Right, R.right);
  }
  RECT Rest;
  GetClientRect(FHeader, &Rest);
  Rest.left = Right;
  if (!IsRectEmpty(&Rest)) PaintHeaderSection(DC.get(), Rest, -1);
}

void TsCustomListView::PaintHeaderSection(HDC DC, const RECT &R, int Index) {
  TsSkinManager *Manager = SkinData->SkinManager();
  // A skin without a COLHEADER section has its header drawn with BUTTON.
  const std::wstring Section = Manager->GetSkinIndex(L"COLHEADER") >= 0 ? L"COLHEADER" : L"BUTTON";
  const int SkinIndex = Manager->GetSkinIndex(Section);
  // While a section is pressed it gets state 2 and the others 0, so the hot one is not lit.
  // Otherwise the hot section gets 1.
  const int State =
      FPressedSection >= 0 ? (Index == FPressedSection ? 2 : 0) : (Index == FHotSection ? 1 : 0);
  const int W = R.right - R.left, H = R.bottom - R.top;
  TBitmap Face(W, H, pf24bit);
  const TsCacheInfo CI{SkinData->CacheBitmap.get(), 0, 0, SkinData->CacheBitmap != nullptr};
  // R counts from the header's corner and the cached face from the window's, so 2 is added for the
  // frame around the client area.
  PaintSectionItem(SkinIndex, Section, CI, true, State, {0, 0, W, H}, {R.left + 2, R.top + 2}, &Face,
                   Manager);

  // The space after the last column has index -1 and gets only its background. The upper bound
  // covers a header that for a moment has more sections than the list has columns.
  if (Index >= 0 && Index < ColumnCount()) {
    const TListColumn &Column = this->Column(Index);
    TRect Text{4, 1, W - 8, H - 1};
    // Text and image move one pixel right and down in a pressed section.
    if (State == 2) Text = {5, 2, W - 8, H};
    TCanvas &Canvas = Face.Canvas();
    Canvas.Font.Assign(Font);
    if (SmallImages() && Column.ImageIndex >= 0) {
      // The caption starts after the image: with one 16 pixels wide, Left goes from 4 to 20.
      Text.Left += SmallImages()->Width();
      SmallImages()->Draw(Canvas, State == 2 ? 5 : 4, State == 2 ? 1 : 0, Column.ImageIndex, Enabled());
    }
    if (!Column.Caption.empty())
      WriteContourText(Canvas, Column.Caption.c_str(), Enabled(), Text,
                       AlignmentToDrawTextFlags(this, Column.Alignment) | DT_WORDBREAK, SkinIndex, State != 0,
                       Manager);
  }
  // The section is put together in memory and copied in one step, so no half-drawn state shows.
  BitBlt(DC, R.left, R.top, W, H, Face.Canvas().Handle(), 0, 0, SRCCOPY);
}
