#include "skin/forms/sSkinProvider.h"

#include "skin/forms/sFormSnap.h"
#include "skin/forms/sMDIForm.h"
#include "skin/sControlUtils.h"
#include "skin/sMessages.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinMenus.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Form.h"
#include "ui/Handles.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>
#include <vector>

void TsSkinProvider::NewWndProc(TMessage &Message) {
  if (Message.Msg == SkinCommandMessage && AnswerCommand(Message)) return;
  if (HandleCaptionText(Message)) return;
  if (IsSkinnedNow()) {
    if (Message.Msg == SkinCommandMessage)
      HandleSkinnedCommand(Message);
    else if (!HandleSkinnedMessage(Message))
      SavedWndProc(Message);
    return;
  }
  if (IsSkinCommand(Message, SkinCommandSetSkin))
    SetSkinWhileUnskinned(Message);
  else
    SavedWndProc(Message);
}

// The messages a skinned form handles itself or follows; false leaves the message to the form.
bool TsSkinProvider::HandleSkinnedMessage(TMessage &Message) {
  switch (Message.Msg) {
  case WM_ACTIVATE:
    SavedWndProc(Message);
    ActiveChanged(LOWORD(Message.WParam) != WA_INACTIVE);
    UpdateScrollBars();
    return true;
  case WM_NCACTIVATE:
    NonClientActivated(Message);
    return true;
  case WM_PAINT:
    PaintClientArea();
    return true;
  case WM_ERASEBKGND:
    Message.Result = 0;
    return true;
  case WM_CTLCOLORSTATIC:
    if (!FillsWithParentBrush(reinterpret_cast<HWND>(Message.LParam))) return false;
    Message.Result = reinterpret_cast<LRESULT>(FaceBrush(reinterpret_cast<HWND>(Message.LParam)));
    return true;
  case WM_GETMINMAXINFO:
    MinMaxInfo(Message);
    return true;
  case WM_WINDOWPOSCHANGING:
    SnapToScreen(*reinterpret_cast<WINDOWPOS *>(Message.LParam));
    ShapeBeforeShowing(*reinterpret_cast<WINDOWPOS *>(Message.LParam));
    if (FRegionUpdating == 0) SavedWndProc(Message);
    return true;
  case WM_WINDOWPOSCHANGED:
  case WM_EXITSIZEMOVE:
    PositionChanged(Message);
    TellMDIParent();
    return true;
  case WM_MDIACTIVATE:
    SavedWndProc(Message);
    TellMDIParent();
    return true;
  case WM_SIZE:
    SavedWndProc(Message);
    if (MDIForm)
      MDIForm->UpdateScrollBars();
    else
      UpdateScrollBars();
    TellChildrenFaceMoved();
    return true;
  case WM_SHOWWINDOW:
    // Shaped only at its first frame paint, a window just shown would be painted a second time, the
    // region's redraw repainting it whole with its children.
    if (Message.WParam && !IsWindowVisible(FForm->WindowHandle()) && !FForm->IsLoading()) ShapeWindow(false);
    SavedWndProc(Message);
    return true;
  case WM_SIZING:
    SavedWndProc(Message);
    FollowWindowSize();
    return true;
  case WM_NCHITTEST:
    HitTestMessage(Message);
    return true;
  case WM_NCPAINT:
    FramePaint(Message);
    return true;
  case WM_PRINT:
    PrintFace(Message);
    return true;
  case WM_NCLBUTTONDOWN:
    ButtonDown(Message);
    return true;
  case WM_NCLBUTTONUP:
    ButtonUp(Message);
    return true;
  case WM_NCLBUTTONDBLCLK:
    DoubleClick(Message);
    return true;
  case WM_MOUSEMOVE:
    if (FOutline) FollowOutline(Message.LParam);
    SavedWndProc(Message);
    return true;
  case WM_LBUTTONUP:
    if (FOutline)
      EndOutline(true);
    else
      SavedWndProc(Message);
    return true;
  case WM_CAPTURECHANGED:
    // Another window took the mouse: the drag is given up.
    if (FOutline && reinterpret_cast<HWND>(Message.LParam) != FForm->WindowHandle()) EndOutline(false);
    SavedWndProc(Message);
    return true;
  case WM_NCRBUTTONDOWN:
    // The system would track the button itself and open its own menu.
    if (!SkinnedPopups() || (Message.WParam != HTCAPTION && Message.WParam != HTSYSMENU))
      SavedWndProc(Message);
    return true;
  case WM_NCRBUTTONUP:
    RightButtonUp(Message);
    return true;
  case WM_SYSCOMMAND:
    SystemCommand(Message);
    return true;
  case WM_NCMOUSEMOVE:
    TrackMenuLineHover(Message);
    SavedWndProc(Message);
    return true;
  case WM_MOUSELEAVE:
  case WM_NCMOUSELEAVE:
  case CM_MOUSELEAVE:
    SetHotMenuItem(-1);
    SetHotButton(0);
    FPressedButton = 0;
    SavedWndProc(Message);
    return true;
  case CM_COLORCHANGED:
    // The face keeps the section's colour unless the form has its own; children still follow it.
    if (SkinData.CustomColor()) SkinData.BGChanged = true;
    return false;
  case CM_MENUCHANGED:
    FullRepaint = true;
    MenuLineCount = -1;
    SavedWndProc(Message);
    // Drop-downs are cached by their first item: a changed menu paints its background again.
    ClearMenuBGCache();
    return true;
  default:
    return false;
  }
}

// A window shown maximised is sent no WM_SHOWWINDOW: it takes its region as it is about to be shown,
// when it keeps its size, rather than at its first frame paint with a redraw of the whole window.
void TsSkinProvider::ShapeBeforeShowing(const WINDOWPOS &Pos) {
  if (!(Pos.flags & SWP_SHOWWINDOW) || IsWindowVisible(FForm->WindowHandle()) || FForm->IsLoading()) return;
  RECT Now;
  GetWindowRect(FForm->WindowHandle(), &Now);
  if ((Pos.flags & SWP_NOSIZE) || (Pos.cx == Now.right - Now.left && Pos.cy == Now.bottom - Now.top))
    ShapeWindow(false);
}

// A maximised form keeps the place the system gives it, frame outside the screen; a form put at the
// origin stays there.
void TsSkinProvider::SnapToScreen(WINDOWPOS &Pos) const {
  if (!ScreenSnap || (Pos.flags & SWP_NOMOVE) || IsZoomed(FForm->WindowHandle()) || (Pos.x == 0 && Pos.y == 0))
    return;
  RECT WorkArea{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &WorkArea, 0);
  MONITORINFO Monitor{sizeof Monitor};
  GetMonitorInfoW(MonitorFromWindow(FForm->WindowHandle(), MONITOR_DEFAULTTONEAREST), &Monitor);
  // A move that also sizes the form is snapped with the size it brings.
  const SIZE Size = Pos.flags & SWP_NOSIZE ? SIZE{FForm->Width(), FForm->Height()} : SIZE{Pos.cx, Pos.cy};
  SnapToWorkArea(Pos, Size, WorkArea,
                 {Monitor.rcMonitor.left, Monitor.rcMonitor.top}, SnapBuffer);
}

void TsSkinProvider::ActiveChanged(bool Active) {
  if (FForm->ControlState & csCreating) return;
  FormActive = Active;
  SkinData.BGChanged = true;
  MenuLineCount = -1;
  RepaintFrame();
  UpdateSystemMenu();
}

// The system would paint its own caption here unless told that the frame is painted elsewhere.
void TsSkinProvider::NonClientActivated(TMessage &Message) {
  TMessage Quiet{WM_NCACTIVATE, Message.WParam, -1, 0};
  SavedWndProc(Quiet);
  Message.Result = Quiet.Result;
  if (FForm->ControlState & csCreating || FForm->BorderStyle() == bsNone) return;
  if ((Message.WParam != 0) != FormActive) ActiveChanged(Message.WParam != 0);
}

// A shaded face changes under every child when the form's size changes: the children that show it
// through take it again.
void TsSkinProvider::TellChildrenFaceMoved() {
  const TsGeneralData &Section = SkinData.SkinManager()->Sections[SkinData.SkinIndex];
  if (Section.GradientPercent <= 0 || !IsWindowVisible(FForm->WindowHandle())) return;
  for (TControl *Child : std::vector<TControl *>(FForm->Controls()))
    if (!Child->IsDestroying())
      Child->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandParentChanged, 1), 0);
}

bool TsSkinProvider::SizeDiffersFromCache() const {
  RECT R;
  GetWindowRect(FForm->WindowHandle(), &R);
  const TBitmap &Cache = *SkinData.CacheBitmap;
  return R.right - R.left != Cache.Width() || R.bottom - R.top != Cache.Height();
}

// A face painted for another size is painted anew, with its menu line and region: the system may paint
// the frame of a resized window before it tells the window of its new place.
bool TsSkinProvider::FollowWindowSize() {
  if (!SizeDiffersFromCache()) return false;
  SkinData.BGChanged = true;
  MenuLineCount = -1;
  RegionChanged = true;
  return true;
}

void TsSkinProvider::PositionChanged(TMessage &Message) {
  if (FRegionUpdating > 0 || SkinChanging) return;
  RegionChanged = true;
  SavedWndProc(Message);
  if (FollowWindowSize()) RedrawWindow(FForm->WindowHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TsSkinProvider::MinMaxInfo(TMessage &Message) {
  auto *Info = reinterpret_cast<MINMAXINFO *>(Message.LParam);
  Info->ptMaxTrackSize = {-1, -1};
  Info->ptMaxPosition = {-1, -1};
  SavedWndProc(Message);
  const TRect Work = GetWorkArea();
  const int FX = FForm->BorderStyle() == bsNone ? 0 : FrameWidth();
  const int FY = FForm->BorderStyle() == bsNone ? 0 : FrameHeight();
  if (Info->ptMaxTrackSize.x == -1) Info->ptMaxTrackSize.x = Work.Width() + 2 * FX;
  if (Info->ptMaxTrackSize.y == -1) Info->ptMaxTrackSize.y = Work.Height() + 2 * FY;
  if (Info->ptMaxPosition.x == -1) Info->ptMaxPosition.x = Work.Left - FX;
  if (Info->ptMaxPosition.y == -1) Info->ptMaxPosition.y = Work.Top - FY;
}

// Whether the frame may be painted now; the window region follows the skin's frame first.
bool TsSkinProvider::PrepareFramePaint() {
  const HWND Wnd = FForm->WindowHandle();
  if (!IsWindowVisible(Wnd) || FForm->IsLoading() || (FForm->ControlState & csCreating)) return false;
  if (SkinData.IsUpdating()) return false;
  FollowWindowSize();
  ShapeWindow(true);
  return true;
}

// The window region follows the skin's frame when the window's place or the frame has changed.
void TsSkinProvider::ShapeWindow(bool Redraw) {
  const DWORD Style = GetWindowLongW(FForm->WindowHandle(), GWL_STYLE);
  if (FRegionUpdating > 0 || !RegionChanged || (FForm->BorderStyle() == bsNone && !(Style & WS_THICKFRAME)))
    return;
  RebuildRegionRects();
  RegionChanged = false;
  UpdateRegion(Redraw);
}

void TsSkinProvider::FramePaint(TMessage &Message) {
  if (!PrepareFramePaint()) return;
  // The system's menu line is drawn by the system, under the skin's title.
  if (SystemDrawsMenuLine()) SavedWndProc(Message);
  const window_dc DC(FForm->WindowHandle(), GetWindowDC);
  CopyFrameToWindow(DC.get());
  if (MDIForm) MDIForm->HookClient();
}

// The window's face as it shows, drawn into the caller's device context (whose origin is the window's
// top-left corner): the skinned frame and the client area, as the flags ask.
void TsSkinProvider::PrintFace(TMessage &Message) {
  if (!PrepareFramePaint()) return;
  const HDC DC = reinterpret_cast<HDC>(Message.WParam);
  if (Message.LParam & PRF_NONCLIENT) CopyFrameToWindow(DC);
  if (!(Message.LParam & PRF_CLIENT)) return;
  if (SkinData.BGChanged) PaintNonClientArea();
  const int X = ClientOffsetX(), Y = ClientOffsetY();
  const RECT Client = FForm->ClientRect();
  BitBlt(DC, X, Y, Client.right, Client.bottom, SkinData.CacheBitmap->Canvas().Handle(), X, Y, SRCCOPY);
  POINT Origin;
  OffsetViewportOrgEx(DC, X, Y, &Origin);
  PaintGraphicChildren(DC, FForm);
  SetViewportOrgEx(DC, Origin.x, Origin.y, nullptr);
}

// A child's place and state show in its parent: the client's bars, the menu line's child buttons.
void TsSkinProvider::TellMDIParent() {
  if (FForm->FormStyle == fsMDIChild && MDIMainProvider && MDIMainProvider != this &&
      MDIMainProvider->MDIForm)
    MDIMainProvider->MDIForm->ChildChanged();
}

HBRUSH TsSkinProvider::FaceBrush(HWND Child) {
  if (SkinData.BGChanged) PaintNonClientArea();
  return FaceBrushes.For(Child, SkinData.CacheBitmap->Canvas().Handle(), {ClientOffsetX(), ClientOffsetY()});
}

// The client area shows the form's face from the cache; the window is always validated, or it
// would be sent WM_PAINT again and again.
void TsSkinProvider::PaintClientArea() {
  const paint_dc DC(FForm->WindowHandle());
  if (SkinData.IsUpdating() || SkinData.ClientPainting || !IsWindowVisible(FForm->WindowHandle())) return;
  {
    const scoped_flag Painting(SkinData.ClientPainting);
    if (SkinData.BGChanged) PaintNonClientArea();
    const RECT Client = FForm->ClientRect();
    BitBlt(DC.get(), 0, 0, Client.right, Client.bottom, SkinData.CacheBitmap->Canvas().Handle(),
           ClientOffsetX(), ClientOffsetY(), SRCCOPY);
    SendEndUpdateToChildren(FForm);
    PaintGraphicChildren(DC.get(), FForm);
  }
  if (FForm->OnPaint) FForm->OnPaint(FForm);
  if (SkinData.RepaintRequested) ClearRepaintFlags(FForm);
}

void TsSkinProvider::HitTestMessage(TMessage &Message) {
  if (FForm->BorderStyle() == bsNone) {
    SavedWndProc(Message);
    return;
  }
  const int Code = HitTest(Message.LParam);
  const bool Button = IsTitleButtonCode(Code);
  if (!FTrackingMouse) SetHotButton(Button ? Code : 0);
  if (Button) {
    if (!FTrackingMouse) {
      const scoped_flag Tracking(FTrackingMouse);
      TRACKMOUSEEVENT Track{sizeof Track, TME_LEAVE | TME_NONCLIENT, FForm->WindowHandle(), 0};
      TrackMouseEvent(&Track);
    }
    Message.Result = Code;
    return;
  }
  if (Code == htNowhere || Code == htCaption)
    SavedWndProc(Message);
  else
    Message.Result = Code;
}

void TsSkinProvider::TrackMenuLineHover(TMessage &Message) {
  const HWND Wnd = FForm->WindowHandle();
  const HMENU Bar = GetMenu(Wnd);
  const POINT At{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  const int Position = Message.WParam == HTMENU && Bar ? MenuItemFromPoint(Wnd, Bar, At) : -1;
  if (Position >= 0 && FHotMenuItem < 0) {
    TRACKMOUSEEVENT Track{sizeof Track, TME_LEAVE | TME_NONCLIENT, Wnd, 0};
    TrackMouseEvent(&Track);
  }
  SetHotMenuItem(Position);
}

void TsSkinProvider::ButtonDown(TMessage &Message) {
  const int Code = static_cast<int>(Message.WParam);
  switch (Code) {
  case htMinButton:
  case htMaxButton:
  case htClose:
  case htHelp:
  case htChildClose:
  case htChildRestore:
  case htChildMinimize:
    FPressedButton = Code;
    SetPressedButton(Code);
    return;
  case htSysMenu:
    if (SkinnedPopups())
      ShowSystemMenuUnderIcon();
    else
      SavedWndProc(Message);
    return;
  default:
    // A disabled button is caption to the mouse, also when it was disabled since the last hit test.
    if (ButtonOfCode(Code) && TitleButtons.Items(ExtraButtonIndex(Code))->Enabled)
      TitleButtonDown(Message);
    else
      CaptionPress(Message);
  }
}

// A left press on an extra title button shows it pressed and tells its owner, with the screen point.
void TsSkinProvider::TitleButtonDown(TMessage &Message) {
  const int Code = static_cast<int>(Message.WParam);
  FPressedButton = Code;
  SetPressedButton(Code);
  TitleButtons.Items(ExtraButtonIndex(Code))
      ->DoMouseDown(mbLeft, 0, GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
}

void TsSkinProvider::TitleButtonUp(TMessage &Message) {
  const int Code = static_cast<int>(Message.WParam);
  SetHotButton(0);
  // The owner may have taken the button away since the press.
  if (!ButtonOfCode(Code)) return;
  TitleButtons.Items(ExtraButtonIndex(Code))
      ->DoMouseUp(mbLeft, 0, GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
}

void TsSkinProvider::CaptionPress(TMessage &Message) {
  if (FForm->WindowState() == wsMinimized) {
    FForm->Perform(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    return;
  }
  SetHotButton(0);
  if (FForm->WindowState() == wsMaximized) {
    RECT Window;
    GetWindowRect(FForm->WindowHandle(), &Window);
    // A maximised window does not move: a press on its title only activates it.
    if (GET_Y_LPARAM(Message.LParam) - Window.top <= FrameHeight() + CaptionHeight()) {
      if (!FForm->Active()) FForm->SetFocus();
      return;
    }
  }
  const int Code = static_cast<int>(Message.WParam);
  if (ResizeMode == rmBorder && (Code == HTCAPTION || (Code >= HTLEFT && Code <= HTBOTTOMRIGHT))) {
    StartOutline(Code, Message.LParam);
    return;
  }
  SavedWndProc(Message);
}

// The system's own move and size loop is left out: the outline takes its place.
void TsSkinProvider::StartOutline(int Side, LPARAM ScreenPoint) {
  const HWND Wnd = FForm->WindowHandle();
  RECT Frame;
  GetWindowRect(Wnd, &Frame);
  SetCapture(Wnd);
  const TSizeConstraints &Min = FForm->Constraints;
  FOutline =
      std::make_unique<TsOutline>(Frame, Side, POINT{GET_X_LPARAM(ScreenPoint), GET_Y_LPARAM(ScreenPoint)},
                                  SIZE{Min.MinWidth, Min.MinHeight});
}

void TsSkinProvider::FollowOutline(LPARAM ClientPoint) {
  POINT At{GET_X_LPARAM(ClientPoint), GET_Y_LPARAM(ClientPoint)};
  ClientToScreen(FForm->WindowHandle(), &At);
  FOutline->Follow(At);
}

void TsSkinProvider::EndOutline(bool Apply) {
  const HWND Wnd = FForm->WindowHandle();
  RECT To = FOutline->Rect(), From;
  GetWindowRect(Wnd, &From);
  FOutline.reset();
  if (GetCapture() == Wnd) ReleaseCapture();
  if (!Apply || EqualRect(&To, &From)) return;
  // A child window is placed in its parent's client coordinates.
  if (GetWindowLongW(Wnd, GWL_STYLE) & WS_CHILD)
    MapWindowPoints(nullptr, GetParent(Wnd), reinterpret_cast<POINT *>(&To), 2);
  MoveWindow(Wnd, To.left, To.top, To.right - To.left, To.bottom - To.top, TRUE);
}

// A title button acts when it is released where it was pressed.
void TsSkinProvider::ButtonUp(TMessage &Message) {
  const int Code = static_cast<int>(Message.WParam);
  const int Pressed = std::exchange(FPressedButton, 0);
  if (!IsTitleButtonCode(Code) || Code == htSysMenu) {
    SavedWndProc(Message);
    return;
  }
  if (Code != Pressed) {
    SetHotButton(Code);
    return;
  }
  if (ExtraButtonIndex(Code) >= 0) {
    TitleButtonUp(Message);
    Message.WParam = 0;
    return;
  }
  Message.WParam = 0;
  switch (Code) {
  case htMinButton:
    SetHotButton(0);
    // A minimised window shows restore in this place, the main window too.
    if (FForm->WindowState() == wsMinimized)
      SendSystemCommand(SC_RESTORE);
    else if (FForm == Application()->MainForm())
      Application()->Minimize();
    else
      SendSystemCommand(SC_MINIMIZE);
    return;
  case htMaxButton:
    if (!Geometry().Enabled[sbMaximize]) return;
    SetHotButton(0);
    SendSystemCommand(FForm->WindowState() == wsMaximized ? SC_RESTORE : SC_MAXIMIZE);
    return;
  case htClose:
    Buttons[sbClose].State = 0;
    SendSystemCommand(SC_CLOSE);
    return;
  case htHelp:
    SendSystemCommand(SC_CONTEXTHELP);
    SetHotButton(0);
    return;
  case htChildClose:
  case htChildRestore:
  case htChildMinimize:
    ChildButtonUp(Code);
    return;
  }
}

// A maximised child's button acts on the active child, whose state change rebuilds the menu line.
void TsSkinProvider::ChildButtonUp(int Code) {
  SetHotButton(0);
  if (!MDIForm) return;
  const WPARAM Commands[] = {SC_CLOSE, SC_RESTORE, SC_MINIMIZE};
  MDIForm->SendToActiveChild(Commands[Code - htChildClose]);
}

void TsSkinProvider::DoubleClick(TMessage &Message) {
  if (Message.WParam == HTCAPTION) {
    const TsWindowCommands Commands = TitleCommands();
    const bool Normal = FForm->WindowState() == wsNormal;
    if (Normal ? Commands.Maximize.Enabled : Commands.Restore.Enabled)
      SendSystemCommand(Normal ? SC_MAXIMIZE : SC_RESTORE);
    Message.WParam = 0;
  } else if (Message.WParam == HTSYSMENU) {
    FForm->Close();
  }
}

void TsSkinProvider::SendSystemCommand(WPARAM Command) {
  SendMessageW(FForm->WindowHandle(), WM_SYSCOMMAND, Command, 0);
}

// Alt+Space asks a window for its system menu, Alt+- a multiple-document child (through its parent):
// the skinned one opens under the title icon, on its first item as the system's own does, so that
// the arrow keys go on from there (the menu's loop takes the Down arrow waiting for it).
bool TsSkinProvider::OpensSystemMenuByKey(const TMessage &Message) {
  if ((Message.WParam & 0xFFF0) != SC_KEYMENU || !SkinnedPopups()) return false;
  const wchar_t Key = static_cast<wchar_t>(Message.LParam);
  const bool Own = FForm->FormStyle == fsMDIChild ? Key == L'-' : Key == L' ';
  if (Own) {
    PostMessageW(FForm->WindowHandle(), WM_KEYDOWN, VK_DOWN, 0);
    ShowSystemMenuUnderIcon();
    return true;
  }
  if (Key != L'-') return false;
  TCustomForm *Child = FForm->FormStyle == fsMDIForm ? FForm->ActiveMDIChild() : nullptr;
  if (!Child || !Child->HandleAllocated()) return false;
  SendMessageW(Child->WindowHandle(), WM_SYSCOMMAND, SC_KEYMENU, L'-');
  return true;
}

void TsSkinProvider::SystemCommand(TMessage &Message) {
  if (OpensSystemMenuByKey(Message)) return;
  const WPARAM Command = Message.WParam & 0xFFF0;
  if (Message.WParam == (SC_MOVE | HTCAPTION)) FForm->Update();
  // "Move" chosen from the menu: the outline follows the mouse from where it is until a click.
  if (ResizeMode == rmBorder && Command == SC_MOVE && !FOutline) {
    POINT At;
    GetCursorPos(&At);
    StartOutline(HTCAPTION, MAKELPARAM(At.x, At.y));
    return;
  }
  if (TsSkinProvider *Main = MainOfChild()) {
    if (!ChildCommand(Message, *Main)) return;
  } else {
    SavedWndProc(Message);
  }
  if (Command != SC_MINIMIZE && Command != SC_MAXIMIZE && Command != SC_RESTORE) return;
  // The maximise button turns into restore and back: drawn anew in its normal state.
  Buttons[sbMaximize].State = 0;
  HotButton = 0;
  InvalidateFrame();
  UpdateSystemMenu();
}

// The main window's provider while this form is one of its multiple-document children.
TsSkinProvider *TsSkinProvider::MainOfChild() const {
  if (FForm->FormStyle != fsMDIChild || !MDIMainProvider || MDIMainProvider == this) return nullptr;
  return MDIMainProvider->FForm->IsDestroying() ? nullptr : MDIMainProvider;
}

// A child's window command. The main window shows a maximised child's icon and buttons in its menu
// line: while the child leaves its maximised state, the main frame holds its painting and is rebuilt
// once the child has its new state. Alt with a letter or Space is the main window's, whose menu line
// or system menu answers it; the child's own chain never sees it. False once the child may be gone.
bool TsSkinProvider::ChildCommand(TMessage &Message, TsSkinProvider &Main) {
  const WPARAM Command = Message.WParam & 0xFFF0;
  const bool LeavesMaximized = IsZoomed(FForm->WindowHandle()) && Command != SC_MAXIMIZE;
  if (LeavesMaximized) Main.HoldFrame(true);
  switch (Command) {
  case SC_KEYMENU:
    Main.HoldFrame(false);
    SendMessageW(Main.FForm->WindowHandle(), WM_SYSCOMMAND, Message.WParam, Message.LParam);
    return false;
  case SC_CLOSE:
    SavedWndProc(Message);
    if (LeavesMaximized) Main.RebuildAfterChildMaximized();
    Main.UpdateClientBars();
    return false;
  case SC_MINIMIZE:
    SavedWndProc(Message);
    if (LeavesMaximized) Main.RebuildAfterChildMaximized();
    SkinData.BGChanged = true;
    break;
  case SC_MAXIMIZE:
    SavedWndProc(Message);
    Main.MenuLineCount = -1;
    if (Main.MDIForm) Main.MDIForm->UpdateChildButtonsItem();
    break;
  case SC_RESTORE:
    HoldFrame(true);
    SavedWndProc(Message);
    HoldFrame(false);
    if (LeavesMaximized) Main.RebuildAfterChildMaximized();
    // The other children's frames were covered by the maximised one.
    for (int I = 0; TCustomForm *Other = Main.FForm->MDIChildren(I); ++I)
      if (Other != FForm && Other->HandleAllocated()) SendMessageW(Other->WindowHandle(), WM_NCPAINT, 1, 0);
    Application()->ProcessMessages();
    break;
  default:
    SavedWndProc(Message);
    Main.HoldFrame(false);
    return true;
  }
  Main.UpdateClientBars();
  return true;
}

// The main frame once a child left its maximised state: the menu line without the child's icon and
// buttons, the frame and the client window painted again.
void TsSkinProvider::RebuildAfterChildMaximized() {
  Application()->ProcessMessages();
  MenuLineCount = -1;
  if (MDIForm) MDIForm->UpdateChildButtonsItem();
  HoldFrame(false);
  SkinData.BGChanged = true;
  SendMessageW(FForm->WindowHandle(), WM_NCPAINT, 1, 0);
  if (FForm->ClientHandle()) SendMessageW(FForm->ClientHandle(), WM_NCPAINT, 1, 0);
}

void TsSkinProvider::UpdateClientBars() {
  if (MDIForm) MDIForm->UpdateScrollBars();
}

// Holds or lets go the frame's painting; a caption held meanwhile reaches the window when let go.
void TsSkinProvider::HoldFrame(bool Hold) {
  SkinData.Updating = Hold;
  if (Hold)
    SkinData.BGChanged = true;
  else
    ReleaseHeldCaption();
}

// While the frame is updating, a new caption is held back and shown from the copy; it reaches the
// window once updating ends.
bool TsSkinProvider::HoldsCaption() const { return SkinData.IsSkinned() && SkinData.IsUpdating(); }

bool TsSkinProvider::HandleCaptionText(TMessage &Message) {
  switch (Message.Msg) {
  case WM_SETTEXT:
    if (HoldsCaption()) {
      const auto *Text = reinterpret_cast<const wchar_t *>(Message.LParam);
      HeldCaption = Text ? Text : L"";
      Message.Result = TRUE;
      if (IsSkinnedNow()) FForm->Perform(CM_TEXTCHANGED);
    } else {
      SavedWndProc(Message);
    }
    // The system has drawn its own caption over the skinned one.
    RepaintFrame();
    return true;
  case WM_GETTEXT: {
    if (!HeldCaption || !HoldsCaption()) return false;
    auto *Buffer = reinterpret_cast<wchar_t *>(Message.LParam);
    if (Message.WParam == 0 || !Buffer) {
      Message.Result = 0;
      return true;
    }
    const std::size_t Length = std::min<std::size_t>(HeldCaption->size(), Message.WParam - 1);
    std::copy_n(HeldCaption->data(), Length, Buffer);
    Buffer[Length] = L'\0';
    Message.Result = static_cast<LRESULT>(Length);
    return true;
  }
  case WM_GETTEXTLENGTH:
    if (!HeldCaption || !HoldsCaption()) return false;
    Message.Result = static_cast<LRESULT>(HeldCaption->size());
    return true;
  default:
    return false;
  }
}

void TsSkinProvider::ReleaseHeldCaption() {
  if (!HeldCaption || HoldsCaption()) return;
  const std::wstring Text = *std::exchange(HeldCaption, std::nullopt);
  TMessage SetText{WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str()), 0};
  SavedWndProc(SetText);
  RepaintFrame();
}
