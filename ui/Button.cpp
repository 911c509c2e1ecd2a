/*
 * Wraps the system BUTTON window and brings its ways of being pressed together in Click: the
 * BN_CLICKED notification, the caption's accelerator, and Enter or Escape passed on as dialog
 * keys. FDefault keeps what was set, while FActive follows the focus and decides both the look and
 * whether Enter belongs to this button.
 */
#include "ui/Button.h"

#include "ui/Accelerator.h"
#include "ui/Form.h"
#include "ui/LayoutReader.h"

TButton::TButton(TComponent *owner) : TWinControl(owner) {
  TabStop = true;
  ClickEvents = false;
  FWidth = 75, FHeight = 25;
}

void TButton::CreateParams(TCreateParams &params) {
  TWinControl::CreateParams(params);
  params.BaseClassName = L"BUTTON";
  params.Style |= ButtonStyle();
}

void TButton::SetDefault(bool value) {
  FDefault = value;
  SetActive(value);
}

void TButton::SetActive(bool active) {
  if (active == FActive) return;
  FActive = active;
  // TRUE makes the system redraw the button at once. Without a window nothing is sent, because
  // CreateParams reads the same ButtonStyle later.
  if (FHandle) SendMessageW(FHandle, BM_SETSTYLE, ButtonStyle(), TRUE);
}

bool TButton::HandlesDialogKey(WPARAM key) const {
  bool mine = (key == VK_RETURN && FActive) || (key == VK_ESCAPE && Cancel);
  // A disabled or hidden button that cannot take the focus leaves the key to others.
  return mine && KeyboardShiftState() == 0 && CanFocus();
}

void TButton::Click() {
  // A button with a modal result closes its modal form with it.
  if (ModalResult != mrNone)
    if (TCustomForm *form = ParentForm()) form->ModalResult = ModalResult;
  // The inherited click comes last, so whatever it runs finds the form's result already set and
  // can still replace it.
  TWinControl::Click();
}

void TButton::WndProc(TMessage &message) {
  switch (message.Msg) {
  case CN_COMMAND:
    if (HIWORD(message.WParam) == BN_CLICKED) Click();
    return;
  case CM_DIALOGCHAR:
    // The caption's marked letter presses the button.
    if (IsAccel(static_cast<wchar_t>(message.WParam), Caption()) && CanFocus()) {
      Click();
      message.Result = 1;
      return;
    }
    break;
  case CM_DIALOGKEY:
    if (HandlesDialogKey(message.WParam)) {
      Click();
      message.Result = 1;
      return;
    }
    break;
  case CM_FOCUSCHANGED: {
    // The focused button shows itself as the default; other controls leave
    // that to the default button.
    auto *focused = reinterpret_cast<TWinControl *>(message.LParam);
    // When the focus goes from an edit to a plain button, that button turns active and the default
    // one turns inactive; back in the edit, both change again.
    SetActive(focused == this || (FDefault && !dynamic_cast<TButton *>(focused)));
    break;
  }
  }
  TWinControl::WndProc(message);
}

bool TButton::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  if (path == L"Default")
    SetDefault(context.Boolean(value));
  else if (path == L"Cancel")
    Cancel = context.Boolean(value);
  else if (path == L"ModalResult")
    ModalResult =
        value.Kind == TLayoutValueKind::Integer
            ? context.Integer(value)
            : context.EnumIndex(value, {L"mrNone", L"mrOk", L"mrCancel", L"mrAbort", L"mrRetry", L"mrIgnore",
                                        L"mrYes", L"mrNo", L"mrAll", L"mrNoToAll", L"mrYesToAll"});
  else
    return TWinControl::ApplyProperty(path, value, context);
  return true;
}
