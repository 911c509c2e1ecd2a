/*
 * Turns a form's stored settings into a window and runs its life: layout, creation, showing, modal
 * running, focus and closing. Settings may be given before the window exists; they wait in fields
 * until CreateParams and CreateWnd use them. WndProc sees each message first, passes on to
 * TWinControl what it does not finish, and DefaultHandler picks the system procedure for the form
 * style. Multiple-document children live in a separate client window, reached through the
 * application's main form. ModalResult connects Close with the modal loop, and FActiveControl
 * connects activation, Tab and focus changes.
 */
#include "ui/Form.h"

#include <algorithm>
#include <utility>

#include "ui/ApplicationHost.h"
#include "ui/Exceptions.h"
#include "ui/Handles.h"
#include "ui/LayoutReader.h"
#include "ui/Menus.h"
#include "ui/PaintPause.h"
#include "ui/Screen.h"
#include "ui/WindowClass.h"
#include "ui/WindowSubclass.h"

namespace {

// The client numbers its children from here upward, and DefFrameProcW takes a WM_COMMAND with such
// an id as a request to activate that child. Ids of menu commands have to stay below it.
constexpr UINT FirstMDIChildId = 0xFF00;

// The extended styles that follow the border style and icons; a restyle replaces only these.
constexpr DWORD FrameExStyles = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_CONTEXTHELP;

// As the dialog manager does on Tab: a one-line field entered by the keyboard has its whole text
// selected, so that what is typed replaces it. The focus may rest on a child of the control (the edit
// of a combo box).
void SelectWholeTextOfFocus() {
  const HWND focus = GetFocus();
  if (!focus || (GetWindowLongW(focus, GWL_STYLE) & ES_MULTILINE)) return;
  // Controls that do not report DLGC_HASSETSEL, such as buttons, are left alone. The range 0 to -1
  // means the whole text.
  if (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(focus, EM_SETSEL, 0, -1);
}

// CreateParams and PlannedFrame both take their border bits here, so the frame reckoned before
// creation follows the style the window will get. A change for one changes the other.
DWORD BorderStyleBits(TFormBorderStyle style) {
  switch (style) {
  case bsNone:
    return WS_POPUP;
  case bsSingle:
  case bsToolWindow:
    return WS_CAPTION | WS_BORDER;
  case bsDialog:
    return WS_CAPTION | DS_MODALFRAME;
  // Covers the two sizeable kinds, the plain one and the tool window; the latter differs by its
  // extended style.
  default:
    return WS_CAPTION | WS_THICKFRAME;
  }
}

DWORD BorderExStyleBits(TFormBorderStyle style) {
  switch (style) {
  case bsDialog:
    return WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  case bsToolWindow:
  case bsSizeToolWin:
    return WS_EX_TOOLWINDOW;
  default:
    return 0;
  }
}

// The frame's first showing sizes its client again and again (shown, activated, maximised, placed
// beside the tool bars), and the client repaints its whole frame at each step: it is painted once,
// when the frame has its place.
class client_paint_pause {
public:
  // Without a client window the pause does nothing, so any form may use it.
  explicit client_paint_pause(HWND client) : FClient(client) {
    if (FClient) SendMessageW(FClient, WM_SETREDRAW, FALSE, 0);
  }
  ~client_paint_pause() {
    if (!FClient) return;
    SendMessageW(FClient, WM_SETREDRAW, TRUE, 0);
    // Turning redraw on again does not repaint what changed meanwhile, so the client, its frame
    // and its children are invalidated here.
    RedrawWindow(FClient, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  client_paint_pause(const client_paint_pause &) = delete;
  client_paint_pause &operator=(const client_paint_pause &) = delete;

private:
  HWND FClient;
};

// Goes depth first, a control before its own children. The form itself is not told here;
// FocusControlChanged does that before calling.
void BroadcastFocusChange(TWinControl *parent, TWinControl *focused) {
  for (TControl *c : parent->Controls()) {
    c->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(focused));
    if (auto *w = dynamic_cast<TWinControl *>(c)) BroadcastFocusChange(w, focused);
  }
}

} // namespace

TCustomForm::TCustomForm(TComponent *owner) : TWinControl(owner) {
  FVisible = false;
  FColor = clBtnFace;
  // Messages of the client window pass through this handler, which can be replaced. A replacement
  // has to call DefaultClientHandler for what it does not treat itself, or the client loses its
  // system behaviour.
  ClientWindowProc = [this](TMessage &m) { DefaultClientHandler(m); };
  Screen().AddForm(this);
}

TCustomForm::~TCustomForm() {
  ComponentState |= csDestroying;
  Screen().RemoveForm(this);
  // Other forms ask for the main form when they are created, centred or searched for shortcuts, so
  // no pointer to a destroyed one may remain.
  if (ApplicationHost().MainForm() == this) ApplicationHost().SetMainForm(nullptr);
}

// OnDestroy sees the whole form with its window and controls. What it throws is reported: the form
// is freed all the same.
void TCustomForm::BeforeDestruction() {
  try {
    if (OnDestroy) OnDestroy(this);
  } catch (...) {
    ApplicationHost().HandleException(this);
  }
  TWinControl::BeforeDestruction();
}

void TCustomForm::LoadLayout(const std::wstring &layoutName) {
  // The layout comes first because it connects OnCreate and makes the controls the handler works
  // with. Showing waits until last, so what OnCreate changes is in place before the form appears.
  ReadComponentLayout(this, layoutName);
  if (OnCreate) OnCreate(this);
  if (FVisible) Show();
}

void TCustomForm::CreateParams(TCreateParams &params) {
  TWinControl::CreateParams(params);
  // Assigned, not added: the base's style bits are dropped, and the lines below build on the
  // border style alone.
  params.Style = WS_CLIPCHILDREN | BorderStyleBits(FBorderStyle);
  params.ExStyle = BorderExStyleBits(FBorderStyle);
  if (FBorderIcons & biSystemMenu) params.Style |= WS_SYSMENU;
  const bool boxes =
      FBorderStyle != bsDialog && FBorderStyle != bsToolWindow && FBorderStyle != bsSizeToolWin;
  if (boxes && (FBorderIcons & biMinimize)) params.Style |= WS_MINIMIZEBOX;
  if (boxes && (FBorderIcons & biMaximize)) params.Style |= WS_MAXIMIZEBOX;
  // The system shows the help button only on a frame without minimise and maximise buttons.
  if ((FBorderIcons & biHelp) && !(params.Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
    params.ExStyle |= WS_EX_CONTEXTHELP;
  params.WndParent = nullptr;
  // Made at its maximised place while hidden, the form lays out its controls, takes its region and
  // builds its face once, for that place, rather than again when the shown window is maximised.
  if (FWindowState == wsMaximized && FormStyle != fsMDIChild) params.Style |= WS_MAXIMIZE;
  params.WinClassName = L"VantrelForm";
  if (FormStyle == fsMDIChild) {
    params.Style |= WS_CHILD | WS_CLIPSIBLINGS;
    params.WinClassName = L"VantrelMDIChild";
    params.DefaultProc = DefMDIChildProcW;
  } else if (FormStyle == fsMDIForm) {
    params.WinClassName = L"VantrelMDIFrame";
  } else if (TCustomForm *main = ApplicationHost().MainForm(); main && main != this) {
    // Owned by the main form's window, a secondary form stays above it and is minimised with it.
    // Handle() creates that window if it does not exist yet.
    params.WndParent = main->Handle();
  }
  // The system picks the place. Width and height stay as set for both values.
  if (Position == poDefault || Position == poDefaultPosOnly) params.X = params.Y = CW_USEDEFAULT;
}

// An MDI child is not created directly: the frame's client window must do it on WM_MDICREATE, so
// that it can place and number the child. Other styles take the base's way.
void TCustomForm::CreateWindowHandle(const TCreateParams &params) {
  if (FormStyle != fsMDIChild) {
    TWinControl::CreateWindowHandle(params);
    return;
  }
  TCustomForm *main = ApplicationHost().MainForm();
  if (!main || main->FormStyle != fsMDIForm)
    throw EInvalidOperation(L"Cannot create form. No MDI forms are currently active");
  MDICREATESTRUCTW create{params.WinClassName.c_str(),
                          params.Caption.c_str(),
                          GetModuleHandleW(nullptr),
                          params.X,
                          params.Y,
                          params.Width,
                          params.Height,
                          params.Style,
                          0};
  BeginWindowCreation(this);
  // Handle() is asked before ClientHandle() because creating the frame's window also creates the
  // client; read earlier, the client handle could still be null.
  auto wnd = reinterpret_cast<HWND>(SendMessageW(main->Handle() ? main->ClientHandle() : nullptr,
                                                 WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  EndWindowCreation();
  // Messages sent during creation may already have linked the form and set FHandle; it is linked
  // here if they have not.
  if (wnd && !FHandle) LinkControl(wnd, this), FHandle = wnd;
  if (!FHandle) return;
  // The frame may have chosen the place (a cascade): later size changes keep it.
  RECT r;
  GetWindowRect(FHandle, &r);
  // The stored place of a child is relative to the client window, while GetWindowRect answers in
  // screen coordinates.
  MapWindowPoints(nullptr, main->ClientHandle(), reinterpret_cast<POINT *>(&r), 2);
  FLeft = r.left, FTop = r.top;
}

// The client window is made before the controls are aligned, as alignment also sizes it, and the
// menu bar is attached before that too, since it takes height from the client area.
void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  if (HICON icon = ApplicationHost().Icon()) {
    SendMessageW(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(FHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }
  if (FormStyle == fsMDIForm) CreateClientWindow();
  if (FMenu) AttachMenu();
  RealignControls();
}

void TCustomForm::CreateClientWindow() {
  CLIENTCREATESTRUCT ccs{nullptr, FirstMDIChildId};
  RECT r = ClientRect();
  // MDIS_ALLCHILDSTYLES makes the client respect the style bits that CreateParams chose for a
  // child; without it the client applies its own default frame to every child.
  FClientHandle = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL |
                                      WS_VSCROLL | MDIS_ALLCHILDSTYLES,
                                  0, 0, r.right, r.bottom, FHandle, nullptr, GetModuleHandleW(nullptr), &ccs);
  SubclassWindow(FClientHandle, ClientSubclassProc, this);
  // A client without children shows no scroll bars. Hidden now, while nothing is shown, they are
  // not drawn first only to be taken away when the client first counts its children.
  ShowScrollBar(FClientHandle, SB_BOTH, FALSE);
  // The client lies beneath the form's own controls (tool bar, panels).
  SetWindowPos(FClientHandle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// An exception must not travel through the system's window code, so it is reported here and the
// message ends with the result reached so far.
LRESULT TCustomForm::ClientSubclassProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, void *data) {
  auto *form = static_cast<TCustomForm *>(data);
  TMessage m{msg, wParam, lParam, 0};
  try {
    form->ClientWindowProc(m);
  } catch (...) {
    ApplicationHost().HandleException(form);
  }
  // Cleared after the handler has run, because DefaultClientHandler still needs the handle to pass
  // on this last message.
  if (msg == WM_NCDESTROY) form->FClientHandle = nullptr;
  return m.Result;
}

void TCustomForm::DefaultClientHandler(TMessage &message) {
  if (FClientHandle)
    message.Result = CallOriginalProc(FClientHandle, message.Msg, message.WParam, message.LParam);
}

// The base places the aligned controls and leaves in rect what they did not take; the MDI client
// fills that rest. ContentOffset shifts the whole layout beforehand.
void TCustomForm::AlignControls(RECT &rect) {
  OffsetRect(&rect, ContentOffset.x, ContentOffset.y);
  TWinControl::AlignControls(rect);
  if (FClientHandle)
    SetWindowPos(FClientHandle, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// DefFrameProcW also needs the client's handle, and a child must end in DefMDIChildProcW, or
// activation, maximising and the system keys of MDI windows stop working. Before the window exists
// the result is left unchanged.
void TCustomForm::DefaultHandler(TMessage &message) {
  if (!FHandle) return;
  if (FormStyle == fsMDIForm)
    message.Result = DefFrameProcW(FHandle, FClientHandle, message.Msg, message.WParam, message.LParam);
  else if (FormStyle == fsMDIChild)
    message.Result = DefMDIChildProcW(FHandle, message.Msg, message.WParam, message.LParam);
  else
    message.Result = DefWindowProcW(FHandle, message.Msg, message.WParam, message.LParam);
}

// A case that returns has finished the message; one that breaks lets TWinControl handle it as
// well.
void TCustomForm::WndProc(TMessage &message) {
  switch (message.Msg) {
  case WM_CLOSE:
    Close();
    return;
  case CM_RELEASE:
    FreeAfterDispatch();
    return;
  case WM_COMMAND:
    // A zero LParam and a zero high word mark a menu choice; control notifications carry a window
    // handle in LParam. Ids the form's menu does not know go on, among them those of MDI children.
    if (message.LParam == 0 && HIWORD(message.WParam) == 0 && FMenu &&
        FMenu->DispatchCommand(LOWORD(message.WParam)))
      return;
    break;
  // Menu items are measured and painted by their own events, whichever menu of ours is shown.
  case WM_MEASUREITEM:
    if (MenuMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT *>(message.LParam))) {
      message.Result = TRUE;
      return;
    }
    break;
  case WM_DRAWITEM:
    if (MenuDrawItem(*reinterpret_cast<DRAWITEMSTRUCT *>(message.LParam))) {
      message.Result = TRUE;
      return;
    }
    break;
  case WM_INITMENUPOPUP:
    MenuInitPopup(reinterpret_cast<HMENU>(message.WParam));
    break;
  case CM_MENUCHANGED:
    if (FMenu && FHandle && FormStyle != fsMDIChild) {
      ::SetMenu(FHandle, FMenu->Handle());
      DrawMenuBar(FHandle);
    }
    return;
  case WM_SIZE:
    // The frame places its MDI client itself, beside the aligned controls.
    if (FormStyle == fsMDIForm) {
      WindowResized();
      message.Result = 0;
      return;
    }
    break;
  case WM_GETMINMAXINFO: {
    auto *info = reinterpret_cast<MINMAXINFO *>(message.LParam);
    // A limit of 0 means none: the value the system filled in stays.
    if (Constraints.MinWidth) info->ptMinTrackSize.x = Constraints.MinWidth;
    if (Constraints.MinHeight) info->ptMinTrackSize.y = Constraints.MinHeight;
    if (Constraints.MaxWidth) info->ptMaxTrackSize.x = Constraints.MaxWidth;
    if (Constraints.MaxHeight) info->ptMaxTrackSize.y = Constraints.MaxHeight;
    break;
  }
  case WM_ACTIVATE:
    if (FormStyle == fsMDIChild) break;
    // The base runs first because the system's default handling gives the focus to the form's own
    // window; Activated then moves it to the remembered control.
    TWinControl::WndProc(message);
    Activated(LOWORD(message.WParam) != WA_INACTIVE);
    return;
  case WM_MDIACTIVATE:
    TWinControl::WndProc(message);
    // Both the child losing activation and the one gaining it get this message, and LParam names
    // the one gaining it.
    Activated(reinterpret_cast<HWND>(message.LParam) == FHandle);
    return;
  case WM_SHOWWINDOW:
    // Keeps the field true when the window is shown by some way other than Show.
    if (message.WParam && !FVisible) FVisible = true;
    break;
  case CM_DIALOGKEY:
    // Tab with Ctrl or Alt is not taken, which leaves Ctrl+Tab to switch between MDI children.
    // Shift reverses the direction.
    if (message.WParam == VK_TAB && !(KeyboardShiftState() & (ssCtrl | ssAlt))) {
      SelectNext(FActiveControl, !(KeyboardShiftState() & ssShift));
      message.Result = 1;
      return;
    }
    break;
  }
  TWinControl::WndProc(message);
  if (message.Msg == WM_PAINT && OnPaint && !message.WParam) OnPaint(this);
}

void TCustomForm::Activated(bool active) {
  // Repeated reports of the same state are dropped, so the handlers run once for each change.
  if (active == FActive) return;
  FActive = active;
  if (FormStyle != fsMDIChild) Screen().FormActivated(this, active);
  // Returns the focus to the control that had it when the form was left. A control without a
  // window yet is passed over rather than created here.
  if (active && FActiveControl && FActiveControl->HandleAllocated())
    ::SetFocus(FActiveControl->WindowHandle());
  if (TNotifyEvent &event = active ? OnActivate : OnDeactivate) event(this);
}

namespace {

// Takes the part of the path after the dot: "HorzScrollBar.Range" arrives as "Range", the prefix
// being 14 characters long. False tells the caller that the name is unknown.
bool ApplyScrollBarProperty(TControlScrollBar &bar, const std::wstring &name, const TLayoutValue &value,
                            TLayoutContext &context) {
  if (name == L"Range")
    bar.Range = context.Integer(value);
  else if (name == L"Increment")
    bar.Increment = context.Integer(value);
  else if (name == L"Smooth")
    bar.Smooth = context.Boolean(value);
  else if (name == L"Visible")
    bar.Visible = context.Boolean(value);
  else
    return false;
  return true;
}

} // namespace

// Tries the form's own names and hands the others to the base. WindowState and ActiveControl are
// just stored here, with no window shown and no focus moved; Show applies them later. Border
// changes go through their setters, which restyle a window that already exists.
bool TCustomForm::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                TLayoutContext &context) {
  if (path == L"FormStyle")
    FormStyle = context.Enum(value, {L"fsNormal", L"fsMDIChild", L"fsMDIForm", L"fsStayOnTop"}, FormStyle);
  else if (path == L"BorderStyle")
    SetBorderStyle(context.Enum(
        value, {L"bsNone", L"bsSingle", L"bsSizeable", L"bsDialog", L"bsToolWindow", L"bsSizeToolWin"},
        FBorderStyle));
  else if (path == L"BorderIcons")
    SetBorderIcons(context.Set(value, {L"biSystemMenu", L"biMinimize", L"biMaximize", L"biHelp"}));
  else if (path == L"AutoScroll")
    AutoScroll = context.Boolean(value);
  else if (path.starts_with(L"HorzScrollBar."))
    return ApplyScrollBarProperty(HorzScrollBar, path.substr(14), value, context);
  else if (path.starts_with(L"VertScrollBar."))
    return ApplyScrollBarProperty(VertScrollBar, path.substr(14), value, context);
  else if (path == L"KeyPreview")
    KeyPreview = context.Boolean(value);
  else if (path == L"WindowState")
    FWindowState = context.Enum(value, {L"wsNormal", L"wsMinimized", L"wsMaximized"}, FWindowState);
  else if (path == L"Position")
    Position = context.Enum(
        value, {L"poDesigned", L"poDefault", L"poDefaultPosOnly", L"poScreenCenter", L"poMainFormCenter"},
        Position);
  else if (path == L"ClientWidth")
    SetClientWidth(context.Integer(value));
  else if (path == L"ClientHeight")
    SetClientHeight(context.Integer(value));
  else if (path == L"Menu")
    context.Reference<TMainMenu>(value, [this](TMainMenu *m) { SetMenu(m); });
  else if (path == L"ActiveControl")
    context.Reference<TWinControl>(value, [this](TWinControl *c) { FActiveControl = c; });
  else if (path == L"OnCreate")
    OnCreate = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnDestroy")
    OnDestroy = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnShow")
    OnShow = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnHide")
    OnHide = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnActivate")
    OnActivate = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnDeactivate")
    OnDeactivate = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnPaint")
    OnPaint = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnClose")
    OnClose = context.Handler<TCloseEvent>(value);
  else if (path == L"OnCloseQuery")
    OnCloseQuery = context.Handler<TCloseQueryEvent>(value);
  else
    return TWinControl::ApplyProperty(path, value, context);
  return true;
}

// Before the window is made: how far its frame, caption and menu bar will reach around the client
// area (left and top negative).
RECT TCustomForm::PlannedFrame() const {
  DWORD style = BorderStyleBits(FBorderStyle) | (FormStyle == fsMDIChild ? WS_CHILD : 0);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style, FMenu != nullptr && FormStyle != fsMDIChild,
                     BorderExStyleBits(FBorderStyle));
  return frame;
}

// Without a window the client size is the outer size less the planned frame. With a frame of {-8,
// -31, 8, 8}, a form of 400 by 300 has a client area of 384 by 261.
RECT TCustomForm::ClientRect() const {
  if (FHandle) return TWinControl::ClientRect();
  const RECT frame = PlannedFrame();
  return {0, 0, FWidth - (frame.right - frame.left), FHeight - (frame.bottom - frame.top)};
}

// A child of the multiple-document frame is placed in the frame's client window.
POINT TCustomForm::ClientOrigin() const {
  if (FHandle) return TWinControl::ClientOrigin();
  const RECT frame = PlannedFrame();
  // The frame's left and top are negative, so subtracting them moves inward: left 100 with -8
  // gives 108.
  POINT p{FLeft - frame.left, FTop - frame.top};
  TCustomForm *main = ApplicationHost().MainForm();
  if (FormStyle == fsMDIChild && main && main->ClientHandle()) ::ClientToScreen(main->ClientHandle(), &p);
  return p;
}

void TCustomForm::SetClientSize(int width, int height) {
  RECT c = ClientRect();
  // Grows the outer size by what the client area lacks. At outer width 400 and client width 384,
  // asking for 500 gives 516. It works before and after creation, because ClientRect covers both.
  SetBounds(FLeft, FTop, FWidth + width - c.right, FHeight + height - c.bottom);
}

bool TCustomForm::Showing() const { return FHandle && IsWindowShown(FHandle); }

TWindowState TCustomForm::WindowState() const {
  // Before creation the wish is all there is; afterwards the window is asked, since the user may
  // have changed its state.
  if (!FHandle) return FWindowState;
  if (IsIconic(FHandle)) return wsMinimized;
  if (IsZoomed(FHandle)) return wsMaximized;
  return wsNormal;
}

void TCustomForm::SetWindowState(TWindowState state) {
  FWindowState = state;
  // For a hidden window the state is just remembered; TakePlace applies it at the next showing.
  if (FHandle && IsWindowVisible(FHandle)) WindowStateApplied();
}

void TCustomForm::WindowStateApplied() {
  // Indexed by FWindowState, so the order must follow TWindowState: normal, minimised, maximised.
  static const int commands[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
  if (FormStyle == fsMDIChild && FWindowState == wsMaximized) {
    ShowWindow(FHandle, SW_SHOW);
    // The client has to maximise a child itself, so that it can join the child's caption and
    // buttons to the frame.
    SendMessageW(GetParent(FHandle), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(FHandle), 0);
  } else {
    ShowWindow(FHandle, commands[FWindowState]);
  }
}

// On a form already visible this just activates it and brings it to the front: no new placing, no
// OnShow and no change of focused control.
void TCustomForm::Show() {
  FVisible = true;
  Handle();
  const bool opening = !IsWindowVisible(FHandle);
  if (opening) {
    // OnShow comes after this, so its handler finds the window visible at its final place and
    // size.
    TakePlace();
    if (OnShow) OnShow(this);
  }
  if (FormStyle == fsMDIChild)
    SendMessageW(GetParent(FHandle), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(FHandle), 0);
  else
    SetForegroundWindow(FHandle);
  BringToFront();
  if (opening) FocusFirstControl();
}

void TCustomForm::TakePlace() {
  // Held to the end of the method. The place is set before the window is shown, so that it does
  // not appear in one spot and jump to another.
  const client_paint_pause pause(FClientHandle);
  PlaceByPosition();
  WindowStateApplied();
  RealignControls();
}

void TCustomForm::PlaceByPosition() {
  if (FormStyle == fsMDIChild || (Position != poScreenCenter && Position != poMainFormCenter)) return;
  RECT area = Screen().WorkAreaRect();
  TCustomForm *main = ApplicationHost().MainForm();
  // When there is no main form window to centre on, or this is the main form, the work area stays
  // the base.
  if (Position == poMainFormCenter && main && main != this && main->HandleAllocated())
    GetWindowRect(main->WindowHandle(), &area);
  // In an area from 0 to 1920 a form 400 wide gets left (1920 - 400) / 2 = 760. A form larger than
  // the area reaches past both sides equally.
  SetBounds(area.left + (area.right - area.left - FWidth) / 2,
            area.top + (area.bottom - area.top - FHeight) / 2, FWidth, FHeight);
}

namespace {

// The program's enabled, visible top-level windows, disabled while a modal form is up.
class disabled_windows {
public:
  explicit disabled_windows(HWND keep) : keep_(keep) {
    EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(this));
    for (HWND wnd : windows_)
      EnableWindow(wnd, FALSE);
  }
  ~disabled_windows() {
    // A window may have been destroyed while the modal form was up, so each handle is tested
    // first.
    for (HWND wnd : windows_)
      if (IsWindow(wnd)) EnableWindow(wnd, TRUE);
  }
  disabled_windows(const disabled_windows &) = delete;
  disabled_windows &operator=(const disabled_windows &) = delete;

private:
  static BOOL CALLBACK Collect(HWND wnd, LPARAM self) {
    auto *list = reinterpret_cast<disabled_windows *>(self);
    // Windows already disabled are not collected. With nested modal forms the inner one therefore
    // does not enable what the outer one still holds disabled.
    if (wnd != list->keep_ && IsWindowVisible(wnd) && IsWindowEnabled(wnd)) list->windows_.push_back(wnd);
    return TRUE;
  }
  HWND keep_;
  std::vector<HWND> windows_;
};

// A control of the windows a modal form disables is no longer under the mouse: the system may never
// report that the mouse left it (the form opening under a still pointer, or beside it over the windows
// it disables), and the pointer coming back must be an entry again, with its hint.
void ForgetMouseControlOutside(const TCustomForm *modal) {
  if (TControl *control = MouseControl(); control && control->ParentForm() != modal) SetMouseControl(nullptr);
}

} // namespace

// Runs a message loop of its own until ModalResult is set and the form agrees to close, then
// returns that result.
TModalResult TCustomForm::ShowModal() {
  if (FModal || Showing() || FormStyle == fsMDIChild)
    throw EInvalidOperation(L"Cannot make a visible window modal");
  HWND previous = GetActiveWindow();
  // A result left from an earlier run would end the loop before the first message.
  ModalResult = mrNone;
  TCloseAction action = caHide;
  {
    // While this is set, Close merely records mrCancel and leaves the closing to the loop below.
    scoped_flag modal(FModal);
    // Handle() creates the window now, so it can be named as the one to keep enabled.
    disabled_windows others(Handle());
    // The press that opened the form may still hold the mouse for its window (a windowless button's
    // parent): the first click in the form would go there.
    if (const HWND captured = GetCapture()) SendMessageW(captured, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    ForgetMouseControlOutside(this);
    Show();
    while (ModalResult == mrNone) {
      ApplicationHost().HandleMessage();
      // When the program is ending, the form is not asked whether it may close. Otherwise a result
      // goes to CloseModal, which may set ModalResult back to mrNone and so keep the loop running.
      if (ApplicationHost().Terminated())
        ModalResult = mrCancel;
      else if (ModalResult != mrNone)
        action = CloseModal();
    }
    if (FHandle) Hide();
  }
  // The other windows are enabled again by now, as the scope above has ended. The previous window
  // may have been destroyed in the meantime.
  if (previous && IsWindow(previous)) SetActiveWindow(previous);
  // Read before Release, which frees the form at once if it has no window.
  const TModalResult result = ModalResult;
  if (action == caFree) Release();
  return result;
}

// The modal loop saw a result: the form may still refuse to close.
TCloseAction TCustomForm::CloseModal() {
  TCloseAction action = caHide;
  if (!CloseQuery())
    action = caNone;
  else if (OnClose)
    OnClose(this, action);
  // Clearing the result makes the loop in ShowModal go on as if nothing had been chosen.
  if (action == caNone) ModalResult = mrNone;
  return action;
}

// An MDI frame asks its children first and stops at the first refusal, in which case its own
// OnCloseQuery is not asked.
bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (FormStyle == fsMDIForm)
    for (int i = 0; i < MDIChildCount() && canClose; ++i)
      canClose = MDIChildren(i)->CloseQuery();
  if (canClose && OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  if (FModal) {
    // The loop in ShowModal then calls CloseModal, which puts the questions; asking here as well
    // would ask the user twice.
    ModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // The usual action by kind of form, which OnClose may replace: an MDI child is minimised, the
  // main form freed, others hidden.
  TCloseAction action = FormStyle == fsMDIChild ? caMinimize : caHide;
  if (ApplicationHost().MainForm() == this) action = caFree;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  // For the main form, every action but caNone ends the program, even caHide or caMinimize.
  if (ApplicationHost().MainForm() == this) {
    ApplicationHost().Terminate();
    return;
  }
  if (action == caHide)
    Hide();
  else if (action == caMinimize)
    SetWindowState(wsMinimized);
  else
    Release();
}

void TCustomForm::Release() {
  // Posted, so that a handler of this form still on the call stack can finish before the form is
  // freed. Without a window there is nowhere to post to and the form is gone when this returns;
  // callers must not touch it afterwards.
  if (FHandle)
    PostMessageW(FHandle, CM_RELEASE, 0, 0);
  else
    Free(this);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  // Setting the value it already has costs no restyling. Without a window, the stored value is
  // used at creation.
  if (std::exchange(FBorderStyle, style) != style) FrameChanged();
}

void TCustomForm::SetBorderIcons(unsigned icons) {
  if (std::exchange(FBorderIcons, icons) != icons) FrameChanged();
}

// Restyles the live window in place: its frame is drawn anew, its place and state kept.
void TCustomForm::FrameChanged() {
  if (!FHandle) return;
  TCreateParams params;
  CreateParams(params);
  constexpr DWORD kept = WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE;
  const DWORD style = (GetWindowLongW(FHandle, GWL_STYLE) & kept) | params.Style;
  const DWORD exStyle = (GetWindowLongW(FHandle, GWL_EXSTYLE) & ~FrameExStyles) | params.ExStyle;
  SetWindowLongW(FHandle, GWL_STYLE, static_cast<LONG>(style));
  SetWindowLongW(FHandle, GWL_EXSTYLE, static_cast<LONG>(exStyle));
  // The system keeps using the old frame measurements after a style change until SWP_FRAMECHANGED
  // makes it compute them again.
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// True means the message is used up and must not be dispatched. With KeyPreview the form's key
// handlers see it before the focused control does.
bool TCustomForm::PreviewKey(MSG &msg) {
  const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  if (KeyPreview && msg.hwnd != FHandle) {
    if (down) {
      WORD key = static_cast<WORD>(msg.wParam);
      KeyDown(key, KeyboardShiftState());
      // A handler swallows the key by setting it to 0; any other value it leaves replaces the
      // original in the message.
      if (!key) return true;
      msg.wParam = key;
    } else if (msg.message == WM_CHAR) {
      auto ch = static_cast<wchar_t>(msg.wParam);
      KeyPress(ch);
      if (!ch) return true;
      msg.wParam = ch;
    }
  }
  // Tests the key as the handler left it, so a replaced key can run a different menu item.
  // Character messages and key releases are not tested.
  return down && IsShortCut(static_cast<WORD>(msg.wParam));
}

// A key that a menu item shows runs the item: the form's own menu, then the frame's for a child.
bool TCustomForm::IsShortCut(WORD key) {
  // Ctrl+S, for example, becomes 'S' with scCtrl. The key has to match together with its
  // modifiers, so Ctrl+Shift+S is another shortcut.
  const TShiftState shift = KeyboardShiftState();
  const TShortCut shortCut = ShortCut(key, (shift & ssShift ? scShift : 0) | (shift & ssCtrl ? scCtrl : 0) |
                                               (shift & ssAlt ? scAlt : 0));
  if (FMenu && FMenu->IsShortCut(shortCut)) return true;
  TCustomForm *main = ApplicationHost().MainForm();
  return FormStyle == fsMDIChild && main && main != this && main->IsShortCut(key);
}

void TCustomForm::SetFocus() {
  if (FHandle) ::SetFocus(FHandle);
}

void TCustomForm::SetMenu(TMainMenu *menu) {
  // The menu being replaced has to let go of this window. The new one is attached now if the
  // window exists, otherwise by CreateWnd.
  if (FMenu && FMenu != menu) FMenu->SetWindow(nullptr);
  FMenu = menu;
  if (FHandle) AttachMenu();
}

void TCustomForm::AttachMenu() {
  // A child window cannot carry a menu bar. The menu stays in FMenu, where its shortcuts and
  // commands are still found.
  if (FormStyle == fsMDIChild) return;
  if (FMenu) FMenu->SetWindow(FHandle);
  ::SetMenu(FHandle, FMenu ? FMenu->Handle() : nullptr);
}

void TCustomForm::SetActiveControl(TWinControl *control) {
  // Remembered even if it cannot take the focus now; FocusFirstControl tries it again when the
  // form opens.
  FActiveControl = control;
  if (control && FHandle && control->CanFocus()) control->SetFocus();
}

TCustomForm *TControl::ParentForm() const {
  // Climbs to the outermost parent and tests just that one: a control whose topmost parent is not
  // a form gets null, and a form without a parent gets itself.
  const TControl *c = this;
  while (c->Parent())
    c = c->Parent();
  return dynamic_cast<TCustomForm *>(const_cast<TControl *>(c));
}

void TCustomForm::FocusControlChanged(TWinControl *control) {
  if (control == FActiveControl) return;
  TWinControl *old = FActiveControl;
  // Set before CM_EXIT is sent, so code run by the leaving control already sees the new one as
  // active.
  FActiveControl = control;
  if (old) old->Perform(CM_EXIT);
  // The exit handler may have moved the focus elsewhere. The nested call has then changed
  // FActiveControl, and this control must not be told that it was entered.
  if (FActiveControl == control) control->Perform(CM_ENTER);
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
  BroadcastFocusChange(this, control);
}

// Forgotten without CM_EXIT: a leaving control may be half taken down already.
void TCustomForm::ControlLeaving(TControl *control) {
  // Climbs from the active control, so removing a panel that contains it clears the field as well
  // as removing the control itself.
  for (const TControl *c = FActiveControl; c; c = c->Parent())
    if (c == control) {
      FActiveControl = nullptr;
      return;
    }
}

// Walks the tab lists depth first, a control before its children. A panel without a tab stop
// holding A and B, followed by C, gives A, B, C: the panel is left out but its children count.
std::vector<TWinControl *> TCustomForm::FocusOrder() const {
  std::vector<TWinControl *> order;
  std::function<void(const TWinControl *)> collect = [&](const TWinControl *parent) {
    for (TWinControl *w : parent->TabList()) {
      if (w->TabStop && w->CanFocus()) order.push_back(w);
      collect(w);
    }
  };
  collect(this);
  return order;
}

void TCustomForm::FocusFirstControl() {
  // The control named by the layout or by code comes first; the tab order decides if there is none
  // or it cannot take the focus.
  if (FActiveControl && FActiveControl->CanFocus()) {
    FActiveControl->SetFocus();
    return;
  }
  const std::vector<TWinControl *> order = FocusOrder();
  if (!order.empty()) order.front()->SetFocus();
}

void TCustomForm::SelectNext(TWinControl *current, bool forward) {
  const std::vector<TWinControl *> order = FocusOrder();
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), current);
  // An unknown or null current control starts just outside the order. With three controls, forward
  // starts at 2 and steps to 0, the first; backward starts at 0 and steps to 2, the last.
  size_t index = it == order.end() ? (forward ? order.size() - 1 : 0) : it - order.begin();
  // The size is added before subtracting because the index is unsigned: 0 - 1 would wrap round to
  // a huge number.
  index = forward ? (index + 1) % order.size() : (index + order.size() - 1) % order.size();
  order[index]->SetFocus();
  SelectWholeTextOfFocus();
}

std::vector<TCustomForm *> TCustomForm::ChildrenInZOrder() const {
  std::vector<TCustomForm *> children;
  if (!FClientHandle) return children;
  // Runs from the topmost child to the lowest. Windows in the client that do not belong to an MDI
  // child form are skipped.
  for (HWND w = GetWindow(FClientHandle, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    if (auto *form = dynamic_cast<TCustomForm *>(FromHandle(w)); form && form->FormStyle == fsMDIChild)
      children.push_back(form);
  return children;
}

// Counted anew from the windows at each call. Activating a child changes the z order, so an index
// for MDIChildren may name another form afterwards.
int TCustomForm::MDIChildCount() const { return static_cast<int>(ChildrenInZOrder().size()); }

TCustomForm *TCustomForm::MDIChildren(int index) const {
  auto children = ChildrenInZOrder();
  return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
}

TCustomForm *TCustomForm::ActiveMDIChild() const {
  if (!FClientHandle) return nullptr;
  // The client keeps track of the active child, so it is asked directly and the z order is not
  // searched.
  auto active = reinterpret_cast<HWND>(SendMessageW(FClientHandle, WM_MDIGETACTIVE, 0, 0));
  return dynamic_cast<TCustomForm *>(FromHandle(active));
}
