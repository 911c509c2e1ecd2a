// Controls: the message chain every window and windowless control shares.
//
// The order in which a message meets its handlers:
//  1. Key pre-translation (TApplication::IsKeyMessage), before dispatch: a key
//     or character for one of our windows, or for an inner window of a native
//     control that does not want it (WM_GETDLGCODE), is first performed on the
//     control as CN_KEYDOWN, CN_CHAR and kin. Not handled there, it is
//     translated and dispatched as usual. CN_KEYDOWN turns Tab, Enter, Escape
//     and arrows the control does not want into CM_DIALOGKEY on its top-level
//     parent; CN_CHAR and CN_SYSCHAR turn characters into CM_DIALOGCHAR (label
//     accelerators, button mnemonics). Both are offered to every child in turn.
//  2. MainWndProc, the procedure of every window class of ours, finds the
//     control and calls its WindowProc; exceptions stop here.
//  3. WindowProc: a replaceable hook (the skin installs its own and calls the
//     one it replaced). Perform enters here too, with or without a window.
//  4. WndProc, virtual: derived classes first, then TWinControl: notifications
//     for a child (WM_COMMAND, WM_NOTIFY, WM_*ITEM, WM_CTLCOLOR*, scrolling) are
//     reflected to it as CN_* and go no further; then focus, cursor, keys (the
//     On* key events), painting, sizing and the CM_* messages; mouse messages
//     over a windowless child go to that child's chain instead.
//  5. TControl::WndProc: mouse events and the control messages every control
//     handles (font, colour, enter and exit).
//  6. DefaultHandler: the native class's procedure, or DefWindowProcW for our
//     own classes (a form's: the frame or child procedure of its kind).
// Inner windows of native controls (a combo box's edit and list) and the MDI
// client are subclassed through ui/WindowSubclass; each runs its own replaceable
// chain of the same shape (ComboWndProc, ClientWindowProc) and ends in
// CallOriginalProc.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/Component.h"
#include "ui/CreateParams.h"
#include "ui/Graphics.h"
#include "ui/Message.h"

struct TLayoutValue;
class TLayoutContext;
class TWinControl;
class TCustomForm;
class TContextPopup;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftFlag : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64
};
using TShiftState = unsigned;
using TCursor = int;
constexpr TCursor crDefault = 0, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6, crSizeNS = -7,
                  crSizeNWSE = -8, crSizeWE = -9, crHourGlass = -11, crHandPoint = -21;

using TWndMethod = std::function<void(TMessage &)>;
using TMouseEvent = std::function<void(TObject *, TMouseButton, TShiftState, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject *, TShiftState, int x, int y)>;
using TKeyEvent = std::function<void(TObject *, WORD &key, TShiftState)>;
using TKeyPressEvent = std::function<void(TObject *, wchar_t &key)>;

// What a control is going through; painting and skinning code read it.
enum TControlStateFlag : unsigned {
  csCreating = 1,    // its window is being created
  csCustomPaint = 2, // it is painting its own face; windowless children are painted over it
  csRecreating = 4,  // its window is being destroyed to be created again
};
using TControlState = unsigned;
// What kind of control it is.
enum TControlStyleFlag : unsigned {
  csOpaque = 1, // it covers its whole rectangle: nothing behind it needs erasing
};
using TControlStyle = unsigned;

struct TSizeConstraints {
  int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
};

TShiftState KeysToShiftState(WPARAM keys);
TShiftState KeyboardShiftState();

class TControl : public TComponent {
public:
  explicit TControl(TComponent *owner);
  ~TControl() override;
  std::wstring ClassName() const override { return L"TControl"; }

  // The message chain.
  TWndMethod WindowProc;
  virtual void WndProc(TMessage &message);
  virtual void DefaultHandler(TMessage &message);
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

  TControlState ControlState = 0;
  TControlStyle ControlStyle = 0;

  TWinControl *Parent() const { return FParent; }
  virtual void SetParent(TWinControl *parent);
  TCustomForm *ParentForm() const;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  RECT BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  virtual RECT ClientRect() const { return {0, 0, FWidth, FHeight}; }
  int ClientWidth() const { return ClientRect().right; }
  int ClientHeight() const { return ClientRect().bottom; }
  virtual void SetClientSize(int width, int height);
  void SetClientWidth(int w) { SetClientSize(w, ClientHeight()); }
  void SetClientHeight(int h) { SetClientSize(ClientWidth(), h); }
  // Between the control's client coordinates and the screen's, across every frame (a form's
  // caption, borders and menu bar, skinned or not; a child's client edge) up to the desktop.
  POINT ClientToScreen(POINT p) const;
  POINT ScreenToClient(POINT p) const;
  // Where the client area's top left corner is on the screen.
  virtual POINT ClientOrigin() const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign align);
  unsigned Anchors = akLeft | akTop;
  TSizeConstraints Constraints;

  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every parent up to a top-level window visible.
  virtual bool Showing() const;
  // The parent's window draws this control itself, so whoever paints graphic children skips it.
  virtual bool DrawnByParentWindow() const { return false; }
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool enabled);

  std::wstring Text() const { return GetText(); }
  void SetText(const std::wstring &text);
  std::wstring Caption() const { return GetText(); }
  void SetCaption(const std::wstring &text) { SetText(text); }

  TFont Font;
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);
  TCursor Cursor = crDefault;
  std::wstring Hint;
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value);
  bool ParentShowHint = true;
  // Shown on a right click or the menu key over the control.
  TContextPopup *PopupMenu = nullptr;
  int Tag = 0;
  // Whether a press and release of the left button over the control is a click;
  // native buttons report theirs through notifications instead.
  bool ClickEvents = true;

  TNotifyEvent OnClick, OnDblClick, OnResize;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter, OnMouseLeave;

  virtual void Click();
  // Repaints the control; a windowed control goes through CM_INVALIDATE, which a hook may follow.
  virtual void Invalidate();
  void Repaint();
  virtual void Update();
  void Refresh() { Repaint(); }
  void BringToFront();
  bool MouseCapture() const;
  void SetMouseCapture(bool capture);

  // A layout property; returns false when the control does not know it.
  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;

protected:
  virtual std::wstring GetText() const { return FText; }
  virtual void StoreText(const std::wstring &text) { FText = text; }
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void Resize();
  virtual void FontChanged();
  // Tells the control's chain that its value changed (CM_CHANGED, LParam the control).
  void Changed();
  // Realigns the parent's children after a change of bounds, alignment or visibility.
  void RequestAlign();
  void AnchorsToParent();
  void ParentResized(int oldWidth, int oldHeight, int newWidth, int newHeight);

  TWinControl *FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  bool FVisible = true, FEnabled = true;
  bool FParentFont = true, FParentColor = false, FShowHint = false;
  TColor FColor = clWindow;
  std::wstring FText;
  bool FClickPending = false;

private:
  friend class TWinControl;
  void DispatchMouse(TMessage &message);
  void HandleControlMessage(TMessage &message);
};

// A control without a window of its own: its parent paints it and routes the
// mouse to it.
class TGraphicControl : public TControl {
public:
  explicit TGraphicControl(TComponent *owner);
  ~TGraphicControl() override;
  std::wstring ClassName() const override { return L"TGraphicControl"; }
  void Invalidate() override;
  void Update() override;
  // Valid during Paint: a canvas on the parent's DC, origin at this control.
  TCanvas &Canvas() { return FCanvas; }
  void PaintTo(HDC dc);

protected:
  virtual void Paint() {}
  void WndProc(TMessage &message) override;

private:
  TCanvas FCanvas;
};

class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent *owner);
  ~TWinControl() override;
  std::wstring ClassName() const override { return L"TWinControl"; }

  HWND Handle(); // created on demand
  HWND WindowHandle() const { return FHandle; }
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded() { Handle(); }
  // Destroys the window and creates it again (through CM_RECREATEWND, so a
  // hook sees it); the focus stays where it was.
  void RecreateWnd();
  void DestroyHandle();
  // Destroys the window while the object is whole.
  void BeforeDestruction() override;

  const std::vector<TControl *> &Controls() const { return FControls; }
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  void InsertControl(TControl *control);
  void RemoveControl(TControl *control);
  bool AdoptChild(TComponent *child) override;
  TControl *ControlAtPos(POINT clientPoint, bool allowDisabled = false) const;
  // The control (this or a windowless child) under a client point.
  TControl *MouseTarget(POINT clientPoint);

  virtual bool Focused() const;
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool TabStop = false;
  int TabOrder() const;
  void SetTabOrder(int order);
  std::vector<TWinControl *> TabList() const;
  TNotifyEvent OnEnter, OnExit;
  // Whether the control shows a sunken three-dimensional border; a change is sent as CM_CTL3DCHANGED.
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool value);
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;

  void SetBounds(int left, int top, int width, int height) override;
  RECT ClientRect() const override;
  POINT ClientOrigin() const override;
  bool Showing() const override;
  void Invalidate() override;
  void Update() override;
  void RealignControls();
  void PaintControls(HDC dc, TControl *first = nullptr);
  void SetEnabled(bool enabled) override;
  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void Loaded() override;

  void WndProc(TMessage &message) override;
  void DefaultHandler(TMessage &message) override;

  // Entry of every window of ours: finds the control and runs its WindowProc.
  static LRESULT CALLBACK MainWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static TWinControl *FromHandle(HWND wnd);

protected:
  std::wstring GetText() const override;
  void StoreText(const std::wstring &text) override;
  virtual void CreateParams(TCreateParams &params);
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams &params);
  virtual void DestroyWnd();
  // Frees the control once every window-procedure call for it has returned, at
  // once when none is running: code after a hook's saved procedure still finds
  // it whole.
  void FreeAfterDispatch();
  virtual void AlignControls(RECT &rect);
  // Native classes reflect their notifications; TRUE when the child handled it.
  bool ReflectToChild(TMessage &message);
  // The control's own face. A native class paints it with its own procedure
  // (WM_PAINT with the DC); our own classes paint theirs in an override.
  virtual void PaintWindow(HDC dc);
  // Takes the window's new size from the system: anchored children, alignment, then Resize.
  void WindowResized();
  // A windowed control hears of a new size only once its children have been realigned to it.
  void Resize() override;
  virtual void KeyDown(WORD &key, TShiftState shift);
  virtual void KeyPress(wchar_t &key);
  virtual bool WantsKey(WORD key) const;

  friend class TControl;
  HWND FHandle = nullptr;
  WNDPROC FDefWndProc = nullptr;
  std::vector<TControl *> FControls; // z-order: windowless first, as inserted
  bool FCtl3D = true;
  bool FOwnPaint = false; // our own class: painted through PaintWindow

private:
  void AttachHandle(HWND wnd);
  void RecreateHandle();
  void GiveFont();
  unsigned FGivenFontFace = 0; // the font's face changes when the window was last given it
  void UpdateMouseControl(TMessage &message);
  bool ShowPopupMenu(LPARAM where);
  void HandleKeyMessage(TMessage &message);
  void PaintHandler(TMessage &message);
  // A character that the control does not take as typing goes to its top-level parent as CM_DIALOGCHAR.
  void OfferDialogChar(TMessage &message);
  // Raised on the top-level parent; its result.
  LRESULT PerformOnTopParent(UINT msg, WPARAM wParam, LPARAM lParam);
  // Tells every child that a property it may follow changed here.
  void NotifyChildren(UINT msg);
  void ApplyBounds(int left, int top, int width, int height);
  int FAlignLevel = 0;
  int FDispatchDepth = 0; // window-procedure calls running for this control
  bool FFreePending = false;
  bool FDeferResize = false, FResizeDeferred = false;
};

// A window of our own class that paints itself on a canvas.
class TCustomControl : public TWinControl {
public:
  explicit TCustomControl(TComponent *owner);
  std::wstring ClassName() const override { return L"TCustomControl"; }
  TCanvas &Canvas() { return FCanvas; }

protected:
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;

private:
  TCanvas FCanvas;
};

// The control currently under the mouse (windowless ones too); it received
// CM_MOUSEENTER and will receive CM_MOUSELEAVE.
TControl *MouseControl();
void SetMouseControl(TControl *control);
