// The single-line edit: a superclass of the system EDIT control.
#pragma once
#include "ui/BorderStyle.h"
#include "ui/Control.h"
#include "ui/PlacementKinds.h"

class TCustomEdit : public TWinControl {
public:
  explicit TCustomEdit(TComponent *owner);
  std::wstring ClassName() const override { return L"TCustomEdit"; }

  // 0: the system's limit.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int length);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool readOnly);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment alignment);
  // bsNone or bsSingle (a sunken border).
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle style);

  // The selection; these create the window when it does not exist yet.
  int SelStart();
  void SetSelStart(int start);
  int SelLength();
  void SetSelLength(int length);
  void SelectAll();

  // The text changed, by typing or by code.
  TNotifyEvent OnChange;

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void WndProc(TMessage &message) override;

protected:
  void CreateParams(TCreateParams &params) override;
  void CreateWnd() override;
  virtual void Change();

private:
  void Selection(DWORD &start, DWORD &end);
  int FMaxLength = 0;
  bool FReadOnly = false;
  TAlignment FAlignment = taLeftJustify;
  TFormBorderStyle FBorderStyle = bsSingle;
};

class TEdit : public TCustomEdit {
public:
  using TCustomEdit::TCustomEdit;
  std::wstring ClassName() const override { return L"TEdit"; }
};
