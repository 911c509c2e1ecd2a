/*
 * Turns colour, font, pen and brush settings into GDI objects and paints with them on a device
 * context. Fonts, pens and brushes make their handles lazily and keep them until a field that
 * shapes the handle changes. Drawing methods that depend on these tools call RequireTools first,
 * which obtains a DC if the canvas can, selects the current handles and sets the text colours and
 * background mode. The objects found in the DC are remembered and put back before the DC is
 * exchanged or a tool is remade. A control's canvas fetches its window's DC on first need and must
 * release it to that same window.
 */
#include "ui/Graphics.h"

#include <iterator>

#include "ui/Graphic.h"
#include "ui/Strings.h"

namespace {

// Font sizes in points are taken at the standard screen resolution.
constexpr int kScreenDpi = 96;

struct TColorName {
  const wchar_t *Name;
  TColor Color;
};

constexpr TColorName kColorNames[] = {
    {L"clBlack", clBlack},
    {L"clMaroon", clMaroon},
    {L"clGreen", clGreen},
    {L"clOlive", clOlive},
    {L"clNavy", clNavy},
    {L"clPurple", clPurple},
    {L"clTeal", clTeal},
    {L"clGray", clGray},
    {L"clSilver", clSilver},
    {L"clRed", clRed},
    {L"clLime", clLime},
    {L"clYellow", clYellow},
    {L"clBlue", clBlue},
    {L"clFuchsia", clFuchsia},
    {L"clAqua", clAqua},
    {L"clWhite", clWhite},
    {L"clNone", clNone},
    {L"clDefault", clDefault},
    {L"clScrollBar", clScrollBar},
    {L"clBackground", clBackground},
    {L"clActiveCaption", clActiveCaption},
    {L"clInactiveCaption", clInactiveCaption},
    {L"clMenu", clMenu},
    {L"clWindow", clWindow},
    {L"clWindowFrame", clWindowFrame},
    {L"clMenuText", clMenuText},
    {L"clWindowText", clWindowText},
    {L"clCaptionText", clCaptionText},
    {L"clActiveBorder", clActiveBorder},
    {L"clInactiveBorder", clInactiveBorder},
    {L"clAppWorkSpace", clAppWorkSpace},
    {L"clHighlight", clHighlight},
    {L"clHighlightText", clHighlightText},
    {L"clBtnFace", clBtnFace},
    {L"clBtnShadow", clBtnShadow},
    {L"clGrayText", clGrayText},
    {L"clBtnText", clBtnText},
    {L"clInactiveCaptionText", clInactiveCaptionText},
    {L"clBtnHighlight", clBtnHighlight},
    {L"cl3DDkShadow", cl3DDkShadow},
    {L"cl3DLight", cl3DLight},
    {L"clInfoText", clInfoText},
    {L"clInfoBk", clInfoBk},
};

// Styles without a case of their own, psSolid among them, give a solid pen; psClear gives the null
// pen, so shapes are drawn without an outline.
int PenStyleOf(TPenStyle style) {
  switch (style) {
  case psDash:
    return PS_DASH;
  case psDot:
    return PS_DOT;
  case psDashDot:
    return PS_DASHDOT;
  case psDashDotDot:
    return PS_DASHDOTDOT;
  case psClear:
    return PS_NULL;
  default:
    return PS_SOLID;
  }
}

} // namespace

COLORREF ColorToRGB(TColor color) {
  // The whole high byte must be 0xFF. clBtnFace is 0xFF00000F, so index 15 goes to GetSysColor,
  // while clNone, 0x1FFFFFFF, has high byte 0x1F and passes through as it is.
  if ((color & clSystemColor) == clSystemColor) return GetSysColor(color & 0xFF);
  return static_cast<COLORREF>(color);
}

// Both names go through AsciiLowerCase before they are compared. An unknown name leaves color
// untouched, so the caller's earlier value survives.
bool IdentToColor(const std::wstring &ident, TColor &color) {
  const std::wstring wanted = AsciiLowerCase(ident);
  for (const TColorName &entry : kColorNames) {
    if (AsciiLowerCase(entry.Name) == wanted) {
      color = entry.Color;
      return true;
    }
  }
  return false;
}

// --- TFont ---

TFont::TFont() = default;

void TFont::Changed(bool faceChanged) {
  // A colour change must not clear a pending face change, hence the "or": after SetName and then
  // SetColor the handle is still remade on next use.
  stale_ = stale_ || faceChanged;
  if (faceChanged) ++face_changes_;
  if (OnChange) OnChange();
}

void TFont::SetName(const std::wstring &name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

// Size and height have opposite signs, and MulDiv rounds to the nearest integer. The default
// height -11 gives 11 * 72 / 96 = 8.25, so 8 points; SetSize(8) gives 10.67, rounded to 11, and so
// height -11 again.
int TFont::Size() const { return -MulDiv(height_, 72, kScreenDpi); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, kScreenDpi, 72)); }

void TFont::SetStyle(unsigned style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  // The colour is applied to the DC by RequireTools, so the existing handle stays valid and
  // FaceChanges does not move.
  Changed(false);
}

void TFont::SetCharset(int charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
}

void TFont::Assign(const TFont &other) {
  if (SameAs(other)) return;
  // Compared before the fields are overwritten; afterwards the two faces would always match. All
  // fields are copied first and OnChange then runs once, not once per field.
  const bool sameFace = SameFace(other);
  name_ = other.name_;
  height_ = other.height_;
  style_ = other.style_;
  color_ = other.color_;
  charset_ = other.charset_;
  Changed(!sameFace);
}

bool TFont::SameFace(const TFont &other) const {
  return name_ == other.name_ && height_ == other.height_ && style_ == other.style_ &&
         charset_ == other.charset_;
}

bool TFont::SameAs(const TFont &other) const { return SameFace(other) && color_ == other.color_; }

HFONT TFont::Handle() const {
  if (!handle_ || stale_) {
    // reset deletes the previous font, so that font must not be selected in a DC at this point;
    // RequireTools sees to this for a canvas's own font.
    handle_.reset(CreateFontW(height_, 0, 0, 0, style_ & fsBold ? FW_BOLD : FW_NORMAL, style_ & fsItalic,
                              style_ & fsUnderline, style_ & fsStrikeOut, static_cast<BYTE>(charset_),
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_DONTCARE, name_.c_str()));
    stale_ = false;
  }
  return handle_.get();
}

// --- TPen, TBrush ---

HPEN TPen::Handle() const {
  // Color, Width and Style are public fields with no setters, so a change is found by comparing
  // them with the values the handle was made from.
  if (!handle_ || made_color_ != Color || made_width_ != Width || made_style_ != Style) {
    handle_.reset(CreatePen(PenStyleOf(Style), Width, ColorToRGB(Color)));
    made_color_ = Color;
    made_width_ = Width;
    made_style_ = Style;
  }
  return handle_.get();
}

HBRUSH TBrush::Handle() const {
  // The stock brush is not stored in handle_, which would delete it. A solid brush made earlier
  // stays cached and serves again if Style returns to bsSolid with the same colour.
  if (Style == bsClear) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  if (!handle_ || made_color_ != Color) {
    handle_.reset(CreateSolidBrush(ColorToRGB(Color)));
    made_color_ = Color;
  }
  return handle_.get();
}

// --- TCanvas ---

void TCanvas::SetHandle(HDC dc) {
  // The remembered objects belong to the old DC, so they go back into it before dc_ is replaced.
  // Passing null therefore detaches the canvas cleanly.
  RestoreTools();
  dc_ = dc;
}

void TCanvas::RestoreTools() {
  // old_font_ stands for all three: it is set while our tools are selected and null otherwise,
  // which makes a second call harmless.
  if (!dc_ || !old_font_) return;
  SelectObject(dc_, old_font_);
  SelectObject(dc_, old_pen_);
  SelectObject(dc_, old_brush_);
  old_font_ = old_pen_ = old_brush_ = nullptr;
}

// Whether the DC holds our tools as they are now. Asked before each drawing: selecting the three again
// and setting the colours and mode every time took three times as long as the text it drew.
bool TCanvas::ToolsSelected() const {
  // HandleCurrent is asked before Handle, so the comparisons below cannot remake a tool and delete
  // a handle that is still selected. GetCurrentObject notices when other code has selected
  // something else into the DC.
  return old_font_ && Font.HandleCurrent() && Pen.HandleCurrent() && Brush.HandleCurrent() &&
         GetCurrentObject(dc_, OBJ_FONT) == Font.Handle() && GetCurrentObject(dc_, OBJ_PEN) == Pen.Handle() &&
         GetCurrentObject(dc_, OBJ_BRUSH) == Brush.Handle();
}

// Our tools leave the DC first: a tool whose fields changed deletes its old
// handle when asked for the new one, and a selected object cannot be deleted.
// The colours and the mode are set when the DC holds others, whoever set them.
void TCanvas::RequireTools() {
  // A plain canvas without a lent DC still has none after this, and then nothing is selected.
  if (!dc_) CreateHandle();
  if (!dc_) return;
  if (!ToolsSelected()) {
    RestoreTools();
    HGDIOBJ font = Font.Handle(), pen = Pen.Handle(), brush = Brush.Handle();
    old_font_ = SelectObject(dc_, font);
    old_pen_ = SelectObject(dc_, pen);
    old_brush_ = SelectObject(dc_, brush);
  }
  // Done even when the tools were already selected, since a new font colour or a switch of text
  // mode need not change any handle.
  const COLORREF text = ColorToRGB(Font.Color()), back = ColorToRGB(Brush.Color);
  const int mode = Brush.Style == bsClear ? TRANSPARENT : OPAQUE;
  if (GetTextColor(dc_) != text) SetTextColor(dc_, text);
  if (GetBkColor(dc_) != back) SetBkColor(dc_, back);
  if (GetBkMode(dc_) != mode) SetBkMode(dc_, mode);
}

void TControlCanvas::CreateHandle() {
  if (!own_dc_) {
    // The window is kept with the DC because ReleaseDC needs the same one, and calling window_
    // again could create another.
    own_window_ = window_();
    own_dc_ = GetDC(own_window_);
  }
  SetHandle(own_dc_);
}

void TControlCanvas::FreeHandle() {
  if (!own_dc_) return;
  // A lent DC may be in use instead and is left alone. If ours is in use, SetHandle takes the
  // tools out of it before it is released.
  if (Handle() == own_dc_) SetHandle(nullptr);
  ReleaseDC(own_window_, own_dc_);
  own_dc_ = nullptr;
  own_window_ = nullptr;
}

void TCanvas::FillRect(const RECT &r) {
  RequireTools();
  ::FillRect(dc_, &r, Brush.Handle());
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  RequireTools();
  ::Rectangle(dc_, left, top, right, bottom);
}

void TCanvas::FrameRect(const RECT &r) {
  RequireTools();
  ::FrameRect(dc_, &r, Brush.Handle());
}

void TCanvas::MoveTo(int x, int y) {
  RequireTools();
  // The position is stored in the DC, where the next LineTo starts from it, so it does not carry
  // over to another DC.
  MoveToEx(dc_, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  RequireTools();
  ::LineTo(dc_, x, y);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  RequireTools();
  ::Ellipse(dc_, left, top, right, bottom);
}

void TCanvas::Polygon(const POINT *points, int count) {
  RequireTools();
  ::Polygon(dc_, points, count);
}

void TCanvas::TextOut(int x, int y, const std::wstring &text) {
  RequireTools();
  ::TextOutW(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
}

void TCanvas::TextRect(const RECT &r, int x, int y, const std::wstring &text) {
  RequireTools();
  // With a solid brush the whole rectangle is filled with the brush colour behind the text; with
  // bsClear what was there shows through. Text is clipped to r either way.
  const UINT options = ETO_CLIPPED | (Brush.Style == bsClear ? 0 : ETO_OPAQUE);
  ExtTextOutW(dc_, x, y, options, &r, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

SIZE TCanvas::TextExtent(const std::wstring &text) {
  // The measurement depends on the font selected in the DC, so the tools are needed here although
  // nothing is drawn.
  RequireTools();
  SIZE size{};
  GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

void TCanvas::Draw(int x, int y, const TGraphic &graphic) {
  // Drawn at its own size: a 32 by 16 picture at (10, 20) fills the rectangle 10, 20, 42, 36.
  graphic.Draw(*this, {x, y, x + graphic.Width(), y + graphic.Height()});
}

void TCanvas::StretchDraw(const RECT &r, const TGraphic &graphic) { graphic.Draw(*this, r); }

void TCanvas::CopyRect(const RECT &dest, const TCanvas &source, const RECT &src) {
  const int width = dest.right - dest.left, height = dest.bottom - dest.top;
  const int sourceWidth = src.right - src.left, sourceHeight = src.bottom - src.top;
  if (width == sourceWidth && height == sourceHeight) {
    BitBlt(dc_, dest.left, dest.top, width, height, source.dc_, src.left, src.top, SRCCOPY);
    return;
  }
  // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining their pixels.
  // The DC may be a lent one, so its former mode is put back afterwards.
  const int oldMode = SetStretchBltMode(dc_, COLORONCOLOR);
  StretchBlt(dc_, dest.left, dest.top, width, height, source.dc_, src.left, src.top, sourceWidth,
             sourceHeight, SRCCOPY);
  SetStretchBltMode(dc_, oldMode);
}
