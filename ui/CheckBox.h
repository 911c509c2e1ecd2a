// The check box: a superclass of the system BUTTON control in its three-state
// kind, toggled by the control itself so that State is always its own.
#pragma once
#include "ui/Control.h"
#include "ui/TextLayout.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCustomCheckBox : public TWinControl {
public:
  explicit TCustomCheckBox(TComponent *owner);
  std::wstring ClassName() const override { return L"TCustomCheckBox"; }

  TCheckBoxState State() const { return FState; }
  // Changing the state clicks the box (OnClick), whether the user or code did it.
  void SetState(TCheckBoxState state);
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
  // Whether a click passes through the grayed state.
  bool AllowGrayed = false;
  // taRightJustify: the box on the left of the caption; taLeftJustify: on its right.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment alignment);

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void WndProc(TMessage &message) override;

protected:
  void CreateParams(TCreateParams &params) override;
  void CreateWnd() override;
  // The user's click: unchecked to grayed (when allowed) or checked, checked
  // to unchecked, grayed to checked.
  virtual void Toggle();
  // Set while a state change must not count as a click.
  bool FClicksDisabled = false;

private:
  TCheckBoxState FState = cbUnchecked;
  TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
public:
  using TCustomCheckBox::TCustomCheckBox;
  std::wstring ClassName() const override { return L"TCheckBox"; }
};
