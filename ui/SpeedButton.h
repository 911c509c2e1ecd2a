// The speed button: a windowless button with a glyph and a caption; buttons of
// one group stay down in turn.
#pragma once
#include <memory>

#include "ui/Bitmap.h"
#include "ui/ButtonGlyph.h"
#include "ui/Control.h"
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

class TSpeedButton : public TGraphicControl {
public:
  explicit TSpeedButton(TComponent *owner);
  ~TSpeedButton() override;
  std::wstring ClassName() const override { return L"TSpeedButton"; }

  // Stays pressed; only a button of a group (GroupIndex not 0) can be down.
  bool Down() const { return FDown; }
  void SetDown(bool value);
  // Buttons of the parent with the same index release each other.
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int index);
  // Whether a down button of a group comes up when clicked again.
  bool AllowAllUp = false;
  // A flat button shows its edge only while the mouse is over it or it is down.
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  // The glyph strip: NumGlyphs images side by side for the up, disabled,
  // clicked and down states; its layout, spacing and margin.
  TBitmap &Glyph() { return FGlyph.Glyph(); }
  int NumGlyphs() const { return FGlyph.NumGlyphs(); }
  void SetNumGlyphs(int count) { FGlyph.SetNumGlyphs(count); }
  TButtonLayout Layout() const { return FGlyph.Layout(); }
  void SetLayout(TButtonLayout layout) { FGlyph.SetLayout(layout); }
  int Spacing() const { return FGlyph.Spacing(); }
  void SetSpacing(int spacing) { FGlyph.SetSpacing(spacing); }
  int Margin() const { return FGlyph.Margin(); }
  void SetMargin(int margin) { FGlyph.SetMargin(margin); }

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;

protected:
  void WndProc(TMessage &message) override;
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  virtual void GlyphChanged();

  TButtonState FState = bsUp;
  bool FMouseInControl = false;

private:
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }
  void ReleaseGroup();
  void PaintFace(RECT &rect);
  void PaintContent(const RECT &rect, int offset);
  bool FDown = false, FFlat = false, FDragging = false;
  int FGroupIndex = 0;
  TButtonGlyph FGlyph;
};
