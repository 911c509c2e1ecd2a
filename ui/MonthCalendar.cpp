/*
 * Draws one month as a grid under a title with four navigation buttons, and turns clicks and keys
 * into changes of date. The date lives in the TCalendarDate base: input goes to its stepping and
 * setting methods, and painting reads year, month, day and cell texts back from it. Painting and
 * hit testing share the same rectangle methods, so a click lands on what is drawn there.
 */
#include "ui/MonthCalendar.h"

#include <algorithm>

#include "ui/LayoutReader.h"

namespace {

constexpr int TitleHeight = 20;
constexpr int NavigationWidth = 18;
constexpr int GridRows = 7; // the weekday row and six week rows

// If the system gives no answer the zeroed buffer yields an empty text. Some languages write month
// and day names in lower case, so the first letter is raised: "janvier" becomes "Janvier".
std::wstring LocaleText(LCTYPE item) {
  wchar_t buffer[80] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, item, buffer, 80);
  std::wstring text = buffer;
  if (!text.empty()) CharUpperBuffW(text.data(), 1);
  return text;
}

// Halfway between the colour and black.
TColor Darkened(TColor color) {
  // System colours are resolved to real ones before the channels are halved, rounding down: 255
  // becomes 127.
  const COLORREF rgb = ColorToRGB(color);
  return static_cast<TColor>(RGB(GetRValue(rgb) / 2, GetGValue(rgb) / 2, GetBValue(rgb) / 2));
}

// The clear brush keeps the text from painting a box over the cell; the solid style is put back
// for the fills that follow.
void DrawCentred(TCanvas &canvas, RECT r, const std::wstring &text) {
  canvas.Brush.Style = bsClear;
  canvas.RequireTools();
  DrawTextW(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &r,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  canvas.Brush.Style = bsSolid;
}

void FillSolid(TCanvas &canvas, const RECT &r, TColor color) {
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = color;
  canvas.FillRect(r);
}

// A long month name in a narrow calendar: regular weight, then smaller, until the text fits.
void FitFont(TCanvas &canvas, const std::wstring &text, int width) {
  // Negative heights set the size of the characters without the font's inner spacing. A text 16
  // high is tried at 15, 14 and so on down to 7, where it stops even if still too wide. The canvas
  // font stays changed, so callers assign it anew.
  constexpr int SmallestHeight = 7;
  if (canvas.TextWidth(text) <= width) return;
  canvas.Font.SetStyle(0);
  for (int height = canvas.TextHeight(text) - 1; height >= SmallestHeight && canvas.TextWidth(text) > width;
       --height)
    canvas.Font.SetHeight(-height);
}

RECT Inflated(RECT r, int d) {
  InflateRect(&r, d, d);
  return r;
}

} // namespace

// Months count from 1.
std::wstring LongMonthName(int month) { return LocaleText(LOCALE_SMONTHNAME1 + month - 1); }
// Days count from 0, which is Monday in the locale constants.
std::wstring ShortDayName(int day) { return LocaleText(LOCALE_SABBREVDAYNAME1 + day); }

// The locale answers with one digit, 0 for Monday to 6 for Sunday, the same count as ShortDayName;
// the second place in the buffer is for the terminator.
int UserFirstDayOfWeek() {
  wchar_t buffer[2] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, buffer, 2);
  return buffer[0] - L'0';
}

TMonthCalendar::TMonthCalendar(TComponent *owner) : TCustomControl(owner), TCalendarDate(this) {
  FWidth = 178;
  FHeight = 139;
  TabStop = true;
  UpdateCalendar();
}

// ---------------------------------------------------------------- the date's grid

void TMonthCalendar::UpdateCalendar(bool dayOnly) { Invalidate(); }

int TMonthCalendar::LocaleFirstDay() const { return UserFirstDayOfWeek(); }

// ---------------------------------------------------------------- geometry

RECT TMonthCalendar::TitleRect() const {
  const RECT c = ClientRect();
  // One pixel is left free on the outside for the frame that Paint draws.
  return {1, 1, c.right - 1, 1 + TitleHeight};
}

RECT TMonthCalendar::GridRect() const {
  const RECT c = ClientRect();
  return {1, 1 + TitleHeight, c.right - 1, c.bottom - 1};
}

// The last column and row take the pixels that do not divide evenly.
RECT TMonthCalendar::CellRect(int col, int row) const {
  const RECT grid = GridRect();
  // In a client area of 178 by 139 the grid is 176 by 117, so cells are 25 by 16. The last column
  // starts at 151 and ends at 177, 26 wide; the last row starts at 117 and ends at 138, 21 high.
  const int width = (grid.right - grid.left) / 7, height = (grid.bottom - grid.top) / GridRows;
  const int left = grid.left + col * width, top = grid.top + row * height;
  return {left, top, col == 6 ? grid.right : left + width, row == GridRows - 1 ? grid.bottom : top + height};
}

RECT TMonthCalendar::NavigationRect(TNavigation button) const {
  const RECT title = TitleRect();
  // The first two buttons are placed from the left and the last two from the right, which relies
  // on button values 0 to 3 in that order. With a title from 1 to 177 they start at 2, 20, 140 and
  // 158.
  const int left = button <= navPrevMonth ? title.left + 1 + button * NavigationWidth
                                          : title.right - 1 - (navNextYear - button + 1) * NavigationWidth;
  return {left, title.top + 1, left + NavigationWidth, title.bottom - 1};
}

// ---------------------------------------------------------------- painting

void TMonthCalendar::Paint() {
  TCanvas &canvas = Canvas();
  const RECT c = ClientRect();
  canvas.Brush.Color = clBtnShadow;
  canvas.FrameRect(c);
  // Fills the grid before the cells, because PaintCell gives ordinary and empty days no background
  // of their own.
  FillSolid(canvas, GridRect(), Color());
  PaintTitle();
  for (int row = 0; row < GridRows; ++row)
    for (int col = 0; col < 7; ++col)
      PaintCell(col, row);
}

void TMonthCalendar::PaintTitle() {
  TCanvas &canvas = Canvas();
  RECT title = TitleRect();
  FillSolid(canvas, title, clActiveCaption);
  canvas.Font.Assign(Font);
  canvas.Font.SetStyle(fsBold);
  static const wchar_t *const captions[] = {L"<<", L"<", L">", L">>"};
  for (TNavigation button : {navPrevYear, navPrevMonth, navNextMonth, navNextYear}) {
    RECT r = NavigationRect(button);
    FillSolid(canvas, r, clBtnFace);
    DrawEdge(canvas.Handle(), &r, BDR_RAISEDINNER, BF_RECT);
    canvas.Font.SetColor(clBtnText);
    DrawCentred(canvas, r, captions[button]);
  }
  // The caption gets the space between the two inner buttons, 38 to 140 in the default size, and
  // is shrunk to it if need be.
  title.left = NavigationRect(navPrevMonth).right;
  title.right = NavigationRect(navNextMonth).left;
  canvas.Font.SetColor(clCaptionText);
  const std::wstring caption = LongMonthName(Month()) + L" " + std::to_wstring(Year());
  FitFont(canvas, caption, title.right - title.left);
  DrawCentred(canvas, title, caption);
}

void TMonthCalendar::PaintCell(int col, int row) {
  TCanvas &canvas = Canvas();
  const RECT r = CellRect(col, row);
  const std::wstring text = GetCellText(col, row);
  // The font is set afresh for each cell, since the one before may have left it bold or in another
  // colour.
  canvas.Font.Assign(Font);
  canvas.Font.SetStyle(0);
  // A font taller than the row is brought down to the row's height.
  if (canvas.TextHeight(L"0") > r.bottom - r.top) canvas.Font.SetHeight(r.bottom - r.top);
  TColor textColor = IsWeekendCol(col) ? WeekendColor : Font.Color();
  if (row == 0) {
    FillSolid(canvas, r, clBtnFace);
  } else if (!text.empty()) {
    const int day = std::stoi(text);
    // Today gets a rounded outline and a darker text. This comes before the mark of the chosen
    // day, so when both fall on one cell the highlight's text colour wins.
    if (EncodeDate(Year(), Month(), day) == Date()) {
      textColor = Darkened(WeekendColor);
      canvas.Pen.Color = textColor;
      canvas.Brush.Style = bsClear;
      canvas.RequireTools();
      RoundRect(canvas.Handle(), r.left + 2, r.top + 1, r.right - 1, r.bottom - 1, 4, 4);
      canvas.Brush.Style = bsSolid;
    }
    if (day == Day()) {
      const RECT mark = Inflated(r, -2);
      FillSolid(canvas, mark, clHighlight);
      textColor = clHighlightText;
      canvas.Font.SetStyle(fsBold);
      // The focus rectangle depends on the focus, which is why WndProc repaints when it comes or
      // goes.
      if (Focused()) DrawFocusRect(canvas.Handle(), &mark);
    }
  }
  canvas.Font.SetColor(textColor);
  DrawCentred(canvas, r, text);
}

// ---------------------------------------------------------------- mouse and keys

void TMonthCalendar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    if (CanFocus()) SetFocus();
    const POINT p{x, y};
    const RECT title = TitleRect();
    if (PtInRect(&title, p)) {
      bool onButton = false;
      for (TNavigation nav : {navPrevYear, navPrevMonth, navNextMonth, navNextYear}) {
        const RECT r = NavigationRect(nav);
        if (PtInRect(&r, p)) Navigate(nav), onButton = true;
      }
      // A double-click on a button counts as one more step; elsewhere in the title it is passed to
      // TitleDblClick.
      if (!onButton && (shift & ssDouble)) TitleDblClick(this);
    } else {
      PickCell(p);
    }
  }
  // The base runs last, so what it triggers already sees the new date.
  TCustomControl::MouseDown(button, shift, x, y);
}

void TMonthCalendar::Navigate(TNavigation button) {
  switch (button) {
  case navPrevYear:
    PrevYear();
    break;
  case navPrevMonth:
    PrevMonth();
    break;
  case navNextMonth:
    NextMonth();
    break;
  case navNextYear:
    NextYear();
    break;
  }
}

void TMonthCalendar::PickCell(POINT p) {
  if (ReadOnly) return;
  // Row 0 is left out because it holds day names, which std::stoi would reject with an exception.
  // Blank cells are skipped for the same reason. PtInRect excludes the right and bottom edges, so
  // neighbouring cells cannot both match.
  for (int row = 1; row < GridRows; ++row)
    for (int col = 0; col < 7; ++col) {
      const RECT r = CellRect(col, row);
      const std::wstring text = GetCellText(col, row);
      if (PtInRect(&r, p) && !text.empty()) SetDateElement(3, std::stoi(text));
    }
}

void TMonthCalendar::KeyDown(WORD &key, TShiftState shift) {
  // The base goes first and may change the key; the switch works on what it leaves.
  TCustomControl::KeyDown(key, shift);
  const bool plain = shift == 0;
  switch (key) {
  case VK_PRIOR:
    // With Ctrl the page keys move by a year, otherwise by a month.
    shift &ssCtrl ? PrevYear() : PrevMonth();
    break;
  case VK_NEXT:
    shift &ssCtrl ? NextYear() : NextMonth();
    break;
  case VK_LEFT:
  // Minus and plus on the number pad act as left and right. With a modifier held, the key is left
  // for others.
  case VK_SUBTRACT:
    if (!plain) return;
    StepDay(-1);
    break;
  case VK_RIGHT:
  case VK_ADD:
    if (!plain) return;
    StepDay(1);
    break;
  case VK_UP:
  case VK_DOWN:
    // Within the month only, like moving to the cell above or below.
    if (!plain || ReadOnly) return;
    // One row is one week: from day 10, Up asks for 3 and Down for 17.
    SetDateElement(3, Day() + (key == VK_UP ? -7 : 7));
    break;
  default:
    return;
  }
  // Marks the key as used; the early returns above leave it as it was.
  key = 0;
}

void TMonthCalendar::KeyPress(wchar_t &key) {
  TCustomControl::KeyPress(key);
  if (key != L't' && key != L'T') return;
  // T, in either case, goes to today.
  SetCalendarDate(Date());
  key = 0;
}

void TMonthCalendar::WndProc(TMessage &message) {
  switch (message.Msg) {
  case WM_GETDLGCODE:
    // Without this a dialog would take the arrow keys to move between controls. Tab is not
    // claimed, so it still leaves the calendar.
    message.Result = DLGC_WANTARROWS;
    return;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    Invalidate();
    break;
  }
  TCustomControl::WndProc(message);
}

bool TMonthCalendar::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                   TLayoutContext &context) {
  // Date properties are tried first, then the calendar's own, then those of the base, whose answer
  // decides for unknown names.
  if (ApplyDateProperty(path, value, context)) return true;
  if (path == L"ReadOnly")
    ReadOnly = context.Boolean(value);
  else if (path == L"WeekendColor")
    WeekendColor = context.Color(value);
  else
    return TCustomControl::ApplyProperty(path, value, context);
  return true;
}
