// The skinned month calendar: a panel whose title is a drag bar showing the month and year between four
// navigation speed buttons ("<<" a year back, "<" a month back, ">" and ">>" forward), over a day grid
// of seven columns with a row of weekday names. The date and its rules are TCalendarDate's; the grid's
// current cell always shows the date, however the user moves it.
#pragma once

#include "skin/controls/sPanel.h"
#include "ui/Bitmap.h"
#include "ui/CalendarDate.h"
#include "ui/Grid.h"

#include <functional>

class TsMonthCalendar;
class TsTimerSpeedButton;

// Lets the owner colour single days: the font and a background, left at the key colour for the face.
using TGetCellParams = std::function<void(TObject *Sender, TDateTime Date, TFont &Font, TColor &Background)>;

// The day grid: the weekday row and six week rows filling the calendar below its title.
class TsCalendGrid : public TDrawGrid {
public:
  TsCalendGrid(TsMonthCalendar *Calendar);
  std::wstring ClassName() const override { return L"TsCalendGrid"; }
  void WndProc(TMessage &Message) override;
  // Moves the current cell to the date's cell without taking it for a choice of the user.
  void ShowCell(TCalendarCell Cell) { FocusCell(Cell.Col, Cell.Row); }

protected:
  void CreateWnd() override;
  void Paint() override;
  bool SelectCell(int Col, int Row) override;
  void CurrentCellMoved() override;
  void KeyDown(WORD &Key, TShiftState Shift) override;
  void KeyPress(wchar_t &Key) override;

private:
  void FitCells();
  void PaintCell(bool OnFace, int Col, int Row);
  RECT CellArea(int Col, int Row) const;
  TsMonthCalendar *FCalendar;
  TBitmap FBuffer;
};

class TsMonthCalendar : public TsPanel, public TCalendarDate {
public:
  explicit TsMonthCalendar(TComponent *Owner);
  ~TsMonthCalendar() override;
  std::wstring ClassName() const override { return L"TsMonthCalendar"; }

  // The user cannot pick another day in the grid; the buttons, keys and code still move the date.
  bool ReadOnly = false;
  TColor WeekendColor() const { return FWeekendColor; }
  void SetWeekendColor(TColor Value);
  bool ShowTitle() const { return FShowTitle; }
  void SetShowTitle(bool Value);
  TGetCellParams OnGetCellParams;
  // Set while the grid is re-laid for the date.
  bool Updating() const { return FUpdating; }

  TsDragBar *Title() const { return FTitle; }
  TsCalendGrid *Grid() const { return FGrid; }
  // The navigation buttons "<<", "<", ">", ">>".
  TsTimerSpeedButton *NavigationButton(int Index) const { return FButtons[Index]; }
  // The calendar's skinned face brought up to date, on which the grid draws its cells; nil unskinned.
  TBitmap *CurrentFace();

  void Loaded() override;
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;
  void Notification(TComponent *Component, TOperation Operation) override;

protected:
  using TCalendarDate::UpdateCalendar;
  void UpdateCalendar(bool DayOnly) override;
  int LocaleFirstDay() const override;
  std::wstring WeekdayName(int Weekday) const override;
  void AdjustClientRect(RECT &Rect) override;
  void TakeSkinChange(TMessage &Message) override;

private:
  void CreateButtons();
  TsDragBar *FTitle = nullptr;
  TsCalendGrid *FGrid = nullptr;
  TsTimerSpeedButton *FButtons[4] = {};
  TColor FWeekendColor = clRed;
  bool FShowTitle = true;
  bool FUpdating = false;
};
