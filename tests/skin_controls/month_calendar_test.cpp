// The skinned month calendar: the grid's current cell and the date moving together by every key and
// click, the navigation buttons, the weekday names and weekend colour read back from the painted grid,
// the owner's day colours, the layout's handler held back while loading, and the parts it creates
// forgotten once freed.
#include "skin/controls/sControlClasses.h"
#include "skin/controls/sMonthCalendar.h"
#include "skin/controls/sSpeedButton.h"
#include "tests/resource_counts.h"
#include "tests/skin/skin_test_support.h"
#include "tests/skin_controls/skin_controls_fixture.h"
#include "tests/today_span.h"
#include "ui/LayoutReader.h"

#include <cstring>
#include <string>

namespace {

constexpr TColor FaceColor = MakeRGB(40, 80, 120); // the PANEL section of the fixture

TDateTime Day(int Year, int Month, int Day) { return EncodeDate(Year, Month, Day); }

// The modifier keys held for one key press, as the keyboard state the control reads.
void PressKey(TWinControl &Control, WORD Key, TShiftState Shift = 0) {
  BYTE Saved[256], Held[256];
  GetKeyboardState(Saved);
  std::memcpy(Held, Saved, sizeof Held);
  Held[VK_SHIFT] = Shift & ssShift ? 0x80 : 0;
  Held[VK_CONTROL] = Shift & ssCtrl ? 0x80 : 0;
  SetKeyboardState(Held);
  SendMessageW(Control.Handle(), WM_KEYDOWN, Key, 0);
  SetKeyboardState(Saved);
}

void ClickAt(HWND Window, POINT P) {
  SendMessageW(Window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(P.x, P.y));
  SendMessageW(Window, WM_LBUTTONUP, 0, MAKELPARAM(P.x, P.y));
}

struct SkinnedCalendar : SkinnedControls {
  TsMonthCalendar *Calendar = nullptr;
  int Changes = 0;

  void SetUp() override {
    SkinnedControls::SetUp();
    Calendar = Add<TsMonthCalendar>(L"PANEL", {10, 10, 10 + 178, 10 + 139});
    Calendar->SetStartOfWeek(dowMonday);
    Calendar->SetCalendarDate(Day(2001, 3, 15));
    Calendar->OnChange = [this](TObject *) { ++Changes; };
  }
  TsCalendGrid &Grid() { return *Calendar->Grid(); }
  TCalendarCell CurrentCell() { return {Grid().Col(), Grid().Row()}; }
  POINT CellCentre(TCalendarCell Cell) {
    const RECT R = Grid().CellRect(Cell.Col, Cell.Row);
    return {(R.left + R.right) / 2, (R.top + R.bottom) / 2};
  }
};

// March 2001 begins on a Thursday: with Monday first the 1st is in column 3 of the first week row.
// Whatever key moves the current cell, the date moves with it; a key that cannot move it leaves both.
TEST_F(SkinnedCalendar, EveryKeyMovesTheCellAndTheDateTogether) {
  struct TCase {
    const char *Name;
    TDateTime Start;
    WORD Key;
    TShiftState Shift;
    TDateTime Expected;
  };
  const TDateTime Mid = Day(2001, 3, 15);
  const TCase Cases[] = {
      {"left", Mid, VK_LEFT, 0, Day(2001, 3, 14)},
      {"right", Mid, VK_RIGHT, 0, Day(2001, 3, 16)},
      {"keypad minus", Mid, VK_SUBTRACT, 0, Day(2001, 3, 14)},
      {"keypad plus", Mid, VK_ADD, 0, Day(2001, 3, 16)},
      {"up", Mid, VK_UP, 0, Day(2001, 3, 8)},
      {"down", Mid, VK_DOWN, 0, Day(2001, 3, 22)},
      {"shift left", Mid, VK_LEFT, ssShift, Day(2001, 3, 14)},
      {"shift right", Mid, VK_RIGHT, ssShift, Day(2001, 3, 16)},
      {"shift up", Mid, VK_UP, ssShift, Day(2001, 3, 8)},
      {"ctrl down", Mid, VK_DOWN, ssCtrl, Day(2001, 3, 22)},
      {"home", Mid, VK_HOME, 0, Day(2001, 3, 12)},
      {"end", Mid, VK_END, 0, Day(2001, 3, 18)},
      {"ctrl home", Mid, VK_HOME, ssCtrl, Day(2001, 3, 1)},
      {"ctrl end onto an empty row", Mid, VK_END, ssCtrl, Mid},
      {"page up", Mid, VK_PRIOR, 0, Day(2001, 2, 15)},
      {"page down", Mid, VK_NEXT, 0, Day(2001, 4, 15)},
      {"ctrl page up", Mid, VK_PRIOR, ssCtrl, Day(2000, 3, 15)},
      {"ctrl page down", Mid, VK_NEXT, ssCtrl, Day(2002, 3, 15)},
      {"left on the 1st", Day(2001, 3, 1), VK_LEFT, 0, Day(2001, 2, 28)},
      {"right on the year's last day", Day(2001, 12, 31), VK_RIGHT, 0, Day(2002, 1, 1)},
      {"shift left onto an empty cell", Day(2001, 3, 1), VK_LEFT, ssShift, Day(2001, 3, 1)},
      {"shift right off the last day", Day(2001, 3, 31), VK_RIGHT, ssShift, Day(2001, 3, 31)},
      {"up onto the weekday row", Day(2001, 3, 3), VK_UP, 0, Day(2001, 3, 3)},
      {"down onto an empty cell", Day(2001, 3, 29), VK_DOWN, 0, Day(2001, 3, 29)},
  };
  for (const TCase &C : Cases) {
    SCOPED_TRACE(C.Name);
    Calendar->SetCalendarDate(C.Start);
    Changes = 0;
    PressKey(Grid(), C.Key, C.Shift);
    EXPECT_EQ(Calendar->CalendarDate(), C.Expected);
    EXPECT_EQ(CurrentCell(), Calendar->CellOfDay(Calendar->Day()));
    EXPECT_EQ(Changes, C.Expected == C.Start ? 0 : 1);
  }
}

// A read-only calendar keeps its day against every key that picks one (the grid's moves, the day
// steps, today's key), yet the month and year keys still step the date, and the cell follows.
TEST_F(SkinnedCalendar, AReadOnlyCalendarKeepsItsDayAndStepsOnlyByMonthOrYear) {
  Calendar->ReadOnly = true;
  const std::pair<WORD, TDateTime> Keys[] = {
      {VK_UP, Day(2001, 3, 15)},    {VK_HOME, Day(2001, 3, 15)},     {VK_LEFT, Day(2001, 3, 15)},
      {VK_RIGHT, Day(2001, 3, 15)}, {VK_SUBTRACT, Day(2001, 3, 15)}, {VK_ADD, Day(2001, 3, 15)},
      {L'T', Day(2001, 3, 15)},     {VK_NEXT, Day(2001, 4, 15)},     {VK_PRIOR, Day(2001, 3, 15)}};
  for (const auto &[Key, Expected] : Keys) {
    PressKey(Grid(), Key);
    if (Key == L'T')
      for (const wchar_t Char : {L't', L'T'})
        SendMessageW(Grid().Handle(), WM_CHAR, Char, 0);
    EXPECT_EQ(Calendar->CalendarDate(), Expected) << Key;
    EXPECT_EQ(CurrentCell(), Calendar->CellOfDay(Calendar->Day())) << Key;
  }
  ClickAt(Grid().Handle(), CellCentre(Calendar->CellOfDay(20)));
  EXPECT_EQ(Calendar->Day(), 15);
}

TEST_F(SkinnedCalendar, AClickPicksTheDayUnderThePointerAndEmptyCellsChangeNothing) {
  ClickAt(Grid().Handle(), CellCentre({2, 1})); // before the 1st
  EXPECT_EQ(Calendar->CalendarDate(), Day(2001, 3, 15));
  EXPECT_EQ(Changes, 0);
  ClickAt(Grid().Handle(), CellCentre({1, 4})); // Tuesday of the fourth week
  EXPECT_EQ(Calendar->CalendarDate(), Day(2001, 3, 20));
  EXPECT_EQ(CurrentCell(), (TCalendarCell{1, 4}));
  EXPECT_EQ(Changes, 1);
  const TTodaySpan Today;
  PressKey(Grid(), L'T');
  SendMessageW(Grid().Handle(), WM_CHAR, L't', 0);
  EXPECT_TRUE(Today.Holds(Calendar->CalendarDate()));
  EXPECT_EQ(CurrentCell(), Calendar->CellOfDay(Calendar->Day()));
}

// "<<" and "<" sit at the title's left, ">" and ">>" at its right, each stepping its way.
TEST_F(SkinnedCalendar, NavigationButtonsStepByMonthsAndYears) {
  const TDateTime Expected[] = {Day(2000, 3, 15), Day(2001, 2, 15), Day(2001, 4, 15), Day(2002, 3, 15)};
  int LastLeft = -1;
  for (int I = 0; I < 4; ++I) {
    TsTimerSpeedButton *Button = Calendar->NavigationButton(I);
    ASSERT_EQ(Button->Parent(), Calendar->Title());
    EXPECT_GT(Button->Left(), LastLeft) << "button " << I << " out of order";
    LastLeft = Button->Left();
    Calendar->SetCalendarDate(Day(2001, 3, 15));
    ClickAt(Calendar->Title()->Handle(),
            {Button->Left() + Button->Width() / 2, Button->Top() + Button->Height() / 2});
    EXPECT_EQ(Calendar->CalendarDate(), Expected[I]) << "button " << I;
    EXPECT_EQ(CurrentCell(), Calendar->CellOfDay(15));
  }
  const int Middle = Calendar->Title()->Width() / 2;
  EXPECT_LT(Calendar->NavigationButton(1)->Left() + Calendar->NavigationButton(1)->Width(), Middle);
  EXPECT_GT(Calendar->NavigationButton(2)->Left(), Middle);
}

// The user's locale here is Russian: the title names the month and year, row 0 the weekdays.
TEST_F(SkinnedCalendar, TitleAndWeekdayRowSpeakTheUsersLanguage) {
  Calendar->SetCalendarDate(Day(1924, 2, 5));
  EXPECT_EQ(Calendar->Title()->Caption(), L"Февраль 1924");
  const wchar_t *const Weekdays[] = {L"Пн", L"Вт", L"Ср", L"Чт", L"Пт", L"Сб", L"Вс"};
  for (int Col = 0; Col < 7; ++Col)
    EXPECT_EQ(Calendar->GetCellText(Col, 0), Weekdays[Col]) << Col;
  Calendar->NextMonth();
  EXPECT_EQ(Calendar->Title()->Caption(), L"Март 1924");
}

// Pixels of a colour within a cell of the painted grid.
int PixelsOfColor(TBitmap &Shot, RECT Cell, TColor Color) {
  int Count = 0;
  for (int Y = Cell.top; Y < Cell.bottom; ++Y)
    for (int X = Cell.left; X < Cell.right; ++X)
      Count += PixelOf(Shot, X, Y) == Color;
  return Count;
}

// The weekend columns, weekday row included, are written in the weekend colour and no other column
// is; the cells lie on the calendar's face.
TEST_F(SkinnedCalendar, WeekendColumnsAreWrittenInTheWeekendColourOnTheFace) {
  const TColor Weekend = MakeRGB(0, 200, 40);
  Calendar->SetWeekends(1u << dowSaturday | 1u << dowSunday);
  Calendar->SetWeekendColor(Weekend);
  Painted(Calendar);
  auto Shot = Painted(&Grid());
  for (int Row : {0, 2}) {
    for (int Col = 0; Col < 7; ++Col) {
      const RECT Cell = Grid().CellRect(Col, Row);
      EXPECT_EQ(PixelsOfColor(*Shot, Cell, Weekend) > 0, Col >= 5) << "column " << Col << " row " << Row;
      EXPECT_EQ(PixelOf(*Shot, Cell.left, Cell.top + 1), FaceColor) << "column " << Col << " row " << Row;
    }
  }
}

// Today's cell is framed and written halfway between the weekend colour and black, also on a weekend.
TEST_F(SkinnedCalendar, TodayIsFramedInTheWeekendColourDarkened) {
  const TColor Weekend = MakeRGB(0, 200, 40), Today = MakeRGB(0, 100, 20);
  Calendar->SetWeekends(0x7F); // every day of the week
  Calendar->SetWeekendColor(Weekend);
  Calendar->SetCalendarDate(Date());
  const int Other = Calendar->Day() == 1 ? 2 : 1;
  Painted(Calendar);
  auto Shot = Painted(&Grid());
  const TCalendarCell TodayCell = Calendar->CellOfDay(Calendar->Day()),
                      OtherCell = Calendar->CellOfDay(Other);
  const RECT TodayRect = Grid().CellRect(TodayCell.Col, TodayCell.Row);
  const RECT OtherRect = Grid().CellRect(OtherCell.Col, OtherCell.Row);
  EXPECT_GT(PixelsOfColor(*Shot, TodayRect, Today), 10);
  EXPECT_EQ(PixelsOfColor(*Shot, TodayRect, Weekend), 0);
  EXPECT_EQ(PixelsOfColor(*Shot, OtherRect, Today), 0);
  EXPECT_GT(PixelsOfColor(*Shot, OtherRect, Weekend), 0);
}

// The owner colours single days; a background left at the key colour keeps the face.
TEST_F(SkinnedCalendar, TheOwnerColoursSingleDays) {
  const TColor Marked = MakeRGB(250, 240, 0);
  std::vector<TDateTime> Asked;
  Calendar->OnGetCellParams = [&](TObject *, TDateTime Date, TFont &, TColor &Background) {
    Asked.push_back(Date);
    if (Date == Day(2001, 3, 8)) Background = Marked;
  };
  Painted(Calendar);
  auto Shot = Painted(&Grid());
  EXPECT_EQ(Asked.size(), 31u);
  const RECT Eighth = Grid().CellRect(Calendar->CellOfDay(8).Col, Calendar->CellOfDay(8).Row);
  const RECT Ninth = Grid().CellRect(Calendar->CellOfDay(9).Col, Calendar->CellOfDay(9).Row);
  EXPECT_EQ(PixelOf(*Shot, Eighth.left + 1, Eighth.top + 1), Marked);
  EXPECT_EQ(PixelOf(*Shot, Ninth.left + 1, Ninth.top + 1), FaceColor);
}

// A title hidden and shown again, or freed by its owner, leaves no pointer behind: the calendar goes
// on re-laying and taking skin changes.
TEST_F(SkinnedCalendar, ATitleHiddenOrFreedIsNotUsedAgain) {
  Calendar->SetShowTitle(false);
  EXPECT_EQ(Calendar->Title()->Parent(), nullptr);
  EXPECT_EQ(Grid().Top(), 4) << "the grid takes the title's place inside the border";
  Calendar->SetShowTitle(true);
  EXPECT_EQ(Calendar->Title()->Parent(), Calendar);
  Free(Calendar->Title());
  EXPECT_EQ(Calendar->Title(), nullptr);
  Calendar->NextMonth();
  Calendar->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRefresh),
                    reinterpret_cast<LPARAM>(&Manager));
  Calendar->SetShowTitle(false);
  EXPECT_EQ(Calendar->CalendarDate(), Day(2001, 4, 15));
  Free(Calendar->Grid());
  Calendar->NextMonth();
  Painted(Calendar);
}

// Without a manager of its own the calendar's parts follow whichever manager is the default, so a
// default manager that goes is not painted from afterwards.
TEST(SkinnedCalendarParts, FollowTheDefaultManagerInsteadOfKeepingIt) {
  TsSkinManager *Default = DefaultSkinManager;
  auto *Temporary = new TsSkinManager(nullptr);
  Temporary->SetIsDefault(true);
  auto *Form = new TForm(nullptr);
  auto *Calendar = NewComponent<TsMonthCalendar>(Form);
  Calendar->SetParent(Form);
  Calendar->Loaded();
  EXPECT_EQ(Calendar->NavigationButton(0)->SkinData().SkinManager(), Temporary);
  EXPECT_EQ(Calendar->Title()->SkinData->SkinManager(), Temporary);
  delete Temporary;
  if (Default) Default->SetIsDefault(true);
  EXPECT_EQ(Calendar->NavigationButton(0)->SkinData().SkinManager(), Default);
  EXPECT_EQ(Calendar->Title()->SkinData->SkinManager(), Default);
  Calendar->NextMonth();
  Form->Show();
  Application()->ProcessMessages();
  delete Form;
}

// The layout binds OnChange before it sets the date: the handler does not run on a window still being
// read, and the calendar opens at the layout's date.
TEST(SkinnedCalendarLayout, TheHandlerIsHeldBackWhileTheLayoutLoads) {
  RegisterSkinControlClasses();
  auto *Form = new TForm(nullptr);
  std::vector<TDateTime> Seen;
  Form->RegisterMethod(L"CalendarChange", TNotifyEvent([&](TObject *Sender) {
                         Seen.push_back(dynamic_cast<TCalendarDate *>(Sender)->CalendarDate());
                       }));
  ReadComponentLayoutText(Form, R"(Form1: TForm {
    Width = 300 Height = 200
    Calendar: TsMonthCalendar {
      Width = 164 Height = 104 Align = alRight SkinData.SkinSection = "PANEL"
      UseCurrentDate = false OnChange = CalendarChange CalendarDate = 36526
      StartOfWeek = dowMonday Weekends = [dowSaturday, dowSunday] WeekendColor = clBlue ReadOnly = true
    }
  })");
  auto *Calendar = dynamic_cast<TsMonthCalendar *>(Form->FindComponent(L"Calendar"));
  ASSERT_NE(Calendar, nullptr);
  EXPECT_TRUE(Seen.empty());
  EXPECT_EQ(Calendar->CalendarDate(), Day(2000, 1, 1));
  EXPECT_EQ(Calendar->Grid()->Col(), 5) << "1 January 2000 was a Saturday";
  EXPECT_TRUE(Calendar->IsWeekendCol(5));
  EXPECT_EQ(Calendar->WeekendColor(), clBlue);
  EXPECT_TRUE(Calendar->ReadOnly);
  Calendar->NextMonth();
  EXPECT_EQ(Seen, std::vector<TDateTime>{Day(2000, 2, 1)});
  delete Form;
}

// Calendars made and freed again give back every GDI object, DC and window they took.
TEST_F(SkinnedCalendar, MakingAndFreeingCalendarsLeavesNoResourcesBehind) {
  const TCountsAround Counts = CountsAround(
      [&] {
        auto *Other = Add<TsMonthCalendar>(L"PANEL", {200, 10, 200 + 178, 10 + 139});
        Painted(Other);
        Painted(Other->Grid());
        PressKey(*Other->Grid(), VK_NEXT);
        delete Other;
      },
      5);
  EXPECT_EQ(Counts.After, Counts.Before);
}

} // namespace
