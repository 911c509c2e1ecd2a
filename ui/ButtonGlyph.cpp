/*
 * Keeps a strip of button images with its layout settings and paints one image of it together with
 * a caption. Each setter reports through Changed, and the bitmap's own change event also works out
 * the image count first. Paint measures glyph and caption, lets PlaceContent find both positions,
 * then blits the image and writes the text.
 */
#include "ui/ButtonGlyph.h"

#include "ui/LayoutReader.h"

namespace {

struct TContentPlace {
  POINT Glyph{}, Text{};
};

// Works from the rectangle's own corner and shifts both points at the end. With a width of 100, a
// glyph of 16, a text of 40, spacing 4 and margin -1, the total is 60 and start is 20. A glyph on
// the left then gives glyph 20 and text 40; on the right, glyph 64 and text 20.
TContentPlace PlaceContent(const RECT &rect, SIZE glyph, SIZE text, TButtonLayout layout, int margin,
                           int spacing) {
  // The gap counts only between two parts, so a lone glyph or caption is centred exactly.
  if (glyph.cx == 0 || text.cx == 0) spacing = 0;
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  int total = horizontal ? glyph.cx + spacing + text.cx : glyph.cy + spacing + text.cy;
  int start = margin < 0 ? ((horizontal ? width : height) - total) / 2 : margin;
  TContentPlace place;
  if (horizontal) {
    place.Glyph.y = (height - glyph.cy) / 2;
    place.Text.y = (height - text.cy) / 2;
    bool glyphFirst = layout == blGlyphLeft;
    place.Glyph.x = glyphFirst ? start : width - start - glyph.cx;
    place.Text.x = glyphFirst ? start + glyph.cx + spacing : place.Glyph.x - spacing - text.cx;
  } else {
    place.Glyph.x = (width - glyph.cx) / 2;
    place.Text.x = (width - text.cx) / 2;
    bool glyphFirst = layout == blGlyphTop;
    place.Glyph.y = glyphFirst ? start : height - start - glyph.cy;
    place.Text.y = glyphFirst ? start + glyph.cy + spacing : place.Glyph.y - spacing - text.cy;
  }
  for (POINT *p : {&place.Glyph, &place.Text})
    p->x += rect.left, p->y += rect.top;
  return place;
}

void PaintCaption(TCanvas &canvas, POINT at, const std::wstring &caption, bool enabled, int offset) {
  HDC dc = canvas.Handle();
  canvas.RequireTools();
  if (!enabled) {
    // The highlight copy lies one pixel down and right, and the shadow copy is written over it
    // afterwards.
    SetTextColor(dc, ColorToRGB(clBtnHighlight));
    TextOutW(dc, at.x + 1, at.y + 1, caption.c_str(), static_cast<int>(caption.size()));
    SetTextColor(dc, ColorToRGB(clBtnShadow));
  }
  TextOutW(dc, at.x + offset, at.y + offset, caption.c_str(), static_cast<int>(caption.size()));
}

} // namespace

TButtonGlyph::TButtonGlyph(std::function<void()> changed)
    : FGlyph(std::make_unique<TBitmap>()), FChanged(std::move(changed)) {
  // The handler captures this, so the object must stay where it was built; copying is deleted for
  // that reason too.
  FGlyph->OnChange = [this] {
    int w = FGlyph->Width(), h = FGlyph->Height();
    // A 64 by 16 strip gives 4 images and a 16 by 16 one gives 1, replacing a count set earlier.
    // An 80 by 16 strip would give 5, so the count stays as it was. The height test also guards
    // the division.
    if (h > 0 && w % h == 0 && w / h >= 1 && w / h <= 4) FNumGlyphs = w / h;
    Changed();
  };
}

void TButtonGlyph::Changed() {
  if (FChanged) FChanged();
}

void TButtonGlyph::SetNumGlyphs(int count) {
  // Paint divides the strip's width by this count, so it must not fall below 1.
  FNumGlyphs = count < 1 ? 1 : count;
  Changed();
}

void TButtonGlyph::SetLayout(TButtonLayout layout) {
  FLayout = layout;
  Changed();
}

void TButtonGlyph::SetMargin(int margin) {
  FMargin = margin;
  Changed();
}

void TButtonGlyph::SetSpacing(int spacing) {
  FSpacing = spacing;
  Changed();
}

bool TButtonGlyph::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                 TLayoutContext &context) {
  if (path == L"Glyph")
    FGlyph->LoadFromBytes(context.FileBytes(value));
  else if (path == L"NumGlyphs")
    SetNumGlyphs(context.Integer(value));
  else if (path == L"Layout")
    SetLayout(
        context.Enum(value, {L"blGlyphLeft", L"blGlyphRight", L"blGlyphTop", L"blGlyphBottom"}, FLayout));
  else if (path == L"Spacing")
    SetSpacing(context.Integer(value));
  else if (path == L"Margin")
    SetMargin(context.Integer(value));
  else
    return false;
  return true;
}

void TButtonGlyph::Paint(TCanvas &canvas, const RECT &rect, TGlyphImage image, const std::wstring &caption,
                         bool enabled, int offset) {
  canvas.Brush.Style = bsClear;
  SIZE text = caption.empty() ? SIZE{0, 0} : canvas.TextExtent(caption);
  // The glyph size is that of one image, not of the strip. An empty bitmap gets width 0, which
  // skips the blit below.
  SIZE glyph{FGlyph->Empty() ? 0 : FGlyph->Width() / FNumGlyphs, FGlyph->Height()};
  TContentPlace place = PlaceContent(rect, glyph, text, FLayout, FMargin, FSpacing);
  if (glyph.cx > 0) {
    // In a strip of two images 16 pixels wide, giDisabled (1) copies from x = 16, while giDown (3)
    // falls back to x = 0.
    int index = image < FNumGlyphs ? image : 0;
    TransparentBlt(canvas.Handle(), place.Glyph.x + offset, place.Glyph.y + offset, glyph.cx, glyph.cy,
                   FGlyph->Canvas().Handle(), index * glyph.cx, 0, glyph.cx, glyph.cy,
                   ColorToRGB(FGlyph->TransparentColor()));
  }
  if (!caption.empty()) PaintCaption(canvas, place.Text, caption, enabled, offset);
}
