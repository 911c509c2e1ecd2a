/*
 * Gives windowless and windowed controls their shared behaviour on top of Win32 windows. A window
 * message enters MainWndProc, passes through the control's replaceable WindowProc to WndProc, and
 * may be reflected to the child that raised it or handed to a windowless child under the mouse
 * before it ends in DefaultHandler and the native procedure. Many state changes travel the same
 * road as CM_ messages sent with Perform, so a replaced WindowProc sees them too. Windows are made
 * on demand by Handle, parent before child, and are taken down child before parent, with the text
 * kept in between. Bounds changes flow down to anchored and aligned children and back up as
 * realign requests, with guards that stop the recursion.
 */
#include "ui/Control.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "ui/ControlHost.h"
#include "ui/Exceptions.h"
#include "ui/FocusWatch.h"
#include "ui/Handles.h"
#include "ui/PaintPause.h"
#include "ui/WindowClass.h"

namespace {

// Neither of these two pointers owns its control. The TControl destructor clears them, so no later
// mouse message goes to a control that has been freed.
TControl *GMouseControl = nullptr;   // under the mouse, windowless ones included
TControl *GCaptureControl = nullptr; // windowless control holding its parent's capture

bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }

POINT MessagePoint(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Holds a control-state flag for a scope, on every path.
class state_scope {
public:
  state_scope(TControlState &state, TControlStateFlag flag) : FState(state), FFlag(flag) { FState |= flag; }
  // The flag is cleared, not put back to its earlier value: with two nested scopes on one flag,
  // the end of the inner one clears it for the outer one as well.
  ~state_scope() { FState &= ~FFlag; }
  state_scope(const state_scope &) = delete;
  state_scope &operator=(const state_scope &) = delete;

private:
  TControlState &FState;
  TControlStateFlag FFlag;
};

// The multiple-document child a window stands in, or none.
HWND MDIChildAround(HWND wnd) {
  // The climb stops at the first window without WS_CHILD, because for a popup window GetParent
  // answers with the owner, which does not contain it.
  for (; wnd && (GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD); wnd = GetParent(wnd))
    if (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_MDICHILD) return wnd;
  return nullptr;
}

// The control of the window that has the focus, when it is this window or lies within it.
TWinControl *FocusedWithin(HWND wnd) {
  HWND focus = GetFocus();
  if (!focus || (focus != wnd && !IsChild(wnd, focus))) return nullptr;
  // The focus may be in an inner window that a native control made for itself, such as the edit
  // part of a combo box. Such a window has no linked control, so the search climbs to the nearest
  // one that has.
  for (HWND w = focus; w; w = GetParent(w))
    if (TWinControl *control = TWinControl::FromHandle(w)) return control;
  return nullptr;
}

// An id no child of the parent uses: each child window has its own (ids from 0xFF00 are the
// multiple-document children's).
UINT FreeControlId(HWND parent) {
  static UINT next = 0;
  for (;;) {
    // Runs through 1 to 0xFEFF and starts again: after 0xFEFF the remainder is 0 and the next id
    // is 1. Neither 0 nor an id from 0xFF00 up can come out.
    next = next % 0xFEFF + 1;
    if (!GetDlgItem(parent, static_cast<int>(next))) return next;
  }
}

// Runs a change of a control's font without it counting as the user's own choice.
thread_local bool GAssigningParentFont = false;

// Answers null for a code that is not in the table, crDefault among them, which tells the caller
// to leave the cursor to the window class.
HCURSOR SystemCursor(TCursor cursor) {
  static const std::pair<TCursor, const wchar_t *> cursors[] = {
      {crArrow, IDC_ARROW},       {crCross, IDC_CROSS},    {crIBeam, IDC_IBEAM},
      {crSizeNESW, IDC_SIZENESW}, {crSizeNS, IDC_SIZENS},  {crSizeNWSE, IDC_SIZENWSE},
      {crSizeWE, IDC_SIZEWE},     {crHourGlass, IDC_WAIT}, {crHandPoint, IDC_HAND}};
  for (const auto &[code, id] : cursors)
    if (code == cursor) return LoadCursorW(nullptr, id);
  return nullptr;
}

// Over the client area a window shows the cursor of its windowless child under the mouse, else
// its own; crDefault leaves the window class's cursor. Answers whether a cursor was set.
bool SetControlCursor(const TWinControl &control, const TMessage &message) {
  const HWND wnd = control.WindowHandle();
  // A child's WM_SETCURSOR is passed up to its parents by the default procedure. Without the
  // window test a parent would put its own cursor over that of a windowed child.
  if (reinterpret_cast<HWND>(message.WParam) != wnd || LOWORD(message.LParam) != HTCLIENT) return false;
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(wnd, &p);
  const TControl *child = control.ControlAtPos(p, true);
  const HCURSOR cursor = SystemCursor(child && child->Cursor != crDefault ? child->Cursor : control.Cursor);
  if (cursor) SetCursor(cursor);
  return cursor != nullptr;
}

// The top-level window that keeps the focus of the control's window, if it does.
TFocusHost *FocusHostOf(const TControl *control) {
  // Climbs to the topmost parent and answers null when that is no focus host, as for a control
  // whose parents are not yet placed in one.
  while (control->Parent())
    control = control->Parent();
  return dynamic_cast<TFocusHost *>(const_cast<TControl *>(control));
}

// Before a control's window goes, the window that kept its focus forgets it: the system moves the
// focus on as the window goes, and the old focus must not be told of it then.
void LeaveFocusHost(TWinControl &parent, TControl &control) {
  if (TFocusHost *host = FocusHostOf(&parent)) host->ControlLeaving(&control);
}

} // namespace

TControlServices &ControlServices() {
  // Built at the first call, so it can be used from static initialisers elsewhere. The hooks may
  // be unset; the callers here take a copy and test it before calling.
  static TControlServices services;
  return services;
}

TShiftState KeysToShiftState(WPARAM keys) {
  TShiftState s = 0;
  if (keys & MK_SHIFT) s |= ssShift;
  if (keys & MK_CONTROL) s |= ssCtrl;
  if (keys & MK_LBUTTON) s |= ssLeft;
  if (keys & MK_RBUTTON) s |= ssRight;
  if (keys & MK_MBUTTON) s |= ssMiddle;
  // Mouse messages carry no flag for Alt, so it is read from the keyboard; a negative key state
  // means the key is down.
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

// GetKeyState answers for the time of the message being handled, not for this instant, so the
// shift state matches the key event it is reported with.
TShiftState KeyboardShiftState() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

TControl *MouseControl() { return GMouseControl; }

void SetMouseControl(TControl *control) {
  if (control == GMouseControl) return;
  TControl *old = GMouseControl;
  // Stored before the leave message goes out, so that a handler that asks for the mouse control,
  // or sets another one, works with the new state.
  GMouseControl = control;
  if (old) old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(old));
  // The leave handler may have moved the mouse control on or freed the new one, whose destructor
  // clears the pointer. In both cases the enter message is dropped.
  if (control && GMouseControl == control)
    control->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(control));
  if (const auto changed = ControlServices().MouseControlChanged) changed(GMouseControl);
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent *owner) : TComponent(owner) {
  // The lambda calls the virtual WndProc, so derived classes get their messages without touching
  // WindowProc. Whoever replaces WindowProc has to call the previous one to keep this behaviour.
  WindowProc = [this](TMessage &m) { WndProc(m); };
  // A font changed directly stops following the parent. A font copied from the parent runs through
  // here too, but under GAssigningParentFont, which leaves FParentFont set.
  Font.OnChange = [this] {
    if (!GAssigningParentFont) FParentFont = false;
    Perform(CM_FONTCHANGED);
  };
}

TControl::~TControl() {
  ComponentState |= csDestroying;
  if (GMouseControl == this) {
    GMouseControl = nullptr;
    if (const auto cancel = ControlServices().CancelHint) cancel();
  }
  if (GCaptureControl == this) GCaptureControl = nullptr;
  // By now the object is a plain TControl, so RemoveControl no longer sees a windowed control in
  // it and leaves the window alone. The TWinControl destructor has already destroyed that.
  if (FParent) FParent->RemoveControl(this);
}

// Runs the message at once, without the system's queue and without needing a window. The result is
// 0 unless a handler sets it.
LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  WindowProc(m);
  return m.Result;
}

void TControl::DefaultHandler(TMessage &message) {}

void TControl::WndProc(TMessage &message) {
  if (IsMouseMessage(message.Msg)) {
    DispatchMouse(message);
    return;
  }
  if (message.Msg >= CM_BASE && message.Msg < CN_BASE) {
    HandleControlMessage(message);
    return;
  }
  DefaultHandler(message);
}

void TControl::HandleControlMessage(TMessage &message) {
  switch (message.Msg) {
  case CM_MOUSEENTER:
    if (OnMouseEnter) OnMouseEnter(this);
    break;
  case CM_MOUSELEAVE:
    if (OnMouseLeave) OnMouseLeave(this);
    break;
  case CM_PARENTFONTCHANGED:
    if (FParentFont && FParent) {
      const scoped_flag assigning(GAssigningParentFont);
      Font.Assign(FParent->Font);
    }
    break;
  case CM_PARENTCOLORCHANGED:
    if (FParentColor && FParent) {
      // Written to the field rather than through SetColor, which would clear FParentColor and cut
      // the control off from later changes of the parent's colour.
      FColor = FParent->Color();
      Perform(CM_COLORCHANGED);
    }
    break;
  case CM_FONTCHANGED:
    FontChanged();
    break;
  case CM_ENABLEDCHANGED:
  case CM_COLORCHANGED:
  case CM_TEXTCHANGED:
    Invalidate();
    break;
  case CM_VISIBLECHANGED:
    break;
  case CM_ENTER:
    if (auto *w = dynamic_cast<TWinControl *>(this); w && w->OnEnter) w->OnEnter(this);
    break;
  case CM_EXIT:
    if (auto *w = dynamic_cast<TWinControl *>(this); w && w->OnExit) w->OnExit(this);
    break;
  default:
    DefaultHandler(message);
  }
}

void TControl::DispatchMouse(TMessage &message) {
  POINT p = MessagePoint(message.LParam);
  TShiftState shift = KeysToShiftState(message.WParam);
  switch (message.Msg) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    // A click takes a press and a release on the same control. The second press of a double click
    // arms it again, so its release can count as a click as well.
    FClickPending = true;
    if (message.Msg == WM_LBUTTONDBLCLK) {
      shift |= ssDouble;
      if (OnDblClick) OnDblClick(this);
    }
    MouseDown(mbLeft, shift, p.x, p.y);
    break;
  case WM_RBUTTONDOWN:
    MouseDown(mbRight, shift, p.x, p.y);
    break;
  case WM_MBUTTONDOWN:
    MouseDown(mbMiddle, shift, p.x, p.y);
    break;
  case WM_LBUTTONUP: {
    // The point is relative to the control, and the far edges are outside. For a control 80 wide
    // at left 50, a captured release at 130 in the parent arrives as 80, fails the test against
    // the width and gives no click.
    bool click = FClickPending && p.x >= 0 && p.y >= 0 && p.x < FWidth && p.y < FHeight;
    FClickPending = false;
    MouseUp(mbLeft, shift, p.x, p.y);
    // Native windows report their clicks through reflected notifications.
    if (click && ClickEvents) Click();
    break;
  }
  case WM_RBUTTONUP:
    MouseUp(mbRight, shift, p.x, p.y);
    break;
  case WM_MBUTTONUP:
    MouseUp(mbMiddle, shift, p.x, p.y);
    break;
  case WM_MOUSEMOVE:
    MouseMove(shift, p.x, p.y);
    break;
  }
  // A windowed control's native procedure still gets the message after the events have run; for a
  // windowless control the call does nothing.
  DefaultHandler(message);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}
void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::Resize() {
  if (OnResize) OnResize(this);
}
void TControl::FontChanged() { Invalidate(); }
void TControl::Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this)); }

// Leaving the old parent destroys a windowed control's window, and the new parent makes another if
// it has a window itself. The text survives the move because DestroyWnd saves it.
void TControl::SetParent(TWinControl *parent) {
  if (parent == FParent) return;
  if (FParent) FParent->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // A limit of 0 means no limit. The maximum is applied last and wins over a larger minimum: with
  // minimum 100 and maximum 80, a width of 50 becomes 100 and then 80.
  if (Constraints.MinWidth && width < Constraints.MinWidth) width = Constraints.MinWidth;
  if (Constraints.MinHeight && height < Constraints.MinHeight) height = Constraints.MinHeight;
  if (Constraints.MaxWidth && width > Constraints.MaxWidth) width = Constraints.MaxWidth;
  if (Constraints.MaxHeight && height > Constraints.MaxHeight) height = Constraints.MaxHeight;
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  // Invalidated before and after the move, so that both the area left behind and the new one are
  // painted again.
  Invalidate();
  FLeft = left, FTop = top, FWidth = width, FHeight = height;
  Invalidate();
  // The parent may answer by calling SetBounds on this control again. That ends at the test for
  // unchanged bounds above once the place is settled.
  RequestAlign();
  Resize();
}

void TControl::SetClientSize(int width, int height) {
  RECT c = ClientRect();
  // Adds the missing client size to the outer size, so the frame keeps its thickness. With an
  // outer width of 200 and a client width of 184, asking for 300 gives 200 + 300 - 184 = 316.
  SetBounds(FLeft, FTop, FWidth + width - c.right, FHeight + height - c.bottom);
}

// A windowless control lies at its place in its parent's client area.
POINT TControl::ClientOrigin() const {
  POINT origin = FParent ? FParent->ClientOrigin() : POINT{0, 0};
  return {origin.x + FLeft, origin.y + FTop};
}

POINT TControl::ClientToScreen(POINT p) const {
  const POINT origin = ClientOrigin();
  return {p.x + origin.x, p.y + origin.y};
}

POINT TControl::ScreenToClient(POINT p) const {
  const POINT origin = ClientOrigin();
  return {p.x - origin.x, p.y - origin.y};
}

void TControl::SetAlign(TAlign align) {
  if (align == FAlign) return;
  FAlign = align;
  // The sides an alignment holds the control to; out of alignment it keeps its place and size.
  static const unsigned anchors[] = {akLeft | akTop,
                                     akLeft | akTop | akRight,
                                     akLeft | akRight | akBottom,
                                     akLeft | akTop | akBottom,
                                     akRight | akTop | akBottom,
                                     akLeft | akTop | akRight | akBottom,
                                     akLeft | akTop};
  // The table is indexed by the value of the alignment, so its order has to follow TAlign. Anchors
  // set earlier are overwritten.
  Anchors = anchors[align];
  RequestAlign();
}

void TControl::RequestAlign() {
  // While the control or its parent is being read from a layout, siblings and sizes may be
  // incomplete. The parent's Loaded makes up for the requests dropped here.
  if (FParent && !IsLoading() && !FParent->IsLoading()) FParent->RealignControls();
}

// Moves or stretches the control by the parent's growth. When the parent goes from 400 to 500, a
// control at left 300 and 80 wide becomes 180 wide if held left and right, moves to left 400 if
// held right alone, and stays put if held left alone.
void TControl::ParentResized(int oldWidth, int oldHeight, int newWidth, int newHeight) {
  // Aligned controls get their place from AlignControls; moving them here as well would apply the
  // change twice.
  if (FAlign != alNone) return;
  int dw = newWidth - oldWidth, dh = newHeight - oldHeight;
  int left = FLeft, top = FTop, width = FWidth, height = FHeight;
  if (Anchors & akRight) {
    if (Anchors & akLeft)
      width += dw;
    else
      left += dw;
  }
  if (Anchors & akBottom) {
    if (Anchors & akTop)
      height += dh;
    else
      top += dh;
  }
  SetBounds(left, top, width, height);
}

void TControl::SetVisible(bool visible) {
  if (visible == FVisible) return;
  FVisible = visible;
  Perform(CM_VISIBLECHANGED, visible);
  // Without a window there is nothing to show or hide yet; CreateParams reads FVisible when the
  // window is made.
  if (auto *w = dynamic_cast<TWinControl *>(this); w && w->HandleAllocated()) Perform(CM_SHOWINGCHANGED);
  // The parent is invalidated because a windowless control that has just been hidden no longer
  // invalidates its own area.
  if (FParent) FParent->Invalidate();
  // AlignControls passes over hidden controls, so showing or hiding one changes the room left for
  // its aligned siblings.
  RequestAlign();
}

bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetText(const std::wstring &text) {
  // GetText asks the window when there is one, so the comparison is with what the user sees, typed
  // text included, and not with the last text set in code.
  if (text == GetText()) return;
  StoreText(text);
  Perform(CM_TEXTCHANGED);
}

void TControl::SetParentFont(bool value) {
  // Turning this on takes over the parent's font at once; turning it off keeps the present font.
  FParentFont = value;
  if (value) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color;
  FParentColor = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
  FParentColor = value;
  if (value) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetShowHint(bool value) {
  FShowHint = value;
  ParentShowHint = false;
}

// A plain TControl has no area that it paints. TGraphicControl invalidates its rectangle in the
// parent's window, and TWinControl its own window.
void TControl::Invalidate() {}
void TControl::Update() {}
void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::BringToFront() {
  if (auto *w = dynamic_cast<TWinControl *>(this); w && w->HandleAllocated())
    SetWindowPos(w->WindowHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  else if (FParent) {
    // PaintControls walks this list forwards and ControlAtPos walks it backwards, so the last
    // entry is painted on top and is the first to be hit.
    auto &list = FParent->FControls;
    std::erase(list, this);
    list.push_back(this);
    Invalidate();
  }
}

bool TControl::MouseCapture() const {
  if (auto *w = dynamic_cast<const TWinControl *>(this))
    return w->WindowHandle() && GetCapture() == w->WindowHandle();
  return GCaptureControl == this;
}

void TControl::SetMouseCapture(bool capture) {
  // For a windowed control, asking for the capture makes the window if it does not exist. Giving
  // it up leaves alone a capture that another window has taken meanwhile.
  if (auto *w = dynamic_cast<TWinControl *>(this)) {
    if (capture)
      SetCapture(w->Handle());
    else if (GetCapture() == w->WindowHandle())
      ReleaseCapture();
    return;
  }
  if (capture && FParent) {
    // The system can give the capture to windows alone, so the parent's window takes it. This
    // pointer tells the parent's WndProc which child the mouse messages are for.
    GCaptureControl = this;
    SetCapture(FParent->Handle());
  } else if (GCaptureControl == this) {
    // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED to the window
    // before it returns.
    GCaptureControl = nullptr;
    ReleaseCapture();
  }
}

// ---------------------------------------------------------------- TGraphicControl

TGraphicControl::TGraphicControl(TComponent *owner) : TControl(owner) { FColor = clBtnFace; }
// Has to happen here: when the base destructor takes the control out of its parent, virtual calls
// reach the empty TControl::Invalidate, and the old picture would stay on the screen.
TGraphicControl::~TGraphicControl() { Invalidate(); }

void TGraphicControl::Invalidate() {
  if (FParent && FParent->HandleAllocated() && FVisible && !IsPaintingPaused(FParent->WindowHandle())) {
    RECT r = BoundsRect();
    // The rectangle is in the parent's client coordinates. An opaque control covers its whole area
    // itself, so the background is not erased first, which avoids flicker.
    InvalidateRect(FParent->WindowHandle(), &r, !(ControlStyle & csOpaque));
  }
}

void TGraphicControl::Update() {
  if (FParent) FParent->Update();
}

// Sent as a message, with the DC in WParam, so that a replaced WindowProc can paint before or
// after the control. The system itself sends WM_PAINT to windows and not to windowless controls.
void TGraphicControl::PaintTo(HDC dc) { Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0); }

void TGraphicControl::WndProc(TMessage &message) {
  if (message.Msg == WM_PAINT) {
    canvas_dc painting(FCanvas, reinterpret_cast<HDC>(message.WParam));
    Paint();
    return;
  }
  TControl::WndProc(message);
}

// ---------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent *owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Set again for a control deleted without Free. RemoveControl reads it below and then neither
  // announces the list change nor realigns the remaining children.
  ComponentState |= csDestroying;
  // The derived parts are gone: the window's last messages go to its native
  // procedure, not through a chain that may reach them.
  if (FHandle) UnlinkControl(FHandle);
  if (FParent) LeaveFocusHost(*FParent, *this);
  // Children owned elsewhere outlive their parent: cut them loose first.
  for (TControl *c : std::vector<TControl *>(FControls))
    RemoveControl(c);
  // After BeforeDestruction has run there is usually no window left. This call serves a control
  // that is deleted directly or has gained a window since.
  DestroyHandle();
}

HWND TWinControl::Handle() {
  if (!FHandle) {
    // Creating the parent's window also creates the windows of its children, this one included, so
    // FHandle is tested once more before CreateWnd runs.
    if (FParent) FParent->Handle();
    if (!FHandle) {
      state_scope creating(ControlState, csCreating);
      CreateWnd();
    }
  }
  return FHandle;
}

void TWinControl::CreateParams(TCreateParams &params) {
  // FText stands for the text while there is no window. DestroyWnd fills it, so a recreated window
  // starts with the text the old one had.
  params.Caption = FText;
  params.Style = WS_CLIPCHILDREN;
  if (FParent) params.Style |= WS_CHILD | WS_CLIPSIBLINGS;
  if (FVisible) params.Style |= WS_VISIBLE;
  if (!FEnabled) params.Style |= WS_DISABLED;
  if (TabStop) params.Style |= WS_TABSTOP;
  params.X = FLeft, params.Y = FTop, params.Width = FWidth, params.Height = FHeight;
  params.WndParent = FParent ? FParent->Handle() : nullptr;
  // Owner-drawn children are asked to measure their items by their id alone.
  if (FParent) params.Menu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(FreeControlId(params.WndParent)));
}

void TWinControl::GiveFont() {
  // Remembers which state of the font the window was given, so that CM_FONTCHANGED can tell a new
  // face from a mere change of colour.
  FGivenFontFace = Font.FaceChanges();
  SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font.Handle()), FALSE);
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // The native procedure and FOwnPaint have to be known before the window is created: messages
  // already reach WndProc and DefaultHandler from within CreateWindowExW.
  FDefWndProc = EnsureWindowClass(params, MainWndProc);
  FOwnPaint = params.BaseClassName.empty();
  CreateWindowHandle(params);
  if (!FHandle) throw EOutOfResources(L"Error creating window " + Name());
  GiveFont();
  for (TControl *c : FControls)
    if (auto *w = dynamic_cast<TWinControl *>(c)) w->Handle();
}

void TWinControl::CreateWindowHandle(const TCreateParams &params) {
  // The first messages arrive before CreateWindowExW has returned a handle. Announcing the control
  // here lets MainWndProc find it and attach the handle at the first message.
  BeginWindowCreation(this);
  HWND wnd = CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(),
                             params.Style, params.X, params.Y, params.Width, params.Height, params.WndParent,
                             params.Menu, GetModuleHandleW(nullptr), params.Param);
  EndWindowCreation();
  // Reached with no handle attached when creation did not pass through MainWndProc; otherwise the
  // handle is already in place.
  if (wnd && !FHandle) AttachHandle(wnd);
}

void TWinControl::AttachHandle(HWND wnd) {
  FHandle = wnd;
  LinkControl(wnd, this);
}

// Children go first so that DestroyWnd runs for them while their windows still exist and can give
// their text. Destroying the parent's window alone would take theirs along without that step.
void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  // A child's window going may free siblings (a skinned list's substitute scroll bars): each child is
  // looked up again before it is touched.
  const std::vector<TControl *> children = FControls;
  for (TControl *c : children)
    if (std::find(FControls.begin(), FControls.end(), c) != FControls.end())
      if (auto *w = dynamic_cast<TWinControl *>(c)) w->DestroyHandle();
  DestroyWnd();
}

void TWinControl::DestroyWnd() {
  if (!FHandle) return;
  FText = GetText();
  HWND wnd = FHandle;
  // A multiple-document child is taken down by its client, which keeps its list of children.
  if (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_MDICHILD)
    SendMessageW(GetParent(wnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(wnd), 0);
  else
    DestroyWindow(wnd);
  // WM_NCDESTROY has normally cleared this already. During the destructor the window is no longer
  // linked to the control, so the clearing has to be done here.
  FHandle = nullptr;
}

// The window goes while the derived object is still whole, so its overrides can handle the last
// messages and save what they need.
void TWinControl::BeforeDestruction() {
  TControl::BeforeDestruction();
  DestroyHandle();
}

void TWinControl::RecreateWnd() {
  if (FHandle) Perform(CM_RECREATEWND);
}

void TWinControl::RecreateHandle() {
  if (!FHandle) return;
  // The control is remembered and not its window: the window is about to be replaced, and the
  // focus has to go to the new handle.
  TWinControl *focused = FocusedWithin(FHandle);
  {
    state_scope recreating(ControlState, csRecreating);
    DestroyHandle();
    Handle();
  }
  if (focused && focused->FHandle) ::SetFocus(focused->FHandle);
}

void TWinControl::FreeAfterDispatch() {
  // For a control that has to go while one of its own messages is being handled. Inside a dispatch
  // the control is marked, and MainWndProc frees it when the outermost message is done; outside
  // one it is freed at once.
  if (FDispatchDepth)
    FFreePending = true;
  else
    Free(this);
}

TWinControl *TWinControl::FromHandle(HWND wnd) { return wnd ? LinkedControl(wnd) : nullptr; }

LRESULT CALLBACK TWinControl::MainWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  NoteFocusMessage(wnd, msg, wParam);
  TWinControl *control = FromHandle(wnd);
  if (!control) control = TakeCreatingControl();
  if (control && !control->FHandle) control->AttachHandle(wnd);
  // No control belongs to the window, for instance because its destructor has unlinked it. The
  // native procedure is looked up by window, as there is no object left to ask.
  if (!control) return CallWindowProcW(NativeProcOf(wnd), wnd, msg, wParam, lParam);
  TMessage m{msg, wParam, lParam, 0};
  {
    const scoped_increment dispatching(control->FDispatchDepth);
    // An exception must not travel through the system's code that called this procedure. It is
    // passed to the application's handler, and the message returns whatever result it had so far.
    try {
      control->WindowProc(m);
    } catch (...) {
      if (const auto handle = ControlServices().HandleException) handle(control);
    }
  }
  // The last message a window receives, also when the system or a parent's window destroys it. The
  // control sees it first and then loses the link and the handle, so a later Handle call makes a
  // new window.
  if (msg == WM_NCDESTROY) {
    UnlinkControl(wnd);
    if (control->FHandle == wnd) control->FHandle = nullptr;
  }
  // Has to come last, since the control is gone afterwards; the result lies in a local variable.
  // The depth test leaves the freeing to the outermost of nested messages.
  if (!control->FDispatchDepth && std::exchange(control->FFreePending, false)) Free(control);
  return m.Result;
}

void TWinControl::DefaultHandler(TMessage &message) {
  if (!FHandle) return;
  message.Result = CallWindowProcW(FDefWndProc ? FDefWndProc : DefWindowProcW, FHandle, message.Msg,
                                   message.WParam, message.LParam);
}

// Windows tells the parent about events in a child; this hands them back to the child as CN_BASE
// plus the message. A WM_COMMAND from a menu or a scroll message from the window's own bar has no
// child handle in LParam, so the answer is false and the parent handles it.
bool TWinControl::ReflectToChild(TMessage &message) {
  HWND child = nullptr;
  switch (message.Msg) {
  case WM_COMMAND:
  case WM_HSCROLL:
  case WM_VSCROLL:
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSCROLLBAR:
  case WM_CTLCOLORSTATIC:
    child = reinterpret_cast<HWND>(message.LParam);
    break;
  case WM_NOTIFY:
    child = reinterpret_cast<NMHDR *>(message.LParam)->hwndFrom;
    break;
  case WM_DRAWITEM: {
    auto *item = reinterpret_cast<DRAWITEMSTRUCT *>(message.LParam);
    // For a menu item this field holds a menu handle and not a window, so it must not be looked up
    // as one.
    if (item->CtlType != ODT_MENU) child = item->hwndItem;
    break;
  }
  case WM_MEASUREITEM: {
    // Asked before the child may know its window: it is named by its control id.
    auto *item = reinterpret_cast<MEASUREITEMSTRUCT *>(message.LParam);
    if (item->CtlType != ODT_MENU && FHandle) child = GetDlgItem(FHandle, static_cast<int>(item->CtlID));
    break;
  }
  case WM_COMPAREITEM:
    child = reinterpret_cast<COMPAREITEMSTRUCT *>(message.LParam)->hwndItem;
    break;
  case WM_DELETEITEM:
    child = reinterpret_cast<DELETEITEMSTRUCT *>(message.LParam)->hwndItem;
    break;
  default:
    return false;
  }
  TWinControl *control = FromHandle(child);
  if (!control || control == this) return false;
  message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
  // Counts as handled whatever the child made of it: TWinControl::WndProc goes no further, and the
  // parent's native procedure does not see the message.
  return true;
}

bool TWinControl::ShowPopupMenu(LPARAM where) {
  POINT p{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  // A key asks for the menu at the control rather than at the mouse.
  const bool fromKey = p.x == -1 && p.y == -1;
  TControl *target = fromKey ? this : MouseTarget(ScreenToClient(p));
  // With false the message goes on to the default procedure, which passes WM_CONTEXTMENU to the
  // parent window, so a menu set further up can still open.
  if (!target->PopupMenu) return false;
  if (fromKey) p = ClientToScreen({0, 0});
  target->PopupMenu->PopupFor(target, p.x, p.y);
  return true;
}

void TWinControl::UpdateMouseControl(TMessage &message) {
  if (message.Msg == WM_MOUSEMOVE) {
    // One request yields a single WM_MOUSELEAVE and is then used up, so it is made again with
    // every move.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, FHandle, 0};
    TrackMouseEvent(&track);
    SetMouseControl(MouseTarget(MessagePoint(message.LParam)));
    return;
  }
  // Leaving this window: for it and its windowless children, but not for a
  // windowed child the mouse has already entered.
  TControl *current = GMouseControl;
  if (current == this || (current && current->Parent() == this && !dynamic_cast<TWinControl *>(current)))
    SetMouseControl(nullptr);
}

TControl *TWinControl::ControlAtPos(POINT p, bool allowDisabled) const {
  // Searches from the front backwards, so of overlapping controls the one painted last is found.
  // Windowed children are passed over, as they receive their own messages from the system.
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl *c = *it;
    if (dynamic_cast<TWinControl *>(c) || !c->Visible() || (!allowDisabled && !c->Enabled())) continue;
    RECT r = c->BoundsRect();
    if (PtInRect(&r, p)) return c;
  }
  return nullptr;
}

TControl *TWinControl::MouseTarget(POINT p) {
  TControl *c = ControlAtPos(p, true);
  return c ? c : this;
}

void TWinControl::WndProc(TMessage &message) {
  // Cases below that return are finished with the message. Those that break go on to the mouse
  // routing and to TControl::WndProc, which raises events and calls the native procedure.
  if (ReflectToChild(message)) return;
  switch (message.Msg) {
  case WM_MOUSEMOVE:
  case WM_MOUSELEAVE:
    UpdateMouseControl(message);
    break;
  case WM_SETFOCUS:
    // The control that had the focus drops whatever mode it was in (an open list, say).
    if (TWinControl *old = FromHandle(reinterpret_cast<HWND>(message.WParam)); old && old != this)
      old->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(this));
    // The topmost window itself is not reported: the host keeps track of the controls within it.
    if (TFocusHost *host = FocusHostOf(this); host && FParent) host->FocusControlChanged(this);
    Perform(CM_UIACTIVATE);
    break;
  case WM_CANCELMODE:
    Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(this));
    break;
  case WM_CONTEXTMENU:
    if (ShowPopupMenu(message.LParam)) return;
    break;
  case WM_SETCURSOR:
    if (SetControlCursor(*this, message)) {
      message.Result = TRUE;
      return;
    }
    break;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
  case WM_CHAR:
  case WM_KEYUP:
    HandleKeyMessage(message);
    return;
  case WM_PAINT:
    PaintHandler(message);
    return;
  case WM_ERASEBKGND:
    // A control without a native class fills its own background; the result 1 tells the system
    // that this is done. Native classes erase for themselves.
    if (FOwnPaint) {
      RECT r = ClientRect();
      FillRect(reinterpret_cast<HDC>(message.WParam), &r, ControlBrush(FColor));
      message.Result = 1;
      return;
    }
    break;
  case WM_SIZE:
    WindowResized();
    break;
  // Must go on to the default procedure: DefWindowProc sends WM_SIZE from within this message, and
  // WindowResized depends on that.
  case WM_WINDOWPOSCHANGED: {
    auto *pos = reinterpret_cast<WINDOWPOS *>(message.LParam);
    // A child window (a multiple-document child too) keeps the place the system or the user gave it
    // when its size changes later.
    if (!(pos->flags & SWP_NOMOVE) && (GetWindowLongW(FHandle, GWL_STYLE) & WS_CHILD))
      FLeft = pos->x, FTop = pos->y;
    break;
  }
  case CM_RECREATEWND:
    RecreateHandle();
    return;
  case CM_INVALIDATE:
    if (FHandle && !IsPaintingPaused(FHandle)) InvalidateRect(FHandle, nullptr, !(ControlStyle & csOpaque));
    return;
  case CM_SHOWINGCHANGED:
    if (FHandle) ShowWindow(FHandle, FVisible ? SW_SHOW : SW_HIDE);
    // Shown children are shown or hidden with their parent.
    for (TControl *c : std::vector<TControl *>(FControls))
      if (auto *w = dynamic_cast<TWinControl *>(c); w && w->FVisible && w->FHandle)
        w->Perform(CM_SHOWINGCHANGED);
    return;
  case CM_FONTCHANGED:
    // A change of colour alone leaves the window its font: the system controls lay themselves out
    // again at every WM_SETFONT, which made each change of skin cost milliseconds per control.
    if (FHandle && Font.FaceChanges() != FGivenFontFace) GiveFont();
    // Children that follow the parent's font copy it and pass the change on to their own children.
    // The break then lets TControl raise FontChanged for this control.
    NotifyChildren(CM_PARENTFONTCHANGED);
    break;
  case CM_COLORCHANGED:
    NotifyChildren(CM_PARENTCOLORCHANGED);
    break;
  case CM_DIALOGKEY:
  case CM_DIALOGCHAR:
    // Offered to every child in turn until one takes it (a default button, a label's accelerator).
    for (TControl *c : std::vector<TControl *>(FControls)) {
      // A windowed child repeats this loop for its own children, so the offer goes depth first
      // through the tree and ends at the first result other than 0.
      message.Result = c->Perform(message.Msg, message.WParam, message.LParam);
      if (message.Result) return;
    }
    break;
  case CN_KEYDOWN:
  case CN_SYSKEYDOWN:
    // Keys the control needs for itself leave the result at 0. The rest are offered to the whole
    // tree from the top, and another result says that some control took the key.
    if (!WantsKey(static_cast<WORD>(message.WParam)))
      message.Result = PerformOnTopParent(CM_DIALOGKEY, message.WParam, message.LParam);
    return;
  case CN_CHAR:
  case CN_SYSCHAR:
    OfferDialogChar(message);
    return;
  case CN_CTLCOLOREDIT:
  case CN_CTLCOLORSTATIC:
  case CN_CTLCOLORBTN:
  case CN_CTLCOLORLISTBOX: {
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    // The native control fills its background with the returned brush and draws letters on the
    // background colour set here; both come from FColor so that no boxes show behind the text.
    SetTextColor(dc, ColorToRGB(Font.Color()));
    SetBkColor(dc, ColorToRGB(FColor));
    message.Result = reinterpret_cast<LRESULT>(ControlBrush(FColor));
    return;
  }
  }
  // Mouse messages over a windowless child (or captured by one) go to it.
  if (IsMouseMessage(message.Msg)) {
    POINT p = MessagePoint(message.LParam);
    // A captured child gets the message even when the mouse is outside it. That is how it learns
    // of a release elsewhere and can drop its pending click.
    TControl *target =
        GCaptureControl && GCaptureControl->Parent() == this ? GCaptureControl : ControlAtPos(p);
    // The wheel message carries screen coordinates, so it is neither routed by position nor
    // shifted like the others.
    if (target && message.Msg != WM_MOUSEWHEEL) {
      if (message.Msg == WM_LBUTTONDOWN) target->SetMouseCapture(true);
      // Shifts the point into the child: 130,20 over a child at 100,10 becomes 30,10. Left of a
      // child at 150 it becomes -20, which MessagePoint reads back with its sign.
      target->Perform(message.Msg, message.WParam, MAKELPARAM(p.x - target->Left(), p.y - target->Top()));
      if (message.Msg == WM_LBUTTONUP) target->SetMouseCapture(false);
      return;
    }
  }
  TControl::WndProc(message);
}

void TWinControl::PaintHandler(TMessage &message) {
  // A DC in WParam asks for a picture in that DC, so none is obtained here.
  if (const auto given = reinterpret_cast<HDC>(message.WParam)) {
    PaintWindow(given);
    if (FOwnPaint || (ControlState & csCustomPaint)) PaintControls(given);
    return;
  }
  if (FOwnPaint) {
    paint_dc dc(FHandle);
    PaintWindow(dc.get());
    PaintControls(dc.get());
    return;
  }
  // A native class paints itself through its own BeginPaint; windowless children go on top.
  DefaultHandler(message);
  // The handle is tested again because the native procedure has just run. The search avoids
  // fetching a DC when there is no windowless child to draw.
  if (FHandle && std::any_of(FControls.begin(), FControls.end(),
                             [](TControl *c) { return !dynamic_cast<TWinControl *>(c); })) {
    window_dc dc(FHandle);
    PaintControls(dc.get());
  }
}

void TWinControl::PaintWindow(HDC dc) {
  // With no native class the background has already been filled by WM_ERASEBKGND, and a derived
  // class overrides this to draw more. Native classes below are asked to paint into the given DC
  // through WParam.
  if (FOwnPaint) return;
  // The native procedure may leave its clipping and objects in a DC it did not make.
  const int saved = SaveDC(dc);
  TMessage paint{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
  DefaultHandler(paint);
  RestoreDC(dc, saved);
}

LRESULT TWinControl::PerformOnTopParent(UINT msg, WPARAM wParam, LPARAM lParam) {
  TWinControl *top = this;
  while (top->FParent)
    top = top->FParent;
  return top->Perform(msg, wParam, lParam);
}

void TWinControl::OfferDialogChar(TMessage &message) {
  // Alt+Space opens the system menu; a control that takes typing keeps its characters.
  if (message.Msg == CN_SYSCHAR && message.WParam == VK_SPACE) return;
  // Alt+- opens the system menu of the multiple-document child around the control: the system
  // does so only while the child window itself has the focus, never one of its controls.
  if (message.Msg == CN_SYSCHAR && message.WParam == L'-')
    if (const HWND child = MDIChildAround(FHandle)) {
      SendMessageW(child, WM_SYSCOMMAND, SC_KEYMENU, L'-');
      message.Result = 1;
      return;
    }
  if (message.Msg == CN_CHAR && FHandle && (SendMessageW(FHandle, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS))
    return;
  message.Result = PerformOnTopParent(CM_DIALOGCHAR, message.WParam, message.LParam);
}

void TWinControl::WindowResized() {
  if (!FHandle) return;
  RECT r;
  // WM_SIZE tells the client size, while the fields hold the outer size, so that is read from the
  // window. After ApplyBounds the two normally agree already, and the children are not moved a
  // second time.
  GetWindowRect(FHandle, &r);
  int oldWidth = FWidth, oldHeight = FHeight;
  FWidth = r.right - r.left, FHeight = r.bottom - r.top;
  const bool resized = FWidth != oldWidth || FHeight != oldHeight;
  // The system resized the window (maximised, say): anchored children follow.
  if (resized)
    for (TControl *c : FControls)
      c->ParentResized(oldWidth, oldHeight, FWidth, FHeight);
  // Runs even when the outer size is unchanged, because the client area can change alone, for
  // example when a scroll bar appears.
  RealignControls();
  if (resized) Resize();
}

void TWinControl::Resize() {
  // TControl::SetBounds raises this before the window and the children have moved. During
  // SetBounds it is noted instead, and the event follows once at the end.
  if (FDeferResize)
    FResizeDeferred = true;
  else
    TControl::Resize();
}

void TWinControl::NotifyChildren(UINT msg) {
  for (TControl *c : std::vector<TControl *>(FControls))
    c->Perform(msg);
}

void TWinControl::HandleKeyMessage(TMessage &message) {
  if (message.Msg == WM_KEYDOWN || message.Msg == WM_SYSKEYDOWN) {
    WORD key = static_cast<WORD>(message.WParam);
    KeyDown(key, KeyboardShiftState());
    // A handler that sets the key to 0 swallows it, and the native procedure does not see the
    // message. Another value replaces the key in the message.
    if (!key) return;
    message.WParam = key;
  } else if (message.Msg == WM_CHAR) {
    wchar_t ch = static_cast<wchar_t>(message.WParam);
    KeyPress(ch);
    if (!ch) return;
    message.WParam = ch;
  } else if (message.Msg == WM_KEYUP && OnKeyUp) {
    WORD key = static_cast<WORD>(message.WParam);
    OnKeyUp(this, key, KeyboardShiftState());
    if (!key) return;
  }
  TControl::WndProc(message);
}

void TWinControl::KeyDown(WORD &key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(wchar_t &key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

// True means the key stays with the control. Tab, Enter and Escape stay when the window asks for
// all keys, arrows also when it asks for arrows alone, and other keys stay in any case. Without a
// window the first three are given up and the arrows kept.
bool TWinControl::WantsKey(WORD key) const {
  switch (key) {
  case VK_TAB:
  case VK_RETURN:
  case VK_ESCAPE:
    return FHandle && (SendMessageW(FHandle, WM_GETDLGCODE, key, 0) & DLGC_WANTALLKEYS);
  case VK_LEFT:
  case VK_RIGHT:
  case VK_UP:
  case VK_DOWN:
    return !FHandle || (SendMessageW(FHandle, WM_GETDLGCODE, key, 0) & (DLGC_WANTARROWS | DLGC_WANTALLKEYS));
  default:
    return true;
  }
}

void TWinControl::PaintControls(HDC dc, TControl *first) {
  bool started = first == nullptr;
  for (TControl *c : FControls) {
    // With a starting control given, those before it are skipped and painting begins with it. If
    // it is not in the list, nothing is painted.
    if (!started) {
      started = c == first;
      if (!started) continue;
    }
    auto *g = dynamic_cast<TGraphicControl *>(c);
    if (!g || !g->Visible()) continue;
    int saved = SaveDC(dc);
    POINT oldOrigin;
    // The origin is moved relative to the present one, so offsets already in the DC are kept. The
    // control then draws from 0,0, is clipped to its size, and RestoreDC undoes both for the next
    // one.
    OffsetViewportOrgEx(dc, g->Left(), g->Top(), &oldOrigin);
    IntersectClipRect(dc, 0, 0, g->Width(), g->Height());
    g->PaintTo(dc);
    RestoreDC(dc, saved);
  }
}

void TWinControl::InsertControl(TControl *control) {
  control->FParent = this;
  // Windowless controls lie beneath windowed ones; keep them first.
  if (dynamic_cast<TWinControl *>(control))
    FControls.push_back(control);
  else {
    // The new control goes behind the windowless ones already there and before the first windowed
    // one: g1, g2, w1 with g3 added becomes g1, g2, g3, w1. TabOrder and SetTabOrder build on this
    // grouping.
    auto firstWin = std::find_if(FControls.begin(), FControls.end(),
                                 [](TControl *c) { return dynamic_cast<TWinControl *>(c) != nullptr; });
    FControls.insert(firstWin, control);
  }
  // Font and colour are taken over before the window is made below, so it is created with the
  // final font.
  if (control->FParentFont) control->Perform(CM_PARENTFONTCHANGED);
  if (control->FParentColor) control->Perform(CM_PARENTCOLORCHANGED);
  // Once this control has a window, a windowed child needs one too. Without a window here, the
  // child's is made later by CreateWnd.
  if (auto *w = dynamic_cast<TWinControl *>(control); w && FHandle) {
    if (w->FHandle)
      ::SetParent(w->FHandle, FHandle);
    else
      w->Handle();
  }
  control->Invalidate();
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), TRUE);
  control->RequestAlign();
}

void TWinControl::RemoveControl(TControl *control) {
  if (control->FParent != this) return;
  // The steps up to the erase need the control to be still linked: the focus host is found through
  // the parents, and a windowless control invalidates its area in FParent's window.
  LeaveFocusHost(*this, *control);
  control->Invalidate();
  if (auto *w = dynamic_cast<TWinControl *>(control)) w->DestroyHandle();
  std::erase(FControls, control);
  control->FParent = nullptr;
  // While this control is being destroyed its derived parts may be gone, so it neither hears of
  // the change nor lays out the children that are left.
  if (!IsDestroying()) {
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), FALSE);
    RealignControls();
  }
}

bool TWinControl::AdoptChild(TComponent *child) {
  auto *control = dynamic_cast<TControl *>(child);
  if (!control) return false;
  control->SetParent(this);
  return true;
}

RECT TWinControl::ClientRect() const {
  // Without a window the frame is unknown, and the whole outer size counts as client area.
  RECT r{0, 0, FWidth, FHeight};
  if (FHandle) GetClientRect(FHandle, &r);
  return r;
}

// The window knows its frame, whoever paints it.
POINT TWinControl::ClientOrigin() const {
  if (!FHandle) return TControl::ClientOrigin();
  POINT p{0, 0};
  ::ClientToScreen(FHandle, &p);
  return p;
}

bool TWinControl::Showing() const {
  if (FHandle) return IsWindowShown(FHandle);
  return TControl::Showing();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  // A nested call, from a realign for instance, applies its bounds and leaves the resize event to
  // the outermost call.
  if (FDeferResize) return ApplyBounds(left, top, width, height);
  FDeferResize = true;
  try {
    ApplyBounds(left, top, width, height);
  } catch (...) {
    // Both flags are reset before the exception goes on; otherwise later resize events would be
    // held back for good.
    FDeferResize = FResizeDeferred = false;
    throw;
  }
  // Dropped before the event is raised, so that a handler that sets the bounds again gets an event
  // for that change too.
  FDeferResize = false;
  if (std::exchange(FResizeDeferred, false)) TControl::Resize();
}

void TWinControl::ApplyBounds(int left, int top, int width, int height) {
  int oldWidth = FWidth, oldHeight = FHeight;
  TControl::SetBounds(left, top, width, height);
  if (FHandle) {
    // The real window is compared, not the old fields: TControl::SetBounds stops early when the
    // fields match, though the window may lie elsewhere. The rectangle is turned from screen into
    // parent coordinates, and SetWindowPos is skipped when nothing differs.
    RECT r;
    GetWindowRect(FHandle, &r);
    if (FParent) MapWindowPoints(nullptr, FParent->WindowHandle(), reinterpret_cast<POINT *>(&r), 2);
    if (r.left != FLeft || r.top != FTop || r.right - r.left != FWidth || r.bottom - r.top != FHeight)
      SetWindowPos(FHandle, nullptr, FLeft, FTop, FWidth, FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // During loading the children keep the bounds they were read with; Loaded then aligns them.
  if ((oldWidth != FWidth || oldHeight != FHeight) && !IsLoading()) {
    for (TControl *c : FControls)
      c->ParentResized(oldWidth, oldHeight, FWidth, FHeight);
    RealignControls();
  }
}

void TWinControl::RealignControls() {
  // Each child placed by AlignControls asks its parent to align again. The level makes those
  // requests return at once and so ends the recursion.
  if (IsLoading() || FAlignLevel > 0) return;
  const scoped_increment aligning(FAlignLevel);
  RECT r = ClientRect();
  AlignControls(r);
}

void TWinControl::AlignControls(RECT &rect) {
  static const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
  // Each alignment takes its strip from what the earlier ones left. In a client area of 400 by
  // 300, a top control 30 high gets 400 by 30, a left one 100 wide gets 100 by 270 below it, and
  // the client control gets the remaining 300 by 270.
  for (TAlign align : order) {
    for (TControl *c : FControls) {
      if (c->Align() != align || !c->Visible()) continue;
      int w = c->Width(), h = c->Height();
      switch (align) {
      case alTop:
        c->SetBounds(rect.left, rect.top, rect.right - rect.left, h);
        // The control is asked for its height again, because its constraints may have given it
        // another one than was requested.
        rect.top += c->Height();
        break;
      case alBottom:
        c->SetBounds(rect.left, rect.bottom - h, rect.right - rect.left, h);
        rect.bottom -= c->Height();
        break;
      case alLeft:
        c->SetBounds(rect.left, rect.top, w, rect.bottom - rect.top);
        rect.left += c->Width();
        break;
      case alRight:
        c->SetBounds(rect.right - w, rect.top, w, rect.bottom - rect.top);
        rect.right -= c->Width();
        break;
      default:
        // The rectangle is not reduced here, so several client-aligned controls lie on top of each
        // other in the same place.
        c->SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
      }
    }
  }
}

void TWinControl::Invalidate() { Perform(CM_INVALIDATE); }

void TWinControl::Update() {
  if (FHandle && !IsPaintingPaused(FHandle)) UpdateWindow(FHandle);
}

void TWinControl::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  // A focused control that is disabled (a button pressed from the keyboard that disables itself)
  // hands the focus on first, so the keyboard still reaches the window.
  if (!enabled && Focused())
    if (TFocusHost *host = FocusHostOf(this)) host->SelectNext(this, true);
  if (FHandle) EnableWindow(FHandle, enabled);
  TControl::SetEnabled(enabled);
}

std::wstring TWinControl::GetText() const {
  if (!FHandle) return FText;
  int length = GetWindowTextLengthW(FHandle);
  // One more character leaves room for the terminator. The length told beforehand may be larger
  // than the real one, so the string is cut to the number of characters actually copied.
  std::wstring text(length + 1, L'\0');
  text.resize(GetWindowTextW(FHandle, text.data(), length + 1));
  return text;
}

void TWinControl::StoreText(const std::wstring &text) {
  FText = text;
  if (FHandle) SetWindowTextW(FHandle, text.c_str());
}

void TWinControl::SetCtl3D(bool value) {
  if (value == FCtl3D) return;
  FCtl3D = value;
  Perform(CM_CTL3DCHANGED);
}

bool TWinControl::Focused() const { return HasFocus(FHandle); }

bool TWinControl::CanFocus() const {
  // One hidden or disabled parent is enough to rule out the focus, even if the control itself is
  // visible and enabled.
  for (const TWinControl *c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (CanFocus()) ::SetFocus(Handle());
}

int TWinControl::TabOrder() const {
  if (!FParent) return -1;
  // The position counts windowed siblings alone, so windowless ones leave no gaps; without a
  // parent the answer is -1.
  auto list = FParent->TabList();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!FParent) return;
  auto &list = FParent->FControls;
  std::erase(list, this);
  auto firstWin = std::find_if(list.begin(), list.end(),
                               [](TControl *c) { return dynamic_cast<TWinControl *>(c) != nullptr; });
  // The control is already out of the list, so the limit is the number of its windowed siblings.
  // With three of them, order 5 becomes 3 and puts it last; a negative order puts it first among
  // them.
  int skip = std::min<int>(std::max(order, 0), static_cast<int>(list.end() - firstWin));
  list.insert(firstWin + skip, this);
}

std::vector<TWinControl *> TWinControl::TabList() const {
  std::vector<TWinControl *> list;
  for (TControl *c : FControls)
    if (auto *w = dynamic_cast<TWinControl *>(c)) list.push_back(w);
  return list;
}

void TWinControl::Loaded() {
  // Has to come first: while csLoading is set, RealignControls returns without doing anything.
  TControl::Loaded();
  RealignControls();
}

// ---------------------------------------------------------------- TCustomControl

TCustomControl::TCustomControl(TComponent *owner) : TWinControl(owner) {}

void TCustomControl::PaintWindow(HDC dc) {
  // The flag and the canvas's hold on the DC last for the scope of this call, and the flag is
  // cleared even when Paint throws.
  state_scope custom(ControlState, csCustomPaint);
  canvas_dc painting(FCanvas, dc);
  Paint();
}
