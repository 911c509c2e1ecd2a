// The skinned combo box: the system combo box whose frame, background and drop-down button are painted
// from the skin section COMBOBOX through the cached face of its SkinData, with a read-only mode in
// which the user can neither type nor open the list nor change the selection.
#pragma once

#include "skin/controls/sControlPattern.h"
#include "ui/ComboBox.h"
#include "ui/TextLayout.h"

class TsCustomComboBox : public TsLabelledControl<TCustomComboBox> {
public:
  explicit TsCustomComboBox(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsCustomComboBox"; }

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Only read when the user acts: changing it repaints nothing.
  bool ReadOnly = false;

  // The edit inside has the focus, or the skin data says the box has it.
  bool Focused() const override;
  void Invalidate() override;
  void Loaded() override;
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

protected:
  void WndProc(TMessage &Message) override;
  void TakeSkinChange(TMessage &Message) override;
  bool SkinnedWndProc(TMessage &Message) override;
  void AfterInheritedWndProc(TMessage &Message) override;
  void PaintFace(const TsCacheInfo &CI) override;
  void DropDown() override;
  // The face's text part (the item being the edit part): the box's Text in its state's colours.
  void DrawItem(int Index, RECT Rect, TOwnerDrawState State) override;
  void ComboWndProc(TMessage &Message, HWND Child) override;

private:
  bool HandleReadOnly(TMessage &Message);
  bool HasEditFocus() const;
  int ButtonWidth() const;
  int GlyphHeight() const;
  TRect ButtonRect() const;
  void ShowFace(HDC DC);
  void CopyFaceToWindow(HDC DC);
  void PaintTextPart(HDC DC);
  bool DrawEditItem(const DRAWITEMSTRUCT &Item);

  TAlignment FAlignment = taLeftJustify;
  bool FDropped = false;
  bool FPainting = false;
};

// The skinned combo box as the layouts name it.
class TsComboBox : public TsCustomComboBox {
public:
  using TsCustomComboBox::TsCustomComboBox;
  std::wstring ClassName() const override { return L"TsComboBox"; }
};
