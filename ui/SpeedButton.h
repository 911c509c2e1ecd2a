// The speed button: a windowless button with a glyph and a caption; buttons of
// one group stay down in turn.
#pragma once
#include <memory>

#include "ui/Bitmap.h"
#include "ui/Control.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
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
  // clicked and down states; its bottom-left pixel is the transparent colour.
  TBitmap &Glyph() { return *FGlyph; }
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int count);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout layout);
  // Pixels between glyph and caption.
  int Spacing() const { return FSpacing; }
  void SetSpacing(int spacing);
  // Pixels from the edge to the glyph; -1 centres glyph and caption.
  int Margin() const { return FMargin; }
  void SetMargin(int margin);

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
  int FGroupIndex = 0, FNumGlyphs = 1, FSpacing = 4, FMargin = -1;
  TButtonLayout FLayout = blGlyphLeft;
  std::unique_ptr<TBitmap> FGlyph;
};
