// The skinned check box: its whole face, the skin's check glyph and the caption included, built afresh
// at every paint from its section and the GLOBALINFO check masks, and freed again once it is shown.
#pragma once

#include "skin/controls/sControlPattern.h"
#include "ui/CheckBox.h"

class TsCheckBox : public TsDisablingControl<TCustomCheckBox> {
public:
  explicit TsCheckBox(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsCheckBox"; }

  // Distance of glyph and caption from the edges.
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  // Extra gap between glyph and caption.
  int TextIndent() const { return FTextIndent; }
  void SetTextIndent(int Value);
  bool ShowFocus() const { return FShowFocus; }
  void SetShowFocus(bool Value);
  // Skinned, the box fits itself to its glyph and caption.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  // A read-only box shows its state and ignores the mouse and the space key.
  bool ReadOnly = false;
  // Set while the left button or the space key is held down on the box.
  bool Pressed() const { return FPressed; }

  // Where the glyph goes, by the skin's check mask (16 x 16 at the corner without one).
  TRect GlyphRect() const;
  // Fits the bounds to glyph and caption; only while skinned, not loading and AutoSize.
  void AdjustSize();

  void Loaded() override;
  void PrepareCache(HDC DC) override;

protected:
  void TakeSkinChange(TMessage &Message) override;
  void UnskinnedWndProc(TMessage &Message) override;
  bool SkinnedWndProc(TMessage &Message) override;
  void AfterInheritedWndProc(TMessage &Message) override;
  void PaintFace(const TsCacheInfo &CI) override;

private:
  bool HandleMouseAndKeys(TMessage &Message);
  void Press();
  void ReleasePress();
  void PaintCaptionText(int State);
  void PaintGlyph();
  int CheckMask() const;
  int GlyphState() const;

  int FMargin = 2;
  int FTextIndent = 0;
  bool FShowFocus = true;
  bool FAutoSize = true;
  bool FPressed = false;
};
