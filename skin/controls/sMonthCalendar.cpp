#include "skin/controls/sMonthCalendar.h"

#include "skin/BitmapPixels.h"
#include "skin/ColorMath.h"
#include "skin/PixelOps.h"
#include "skin/RectConversion.h"
#include "skin/controls/sSpeedButton.h"
#include "skin/sSkinManager.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"
#include "ui/LayoutReader.h"
#include "ui/MonthCalendar.h"

#include <algorithm>

namespace {

constexpr int CalendarKind = 59;
constexpr int GridRows = 7; // the weekday row and six week rows; an eighth row lies below, always empty
constexpr int CalendarBorderWidth = 3;

bool WithoutModifier(TShiftState Shift) { return !(Shift & (ssShift | ssCtrl | ssAlt)); }

void FillRect(TCanvas &Canvas, const RECT &R, TColor Color) {
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = Color;
  Canvas.FillRect(R);
}

// The rows the digits' ink takes in a line of the canvas's font, counted from the line's top. The
// font's line is taller than a day row of a small calendar: the digits, not the line, are centred.
struct TInkRows {
  int Top, Bottom;
};

TInkRows DigitInk(TCanvas &Canvas) {
  Canvas.RequireTools();
  TEXTMETRICW Metrics;
  GetTextMetricsW(Canvas.Handle(), &Metrics);
  TInkRows Ink{Metrics.tmHeight, 0};
  const MAT2 Identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  for (wchar_t Digit = L'0'; Digit <= L'9'; ++Digit) {
    GLYPHMETRICS Glyph;
    if (GetGlyphOutlineW(Canvas.Handle(), Digit, GGO_METRICS, &Glyph, 0, nullptr, &Identity) == GDI_ERROR)
      continue;
    const int Top = Metrics.tmAscent - Glyph.gmptGlyphOrigin.y;
    Ink.Top = std::min(Ink.Top, Top);
    Ink.Bottom = std::max(Ink.Bottom, Top + static_cast<int>(Glyph.gmBlackBoxY));
  }
  return Ink.Top < Ink.Bottom ? Ink : TInkRows{0, static_cast<int>(Metrics.tmHeight)};
}

// The dotted box around text written at Origin: its black dots lie one pixel off the ink, its white
// ones on the side of the box they name, so neither touches a digit. Kept inside the cell and off its
// right edge, which in the last column is the calendar's border.
RECT FocusBoxAround(POINT Origin, SIZE Extent, TInkRows Ink, const RECT &Cell) {
  return {std::max(Origin.x - 2, Cell.left + 1), std::max(Origin.y + Ink.Top - 1, Cell.top + 1),
          std::min(Origin.x + Extent.cx + 1, Cell.right - 2),
          std::min(Origin.y + Ink.Bottom + 1, Cell.bottom - 1)};
}

} // namespace

// ---------------------------------------------------------------- the day grid

TsCalendGrid::TsCalendGrid(TsMonthCalendar *Calendar) : TDrawGrid(Calendar), FCalendar(Calendar) {
  SetBorderStyle(bsNone);
  SetFixedCols(0);
  SetFixedRows(1);
  SetColCount(7);
  SetRowCount(GridRows + 1);
  SetScrollBars(ssNone);
  SetOptions(0);
  SetGridLineWidth(0);
  DefaultDrawing = false;
  SetAlign(alClient);
}

void TsCalendGrid::WndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_ERASEBKGND:
    Message.Result = 1;
    return;
  case WM_LBUTTONDBLCLK:
    if (FCalendar->OnDblClick) FCalendar->OnDblClick(FCalendar);
    break;
  }
  TDrawGrid::WndProc(Message);
  if (Message.Msg == WM_SIZE) FitCells();
}

void TsCalendGrid::CreateWnd() {
  TDrawGrid::CreateWnd();
  FitCells();
}

// Seven columns and seven rows share the grid; the eighth row lies below it.
void TsCalendGrid::FitCells() {
  SetDefaultColWidth(std::max(ClientWidth() / 7, 1));
  SetDefaultRowHeight(std::max(ClientHeight() / GridRows, 1));
}

// A read-only calendar lets only its own re-lay move the current cell; cells outside the month are
// never current.
bool TsCalendGrid::SelectCell(int Col, int Row) {
  if (FCalendar->ReadOnly && !FCalendar->Updating()) return false;
  return FCalendar->DayOfCell(Col, Row) != 0;
}

// However the cell moved (a click, an arrow with or without Shift, Home, End), the date follows it.
void TsCalendGrid::CurrentCellMoved() {
  if (FCalendar->Updating()) return;
  if (const int Day = FCalendar->DayOfCell(Col(), Row())) FCalendar->SetDateElement(3, Day);
}

void TsCalendGrid::KeyDown(WORD &Key, TShiftState Shift) {
  const bool Plain = WithoutModifier(Shift);
  switch (Key) {
  case VK_PRIOR:
    TCustomControl::KeyDown(Key, Shift);
    Shift &ssCtrl ? FCalendar->PrevYear() : FCalendar->PrevMonth();
    break;
  case VK_NEXT:
    TCustomControl::KeyDown(Key, Shift);
    Shift &ssCtrl ? FCalendar->NextYear() : FCalendar->NextMonth();
    break;
  case VK_LEFT:
  case VK_SUBTRACT:
  case VK_RIGHT:
  case VK_ADD:
    // A read-only calendar leaves the day to the grid, which refuses every cell.
    if (!Plain || FCalendar->ReadOnly) return TDrawGrid::KeyDown(Key, Shift);
    TCustomControl::KeyDown(Key, Shift);
    FCalendar->StepDay(Key == VK_LEFT || Key == VK_SUBTRACT ? -1 : 1);
    break;
  default:
    return TDrawGrid::KeyDown(Key, Shift);
  }
  Key = 0;
}

void TsCalendGrid::KeyPress(wchar_t &Key) {
  if ((Key != L't' && Key != L'T') || FCalendar->ReadOnly) return TDrawGrid::KeyPress(Key);
  FCalendar->SetCalendarDate(Date());
  Key = 0;
}

// The last column and row reach the grid's edges.
RECT TsCalendGrid::CellArea(int Col, int Row) const {
  const int W = DefaultColWidth(), H = DefaultRowHeight();
  return {Col * W, Row * H, Col == 6 ? ClientWidth() : (Col + 1) * W,
          Row == GridRows - 1 ? ClientHeight() : (Row + 1) * H};
}

// The cells are drawn into a buffer on the calendar's face, so that the grid never flickers. The buffer
// is kept, with the fonts its canvas made, and takes the face under all cells in one copy: the cells
// fill the grid.
void TsCalendGrid::Paint() {
  if (IsDestroying() || FCalendar->IsLoading() || ClientWidth() <= 0 || ClientHeight() <= 0) return;
  FBuffer.SetPixelFormat(pf24bit);
  FBuffer.SetSize(ClientWidth(), ClientHeight());
  const TBitmap *Face = FCalendar->CurrentFace();
  if (Face)
    BitBlt(FBuffer.Canvas().Handle(), 0, 0, ClientWidth(), ClientHeight(),
           const_cast<TBitmap *>(Face)->Canvas().Handle(), Left(), Top(), SRCCOPY);
  else
    FillRect(FBuffer.Canvas(), ClientRect(), Color());
  for (int Row = 0; Row < GridRows; ++Row)
    for (int Col = 0; Col < 7; ++Col)
      PaintCell(Face != nullptr, Col, Row);
  BitBlt(Canvas().Handle(), 0, 0, ClientWidth(), ClientHeight(), FBuffer.Canvas().Handle(), 0, 0, SRCCOPY);
}

void TsCalendGrid::PaintCell(bool OnFace, int Col, int Row) {
  TsMonthCalendar &Calendar = *FCalendar;
  TCanvas &Canvas = FBuffer.Canvas();
  const RECT R = CellArea(Col, Row);
  const std::wstring Text = Calendar.GetCellText(Col, Row);
  const int Day = Calendar.DayOfCell(Col, Row);
  const bool Selected = Day && Col == this->Col() && Row == this->Row();

  Canvas.Font.Assign(Font);
  Canvas.Font.SetStyle(Selected ? unsigned{fsBold} : 0u);
  if (Selected) Canvas.Font.SetColor(clBlack);

  if (Day && EncodeDate(Calendar.Year(), Calendar.Month(), Day) == Date()) {
    // Today is framed and written halfway between the weekend colour and black.
    const TColor Today = InterpolateColors(static_cast<TColor>(ColorToRGB(Calendar.WeekendColor())), 0, 0.5);
    Canvas.Pen.Color = Today;
    Canvas.Brush.Style = bsClear;
    Canvas.RequireTools();
    RoundRect(Canvas.Handle(), R.left + 2, R.top + 1, R.right - 1, R.bottom - 1, 2, 2);
    Canvas.Font.SetColor(Today);
  } else if (Calendar.IsWeekendCol(Col)) {
    Canvas.Font.SetColor(Calendar.WeekendColor());
  }

  Canvas.Brush.Style = bsClear;
  if (Day && Calendar.OnGetCellParams) {
    TColor Background = KeyColor;
    Calendar.OnGetCellParams(this, EncodeDate(Calendar.Year(), Calendar.Month(), Day), Canvas.Font,
                             Background);
    if (Background != KeyColor) FillRect(Canvas, R, Background);
    Canvas.Brush.Style = bsClear;
  }
  Canvas.RequireTools();
  const SIZE Extent = Canvas.TextExtent(Text);
  const TInkRows Ink = DigitInk(Canvas);
  const POINT Origin{R.left + (R.right - R.left - Extent.cx) / 2,
                     R.top + (R.bottom - R.top - (Ink.Bottom - Ink.Top)) / 2 - Ink.Top};
  Canvas.TextRect(R, Origin.x, Origin.y, Text);
  if (Selected && OnFace)
    DrawDottedFocusRect(PixelsOf(FBuffer), ToTRect(FocusBoxAround(Origin, Extent, Ink, R)));
}

// ---------------------------------------------------------------- the calendar

TsMonthCalendar::TsMonthCalendar(TComponent *Owner) : TsPanel(Owner, CalendarKind), TCalendarDate(this) {
  FTitle = NewComponent<TsDragBar>(this);
  FTitle->SkinData->SetSkinSection(L"DRAGBAR");
  FTitle->SetParent(this);
  FTitle->OnDblClick = [this](TObject *Sender) { TitleDblClick(Sender); };
  FGrid = NewComponent<TsCalendGrid>(this);
  FGrid->SetParent(this);
  FGrid->SetParentColor(true);
  SetBevelWidth(1);
  SetCaption(L" ");
  SetWidth(178);
  SetHeight(139);
  CreateButtons();
  UpdateCalendar();
}

// The grid and the title call back into the calendar while they go: they go while it is whole.
TsMonthCalendar::~TsMonthCalendar() {
  for (TsTimerSpeedButton *Button : FButtons)
    Free(Button);
  Free(FGrid);
  Free(FTitle);
}

// "<<" and "<" at the title's left, ">" and ">>" at its right.
void TsMonthCalendar::CreateButtons() {
  struct TNavigation {
    const wchar_t *Caption;
    TAlign Align;
    void (TCalendarDate::*Step)();
  };
  static const TNavigation Navigation[] = {{L"<<", alLeft, &TCalendarDate::PrevYear},
                                           {L"<", alLeft, &TCalendarDate::PrevMonth},
                                           {L">", alRight, &TCalendarDate::NextMonth},
                                           {L">>", alRight, &TCalendarDate::NextYear}};
  for (int I = 0; I < 4; ++I) {
    auto *Button = FButtons[I] = NewComponent<TsTimerSpeedButton>(this);
    Button->SetFlat(true);
    Button->SkinData().SetSkinSection(L"WEBBUTTON");
    Button->SetCaption(Navigation[I].Caption);
    Button->OnClick = [this, Step = Navigation[I].Step](TObject *) { (this->*Step)(); };
  }
  // Right-aligned controls take the right edge in the order of their parenting.
  for (int I : {0, 1, 3, 2}) {
    FButtons[I]->SetParent(FTitle);
    FButtons[I]->SetAlign(Navigation[I].Align);
  }
}

void TsMonthCalendar::SetWeekendColor(TColor Value) {
  if (Value == FWeekendColor) return;
  FWeekendColor = Value;
  SkinData->Invalidate();
  if (FGrid) FGrid->Invalidate();
}

void TsMonthCalendar::SetShowTitle(bool Value) {
  if (Value == FShowTitle) return;
  FShowTitle = Value;
  if (!FTitle) return;
  FTitle->SetVisible(Value);
  FTitle->SetParent(Value ? this : nullptr);
}

TBitmap *TsMonthCalendar::CurrentFace() {
  if (!CanPaintFace(*this, SkinData.get())) return nullptr;
  if ((SkinData->BGChanged || SkinData->CacheBitmap->Width() != Width()) && !SkinData->RepaintRequested)
    RebuildFace();
  return SkinData->CacheBitmap->Width() == Width() ? SkinData->CacheBitmap.get() : nullptr;
}

void TsMonthCalendar::UpdateCalendar(bool DayOnly) {
  const scoped_flag Relaying(FUpdating);
  if (FGrid) FGrid->ShowCell(CellOfDay(Day()));
  if (DayOnly) return;
  if (FTitle) FTitle->SetCaption(LongMonthName(Month()) + L" " + std::to_wstring(Year()));
  if (FGrid) FGrid->Invalidate();
}

int TsMonthCalendar::LocaleFirstDay() const { return UserFirstDayOfWeek(); }

std::wstring TsMonthCalendar::WeekdayName(int Weekday) const { return ShortDayName(Weekday); }

void TsMonthCalendar::AdjustClientRect(RECT &Rect) {
  TsPanel::AdjustClientRect(Rect);
  InflateRect(&Rect, -CalendarBorderWidth, -CalendarBorderWidth);
}

// A removed or refreshed skin re-lays the grid on the calendar's new face.
void TsMonthCalendar::TakeSkinChange(TMessage &Message) {
  TsPanel::TakeSkinChange(Message);
  const WORD Command = SkinCommandOf(Message);
  if (Command != SkinCommandRemoveSkin && Command != SkinCommandRefresh) return;
  UpdateCalendar();
}

// A layout that names its own manager hands it to the title and the buttons; without one they follow
// whichever manager is the default, so that none of them keeps a manager that was freed.
void TsMonthCalendar::Loaded() {
  TsPanel::Loaded();
  TsSkinManager *Manager = SkinData->SkinManager();
  if (Manager == DefaultSkinManager) return;
  if (FTitle) FTitle->SkinData->SetSkinManager(Manager);
  for (TsTimerSpeedButton *Button : FButtons)
    if (Button) Button->SkinData().SetSkinManager(Manager);
}

void TsMonthCalendar::Notification(TComponent *Component, TOperation Operation) {
  TsPanel::Notification(Component, Operation);
  if (Operation != opRemove) return;
  if (Component == FTitle) FTitle = nullptr;
  if (Component == FGrid) FGrid = nullptr;
  for (TsTimerSpeedButton *&Button : FButtons)
    if (Component == Button) Button = nullptr;
}

bool TsMonthCalendar::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                    TLayoutContext &Context) {
  if (ApplyDateProperty(Path, Value, Context)) return true;
  if (Path == L"ReadOnly")
    ReadOnly = Context.Boolean(Value);
  else if (Path == L"WeekendColor")
    SetWeekendColor(Context.Color(Value));
  else if (Path == L"ShowTitle")
    SetShowTitle(Context.Boolean(Value));
  else if (Path == L"OnGetCellParams")
    OnGetCellParams = Context.Handler<TGetCellParams>(Value);
  else
    return TsPanel::ApplyProperty(Path, Value, Context);
  return true;
}
