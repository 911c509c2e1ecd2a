// Skinned labels: without skin data of their own, they take the font colour of the skin's GLOBALINFO
// section and draw a disabled text blended into the parent's colour. The bound label is the caption
// that an edit-like skinned control shows beside itself, through a TsEditLabel it owns.
#pragma once

#include "skin/sConst.h"
#include "ui/Label.h"

#include <string>

class TsBoundLabel;
class TsCommonData;
struct TLayoutValue;
class TLayoutContext;

// Set while a label recolours its font for painting, so that the font change it causes is ignored.
extern bool LabelPaintGuard;

class TsCustomLabel : public TCustomLabel {
public:
  explicit TsCustomLabel(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsCustomLabel"; }

protected:
  void WndProc(TMessage &Message) override;
  void Paint() override;
  void DrawLabelText(HDC DC, const std::wstring &Text, RECT &Rect, UINT Flags) override;
  // The font to paint with; it takes the skin's font colour while the default manager's skin is active.
  virtual TFont &GetCurrentFont();
};

class TsLabel : public TsCustomLabel {
public:
  explicit TsLabel(TComponent *Owner) : TsCustomLabel(Owner) {}
  std::wstring ClassName() const override { return L"TsLabel"; }

  // Off: the label keeps its own font colour under a skin.
  bool UseSkinColor = true;

  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

protected:
  TFont &GetCurrentFont() override;
};

class TsEditLabel : public TsLabel {
public:
  TsEditLabel(TComponent *Owner, TsBoundLabel *BoundLabel) : TsLabel(Owner), FBoundLabel(BoundLabel) {}
  ~TsEditLabel() override;
  std::wstring ClassName() const override { return L"TsEditLabel"; }

private:
  friend class TsBoundLabel;
  TsBoundLabel *FBoundLabel;
};

class TsBoundLabel {
public:
  // OwnerData is the labelled control's skin data; its owner control is the labelled control.
  explicit TsBoundLabel(TsCommonData *OwnerData) : OwnerData(OwnerData) {}
  ~TsBoundLabel();
  TsBoundLabel(const TsBoundLabel &) = delete;
  TsBoundLabel &operator=(const TsBoundLabel &) = delete;

  TsCommonData *const OwnerData;
  // The label while Active.
  TsEditLabel *EditLabel() const { return FEditLabel; }

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  const std::wstring &Caption() const { return FCaption; }
  void SetCaption(const std::wstring &Value);
  int Indent() const { return FIndent; }
  void SetIndent(int Value);
  // 0: the label sizes itself; otherwise its fixed width, with word wrap.
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value);
  TsCaptionLayout Layout() const { return FLayout; }
  void SetLayout(TsCaptionLayout Value);
  // The label's font while it exists, else the one kept for it.
  TFont &Font();

  // Places the label beside or above its control; the control calls it when it moves or changes size,
  // visibility or enabled state.
  void AlignLabel();
  void UpdateAlignment();
  // Follows a message of the labelled control: its visibility and enabled state pass to the label,
  // and a change of them, of its size or of its position places the label again.
  void FollowControl(const TMessage &Message);

private:
  friend class TsEditLabel;
  void CreateLabel();

  bool FActive = false;
  std::wstring FCaption;
  int FIndent = 0;
  int FMaxWidth = 0;
  TsCaptionLayout FLayout = sclLeft;
  TFont FFont;
  TsEditLabel *FEditLabel = nullptr;
};

// The BoundLabel.* properties of a layout; false for any other path.
bool ApplyBoundLabelProperty(TsBoundLabel &BoundLabel, const std::wstring &Path, const TLayoutValue &Value,
                             TLayoutContext &Context);
