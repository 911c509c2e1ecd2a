// The push button: a superclass of the system BUTTON control.
#pragma once
#include "ui/Control.h"
#include "ui/ModalResult.h"

class TButton : public TWinControl {
public:
  explicit TButton(TComponent *owner);
  std::wstring ClassName() const override { return L"TButton"; }

  // Enter clicks the default button unless another button has the focus.
  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  // Shown as the default button now: the default button, or the focused one.
  bool Active() const { return FActive; }
  // Escape clicks a cancel button.
  bool Cancel = false;
  TModalResult ModalResult = mrNone;
  void Click() override;

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void WndProc(TMessage &message) override;

protected:
  void CreateParams(TCreateParams &params) override;
  // The button's style bits; a default-looking button differs from a plain one.
  virtual DWORD ButtonStyle() const { return FActive ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }

private:
  bool HandlesDialogKey(WPARAM key) const;
  void SetActive(bool active);
  bool FDefault = false;
  bool FActive = false; // shown as the default button now
};
