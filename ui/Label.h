// The label: windowless text painted by its parent, sized to its text unless
// told otherwise.
#pragma once
#include "ui/Control.h"
#include "ui/TextLayout.h"

class TCustomLabel : public TGraphicControl {
public:
  explicit TCustomLabel(TComponent *owner);
  std::wstring ClassName() const override { return L"TCustomLabel"; }

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment alignment);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout layout);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  // A transparent label paints its text only, over its parent's face.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  // Whether "&" marks the next character as the accelerator (and "&&" is "&").
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool value);
  // The control that takes the focus when the label's accelerator is pressed.
  TWinControl *FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl *control);

  void Loaded() override;
  void Notification(TComponent *component, TOperation operation) override;
  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;

protected:
  void WndProc(TMessage &message) override;
  void Paint() override;
  virtual std::wstring GetLabelText() const { return Caption(); }
  // Draws (or with DT_CALCRECT measures) the text in the rectangle; a
  // disabled label's text is drawn embossed.
  virtual void DoDrawText(RECT &rect, UINT flags);
  // Draws the text as DoDrawText prepared it, in the canvas's font on dc.
  virtual void DrawLabelText(HDC dc, const std::wstring &text, RECT &rect, UINT flags);
  // Fits the bounds to the text when AutoSize is on; right-aligned labels keep
  // their right edge.
  virtual void AdjustBounds();

private:
  UINT TextFlags() const;
  bool FAutoSize = true, FWordWrap = false, FTransparent = false, FShowAccelChar = true;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  TWinControl *FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
public:
  using TCustomLabel::TCustomLabel;
  std::wstring ClassName() const override { return L"TLabel"; }
};
