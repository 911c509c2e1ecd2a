// Colours, fonts, pens, brushes and the canvas that paints with them.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/Component.h"
#include "ui/Handles.h"

// 0x00BBGGRR; a system colour has the high byte 0xFF and the COLOR_ index below.
using TColor = int32_t;
constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000);
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clRed = 0x0000FF, clGreen = 0x008000,
                 clBlue = 0xFF0000, clMaroon = 0x000080, clNavy = 0x800000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clYellow = 0x00FFFF, clLime = 0x00FF00, clFuchsia = 0xFF00FF,
                 clAqua = 0xFFFF00, clTeal = 0x808000, clOlive = 0x008080, clPurple = 0x800080;
constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;
constexpr TColor clBtnText = clSystemColor | COLOR_BTNTEXT;
constexpr TColor clBtnShadow = clSystemColor | COLOR_BTNSHADOW;
constexpr TColor clBtnHighlight = clSystemColor | COLOR_BTNHIGHLIGHT;
constexpr TColor clHighlight = clSystemColor | COLOR_HIGHLIGHT;
constexpr TColor clHighlightText = clSystemColor | COLOR_HIGHLIGHTTEXT;
constexpr TColor clGrayText = clSystemColor | COLOR_GRAYTEXT;
constexpr TColor clInfoBk = clSystemColor | COLOR_INFOBK;
constexpr TColor clAppWorkSpace = clSystemColor | COLOR_APPWORKSPACE;
constexpr TColor clScrollBar = clSystemColor | COLOR_SCROLLBAR;
constexpr TColor clBackground = clSystemColor | COLOR_BACKGROUND;
constexpr TColor clActiveCaption = clSystemColor | COLOR_ACTIVECAPTION;
constexpr TColor clInactiveCaption = clSystemColor | COLOR_INACTIVECAPTION;
constexpr TColor clMenu = clSystemColor | COLOR_MENU;
constexpr TColor clWindowFrame = clSystemColor | COLOR_WINDOWFRAME;
constexpr TColor clMenuText = clSystemColor | COLOR_MENUTEXT;
constexpr TColor clCaptionText = clSystemColor | COLOR_CAPTIONTEXT;
constexpr TColor clActiveBorder = clSystemColor | COLOR_ACTIVEBORDER;
constexpr TColor clInactiveBorder = clSystemColor | COLOR_INACTIVEBORDER;
constexpr TColor clInactiveCaptionText = clSystemColor | COLOR_INACTIVECAPTIONTEXT;
constexpr TColor cl3DDkShadow = clSystemColor | COLOR_3DDKSHADOW;
constexpr TColor cl3DLight = clSystemColor | COLOR_3DLIGHT;
constexpr TColor clInfoText = clSystemColor | COLOR_INFOTEXT;

// Resolves a system colour to its RGB value; other colours pass unchanged.
COLORREF ColorToRGB(TColor color);
// Colour names the layouts use ("clBtnFace"); false when the name is unknown.
bool IdentToColor(const std::wstring &ident, TColor &color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont {
public:
  TFont();
  std::wstring Name() const { return name_; }
  void SetName(const std::wstring &name);
  int Height() const { return height_; } // negative: character height in pixels
  void SetHeight(int height);
  int Size() const; // points at the screen resolution
  void SetSize(int points);
  unsigned Style() const { return style_; }
  void SetStyle(unsigned style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Charset() const { return charset_; }
  void SetCharset(int charset);
  void Assign(const TFont &other);
  bool SameAs(const TFont &other) const;
  HFONT Handle() const; // created on first use, owned by the font
  // Whether Handle() gives the handle it gave last, without making a new one.
  bool HandleCurrent() const { return handle_ && !stale_; }
  // Counts the changes that give the font another handle: a window needs the new font only then.
  unsigned FaceChanges() const { return face_changes_; }
  std::function<void()> OnChange;

private:
  // The colour is no part of the handle: a change of colour alone keeps it.
  void Changed(bool faceChanged = true);
  bool SameFace(const TFont &other) const;
  std::wstring name_ = L"Tahoma";
  int height_ = -11;
  unsigned style_ = 0;
  TColor color_ = clWindowText;
  int charset_ = DEFAULT_CHARSET;
  mutable unique_hfont handle_;
  mutable bool stale_ = false; // fields changed; the handle is re-made on next use
  unsigned face_changes_ = 0;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };

class TPen {
public:
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
  HPEN Handle() const;
  bool HandleCurrent() const {
    return handle_ && made_color_ == Color && made_width_ == Width && made_style_ == Style;
  }

private:
  mutable unique_hpen handle_;
  mutable TColor made_color_ = -1;
  mutable int made_width_ = -1;
  mutable TPenStyle made_style_ = psSolid;
};

class TBrush {
public:
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
  HBRUSH Handle() const;
  bool HandleCurrent() const { return Style == bsClear || (handle_ && made_color_ == Color); }

private:
  mutable unique_hbrush handle_;
  mutable TColor made_color_ = -1;
};

class TGraphic;

// A canvas paints on a device context it does not own (a window's paint DC,
// a memory DC of a bitmap). Selected objects are restored before the DC is
// given back.
class TCanvas {
public:
  TCanvas() = default;
  explicit TCanvas(HDC dc) { SetHandle(dc); }
  virtual ~TCanvas() { SetHandle(nullptr); }
  TCanvas(const TCanvas &) = delete;
  TCanvas &operator=(const TCanvas &) = delete;

  HDC Handle() const { return dc_; }
  void SetHandle(HDC dc);

  TFont Font;
  TPen Pen;
  TBrush Brush;

  void FillRect(const RECT &r);
  void Rectangle(int left, int top, int right, int bottom);
  void FrameRect(const RECT &r);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Ellipse(int left, int top, int right, int bottom);
  void Polygon(const POINT *points, int count);
  void TextOut(int x, int y, const std::wstring &text);
  void TextRect(const RECT &r, int x, int y, const std::wstring &text);
  SIZE TextExtent(const std::wstring &text);
  int TextWidth(const std::wstring &text) { return TextExtent(text).cx; }
  int TextHeight(const std::wstring &text) { return TextExtent(text).cy; }
  void Draw(int x, int y, const TGraphic &graphic);
  void StretchDraw(const RECT &r, const TGraphic &graphic);
  void CopyRect(const RECT &dest, const TCanvas &source, const RECT &src);
  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }
  void SetPixel(int x, int y, TColor color) { ::SetPixel(dc_, x, y, ColorToRGB(color)); }

  // Selects the current font, pen and brush into the DC, getting a DC first
  // when the canvas can get its own.
  void RequireTools();

protected:
  // A canvas that can get a DC of its own gets it here; a plain canvas paints
  // only on a DC it is lent.
  virtual void CreateHandle() {}

private:
  void RestoreTools();
  bool ToolsSelected() const;
  HDC dc_ = nullptr;
  HGDIOBJ old_font_ = nullptr, old_pen_ = nullptr, old_brush_ = nullptr;
};

// A canvas on a control's window (a native control has no paint of its own to
// lend one): the first drawing gets the window's DC, and FreeHandle gives it
// back, which the control does before its window goes and the canvas does when
// it goes. A DC lent in between is painted on instead and the own DC kept.
class TControlCanvas : public TCanvas {
public:
  // The window to paint on; asking for it may create it.
  explicit TControlCanvas(std::function<HWND()> window) : window_(std::move(window)) {}
  ~TControlCanvas() override { FreeHandle(); }
  void FreeHandle();

protected:
  void CreateHandle() override;

private:
  std::function<HWND()> window_;
  HWND own_window_ = nullptr;
  HDC own_dc_ = nullptr;
};

// Lends a DC to a canvas for a scope: the canvas puts its tools back and lets
// go of the DC on every path, a throwing paint included.
class canvas_dc {
public:
  canvas_dc(TCanvas &canvas, HDC dc) : canvas_(canvas) { canvas_.SetHandle(dc); }
  ~canvas_dc() { canvas_.SetHandle(nullptr); }
  canvas_dc(const canvas_dc &) = delete;
  canvas_dc &operator=(const canvas_dc &) = delete;

private:
  TCanvas &canvas_;
};
