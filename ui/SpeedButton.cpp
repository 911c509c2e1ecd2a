#include "ui/SpeedButton.h"

#include "ui/LayoutReader.h"

namespace {

struct TContentLayout {
  POINT Glyph{}, Text{};
};

// Glyph and caption placed in the rectangle by the button's layout rules.
TContentLayout PlaceContent(const RECT &rect, SIZE glyph, SIZE text, TButtonLayout layout, int margin,
                            int spacing) {
  if (glyph.cx == 0 || text.cx == 0) spacing = 0;
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  int total = horizontal ? glyph.cx + spacing + text.cx : glyph.cy + spacing + text.cy;
  int start = margin < 0 ? ((horizontal ? width : height) - total) / 2 : margin;
  TContentLayout place;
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

// A brush of alternating face and highlight pixels: the face of a button that stays down.
HBRUSH DownPatternBrush() {
  static unique_hbrush brush;
  if (!brush) {
    static const WORD bits[] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    unique_hbitmap pattern(CreateBitmap(8, 8, 1, 1, bits));
    brush.reset(CreatePatternBrush(pattern.get()));
  }
  return brush.get();
}

} // namespace

TSpeedButton::TSpeedButton(TComponent *owner) : TGraphicControl(owner), FGlyph(std::make_unique<TBitmap>()) {
  FWidth = 23, FHeight = 22;
  FGlyph->OnChange = [this] { GlyphChanged(); };
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::GlyphChanged() {
  // A strip of square images tells its own count.
  int w = FGlyph->Width(), h = FGlyph->Height();
  if (h > 0 && w % h == 0 && w / h <= 4) FNumGlyphs = w / h;
  Invalidate();
}

void TSpeedButton::SetDown(bool value) {
  if (FGroupIndex == 0) value = false;
  if (value == FDown || (FDown && !AllowAllUp)) return;
  FDown = value;
  FState = value ? bsExclusive : bsUp;
  Invalidate();
  if (value) ReleaseGroup();
}

void TSpeedButton::ReleaseGroup() {
  if (!FParent) return;
  for (TControl *c : FParent->Controls()) {
    auto *other = dynamic_cast<TSpeedButton *>(c);
    if (!other || other == this || other->FGroupIndex != FGroupIndex || !other->FDown) continue;
    other->FDown = false;
    other->FState = bsUp;
    other->Invalidate();
  }
}

void TSpeedButton::SetGroupIndex(int index) {
  FGroupIndex = index;
  if (FDown) ReleaseGroup();
}

void TSpeedButton::SetFlat(bool value) {
  FFlat = value;
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int count) {
  FNumGlyphs = count < 1 ? 1 : count;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout layout) {
  FLayout = layout;
  Invalidate();
}

void TSpeedButton::SetSpacing(int spacing) {
  FSpacing = spacing;
  Invalidate();
}

void TSpeedButton::SetMargin(int margin) {
  FMargin = margin;
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !FEnabled) return;
  if (!FDown) {
    FState = bsDown;
    Invalidate();
  }
  FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!FDragging) return;
  TButtonState state = FDown ? bsExclusive : Contains(x, y) ? bsDown : bsUp;
  if (state != FState) {
    FState = state;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!FDragging || button != mbLeft) return;
  FDragging = false;
  FState = FDown ? bsExclusive : bsUp;
  // The click itself follows from the class library's press-and-release rule.
  if (Contains(x, y) && FGroupIndex != 0) SetDown(!FDown);
  Invalidate();
}

void TSpeedButton::WndProc(TMessage &message) {
  switch (message.Msg) {
  case CM_MOUSEENTER:
  case CM_MOUSELEAVE:
    FMouseInControl = message.Msg == CM_MOUSEENTER;
    if (FFlat) Invalidate();
    break;
  case CM_ENABLEDCHANGED:
    FState = !FEnabled ? bsDisabled : FDown ? bsExclusive : bsUp;
    break;
  }
  TGraphicControl::WndProc(message);
}

void TSpeedButton::PaintFace(RECT &rect) {
  TCanvas &canvas = Canvas();
  HDC dc = canvas.Handle();
  bool pushed = FState == bsDown || FState == bsExclusive;
  canvas.Brush.Color = FColor;
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(rect);
  if (!FFlat) {
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0));
  } else if (pushed || (FMouseInControl && FEnabled)) {
    DrawEdge(dc, &rect, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    InflateRect(&rect, -1, -1);
  }
  if (FState == bsExclusive && (!FFlat || !FMouseInControl)) {
    SetTextColor(dc, ColorToRGB(clBtnFace));
    SetBkColor(dc, ColorToRGB(clBtnHighlight));
    FillRect(dc, &rect, DownPatternBrush());
  }
}

void TSpeedButton::PaintContent(const RECT &rect, int offset) {
  TCanvas &canvas = Canvas();
  canvas.Font.Assign(Font);
  canvas.Brush.Style = bsClear;
  std::wstring caption = Caption();
  SIZE text = caption.empty() ? SIZE{0, 0} : canvas.TextExtent(caption);
  SIZE glyph{FGlyph->Empty() ? 0 : FGlyph->Width() / FNumGlyphs, FGlyph->Height()};
  TContentLayout place = PlaceContent(rect, glyph, text, FLayout, FMargin, FSpacing);
  HDC dc = canvas.Handle();
  if (glyph.cx > 0) {
    int index = FState < FNumGlyphs ? FState : 0;
    TransparentBlt(dc, place.Glyph.x + offset, place.Glyph.y + offset, glyph.cx, glyph.cy,
                   FGlyph->Canvas().Handle(), index * glyph.cx, 0, glyph.cx, glyph.cy,
                   ColorToRGB(FGlyph->TransparentColor()));
  }
  if (caption.empty()) return;
  canvas.RequireTools();
  if (!FEnabled) {
    SetTextColor(dc, ColorToRGB(clBtnHighlight));
    TextOutW(dc, place.Text.x + 1, place.Text.y + 1, caption.c_str(), static_cast<int>(caption.size()));
    SetTextColor(dc, ColorToRGB(clBtnShadow));
  }
  TextOutW(dc, place.Text.x + offset, place.Text.y + offset, caption.c_str(),
           static_cast<int>(caption.size()));
}

void TSpeedButton::Paint() {
  RECT rect = ClientRect();
  PaintFace(rect);
  bool pushed = FState == bsDown || FState == bsExclusive;
  PaintContent(rect, pushed ? 1 : 0);
}

bool TSpeedButton::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                 TLayoutContext &context) {
  if (path == L"Down")
    SetDown(context.Boolean(value));
  else if (path == L"GroupIndex")
    SetGroupIndex(context.Integer(value));
  else if (path == L"AllowAllUp")
    AllowAllUp = context.Boolean(value);
  else if (path == L"Flat")
    SetFlat(context.Boolean(value));
  else if (path == L"Glyph")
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
    return TGraphicControl::ApplyProperty(path, value, context);
  return true;
}
