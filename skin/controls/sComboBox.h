// The skinned combo box: the system combo box whose frame, background and drop-down button are painted
// from the skin section COMBOBOX through the cached face of its SkinData, with a read-only mode in
// which the user can neither type nor open the list nor change the selection.
#pragma once

#include "skin/controls/sLabel.h"
#include "skin/sCommonData.h"
#include "ui/ComboBox.h"
#include "ui/TextLayout.h"

class TsCustomComboBox : public TCustomComboBox {
public:
  explicit TsCustomComboBox(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsCustomComboBox"; }

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Only read when the user acts: changing it repaints nothing.
  bool ReadOnly = false;
  TsDisabledKind DisabledKind() const { return FDisabledKind; }
  void SetDisabledKind(TsDisabledKind Value);
  TsCommonData SkinData;
  // Goes before SkinData, which it reads.
  TsBoundLabel BoundLabel{&SkinData};

  // The edit inside has the focus, or the skin data says the box has it.
  bool Focused() const override;
  void Invalidate() override;
  void AfterConstruction() override;
  void Loaded() override;
  void WndProc(TMessage &Message) override;
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

protected:
  void DropDown() override;
  // The face's text part (the item being the edit part): the box's Text in its state's colours.
  void DrawItem(int Index, RECT Rect, TOwnerDrawState State) override;
  void ComboWndProc(TMessage &Message, HWND Child) override;

private:
  bool HandleSkinCommand(TMessage &Message);
  bool HandleReadOnly(TMessage &Message);
  bool HandleSkinnedMessage(TMessage &Message);
  void HandleOrdinaryMessage(TMessage &Message);
  void AdoptSectionColors();
  bool HasEditFocus() const;
  int ButtonWidth() const;
  int GlyphHeight() const;
  TRect ButtonRect() const;
  void BuildFace();
  void DrawButtonGlyph(TBitmap &Face);
  void PaintFace(HDC DC);
  void CopyFaceToWindow(HDC DC);
  void PaintTextPart(HDC DC);
  bool DrawEditItem(const DRAWITEMSTRUCT &Item);

  TAlignment FAlignment = taLeftJustify;
  TsDisabledKind FDisabledKind = dkBlended;
  bool FDropped = false;
};

// The skinned combo box as the layouts name it.
class TsComboBox : public TsCustomComboBox {
public:
  using TsCustomComboBox::TsCustomComboBox;
  std::wstring ClassName() const override { return L"TsComboBox"; }
};
