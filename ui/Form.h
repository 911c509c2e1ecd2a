// Forms: top-level windows, the multiple-document frame and its children.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include "ui/BorderStyle.h"
#include "ui/Control.h"
#include "ui/ControlHost.h"
#include "ui/ModalResult.h"

class TMainMenu;

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poScreenCenter, poMainFormCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject *, TCloseAction &)>;
using TCloseQueryEvent = std::function<void(TObject *, bool &canClose)>;

// One of a form's own scroll bars, as the form's scrolling model describes it.
struct TControlScrollBar {
  // The content's extent that the bar covers; 0 leaves it to where the controls lie.
  int Range = 0;
  // What an arrow step scrolls, in pixels.
  int Increment = 8;
  // Whether the content follows the thumb while it is dragged, not only where it is released.
  bool Smooth = false;
  bool Visible = true;
};

class TCustomForm : public TWinControl, public TFocusHost {
public:
  explicit TCustomForm(TComponent *owner);
  ~TCustomForm() override;
  void BeforeDestruction() override;
  std::wstring ClassName() const override { return L"TForm"; }

  // Reads the form's stored layout (resource name without extension), then
  // runs OnCreate and shows the form when the layout makes it visible.
  void LoadLayout(const std::wstring &layoutName);

  TFormStyle FormStyle = fsNormal;
  // The frame and its title buttons; a change restyles a live window in place.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle style);
  unsigned BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(unsigned icons);
  // Where the form is placed each time it is shown.
  TPosition Position = poDesigned;
  // The form's key events see key messages before the focused control does.
  bool KeyPreview = false;
  // Set while the form is shown modally (by a button's ModalResult too): the form closes with it.
  TModalResult ModalResult = mrNone;
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  TMainMenu *Menu() const { return FMenu; }
  void SetMenu(TMainMenu *menu);
  // Whether the form scrolls controls that reach past its client area. The form keeps the model
  // only: a skinned form's provider reads it and scrolls with skinned bars of its own; no window of
  // the program scrolls, so the system's own bars are not put on an unskinned form.
  bool AutoScroll = false;
  TControlScrollBar HorzScrollBar, VertScrollBar;
  // How far the content lies scrolled from its place (negative: moved up or left). Whoever scrolls
  // moves the free controls and sets this; the aligned ones keep to it when they are aligned.
  POINT ContentOffset{};
  TWinControl *ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl *control);
  bool Active() const { return FActive; }

  void Show();
  // Shows the form with every other window of the program disabled until it closes; returns the
  // ModalResult it closed with.
  TModalResult ShowModal();
  bool Modal() const { return FModal; }
  void Close();
  // Frees the form once the message that asked for it has been handled.
  void Release();
  void SetFocus() override;
  // Tab and arrow navigation among the focusable controls.
  void SelectNext(TWinControl *current, bool forward) override;

  // A key message for this form or one of its controls, before the control has it: the form's
  // key events when it previews keys, then its menu's short-cuts. True when the key was used.
  bool PreviewKey(MSG &msg);

  // A control of the form took the focus.
  void FocusControlChanged(TWinControl *control) override;
  void ControlLeaving(TControl *control) override;

  // Multiple-document frame.
  HWND ClientHandle() const { return FClientHandle; }
  // The MDI client's message chain; replaced by whoever skins the client.
  TWndMethod ClientWindowProc;
  void DefaultClientHandler(TMessage &message);
  int MDIChildCount() const;
  // Children in activation order: the active child first.
  TCustomForm *MDIChildren(int index) const;
  TCustomForm *ActiveMDIChild() const;

  TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnActivate, OnDeactivate, OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  RECT ClientRect() const override;
  POINT ClientOrigin() const override;
  void SetClientSize(int width, int height) override;
  void SetParent(TWinControl *parent) override {}
  void WndProc(TMessage &message) override;
  void DefaultHandler(TMessage &message) override;
  bool Showing() const override;

protected:
  void CreateParams(TCreateParams &params) override;
  void CreateWindowHandle(const TCreateParams &params) override;
  void CreateWnd() override;
  void AlignControls(RECT &rect) override;
  virtual bool CloseQuery();

private:
  RECT PlannedFrame() const;
  void CreateClientWindow();
  void FrameChanged();
  // The first showing: placed by Position, shown in its window state, controls aligned.
  void TakePlace();
  void PlaceByPosition();
  TCloseAction CloseModal();
  std::vector<TWinControl *> FocusOrder() const;
  // A window opens with a control focused: the one chosen for it, else the first in tab order.
  void FocusFirstControl();
  bool IsShortCut(WORD key);
  void AttachMenu();
  void Activated(bool active);
  void WindowStateApplied();
  std::vector<TCustomForm *> ChildrenInZOrder() const;
  static LRESULT ClientSubclassProc(HWND, UINT, WPARAM, LPARAM, void *);

  TFormBorderStyle FBorderStyle = bsSizeable;
  unsigned FBorderIcons = biSystemMenu | biMinimize | biMaximize;
  TMainMenu *FMenu = nullptr;
  TWinControl *FActiveControl = nullptr;
  TWindowState FWindowState = wsNormal;
  HWND FClientHandle = nullptr;
  bool FActive = false;
  bool FModal = false;
};

using TForm = TCustomForm;
