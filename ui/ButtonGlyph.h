// The glyph and caption of a button: a strip of state images and a text,
// placed by the button's layout, margin and spacing and painted together.
// The speed button and the bit button share these rules.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/Bitmap.h"
#include "ui/PlacementKinds.h"

struct TLayoutValue;
class TLayoutContext;

// The images of a strip: the up, disabled, clicked and down states in turn.
enum TGlyphImage { giUp, giDisabled, giClicked, giDown };

class TButtonGlyph {
public:
  // Told after every change, of the bitmap or of a setting.
  explicit TButtonGlyph(std::function<void()> changed);
  TButtonGlyph(const TButtonGlyph &) = delete;
  TButtonGlyph &operator=(const TButtonGlyph &) = delete;

  // Its bottom-left pixel is the transparent colour. A strip of up to four
  // square images tells its own count.
  TBitmap &Glyph() { return *FGlyph; }
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int count);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout layout);
  // Pixels from the edge to the glyph; -1 centres glyph and caption.
  int Margin() const { return FMargin; }
  void SetMargin(int margin);
  // Pixels between glyph and caption.
  int Spacing() const { return FSpacing; }
  void SetSpacing(int spacing);

  // Glyph, NumGlyphs, Layout, Margin and Spacing from a layout; false for any other.
  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context);
  // Paints the image of the strip (the first one when the strip lacks it) and the caption
  // inside the rectangle, both moved by offset (a pressed face); a disabled caption is
  // embossed. The canvas font is the caption's.
  void Paint(TCanvas &canvas, const RECT &rect, TGlyphImage image, const std::wstring &caption, bool enabled,
             int offset);

private:
  void Changed();
  std::unique_ptr<TBitmap> FGlyph;
  std::function<void()> FChanged;
  int FNumGlyphs = 1, FMargin = -1, FSpacing = 4;
  TButtonLayout FLayout = blGlyphLeft;
};
