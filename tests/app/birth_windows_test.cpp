// The pillars and directions windows, and the input rules the three windows share.
#include "app/GuaF.h"
#include "app/NavigateForm.h"
#include "app/StolpForm.h"
#include "birth_windows_fixture.h"
#include "skin/controls/sMonthCalendar.h"
#include "ui/CheckBox.h"
#include "ui/Convert.h"
#include "ui/Edit.h"
#include "ui/Grid.h"
#include "ui/GroupBox.h"
#include "ui/Image.h"
#include "ui/Panel.h"

namespace {

// The first eight fields are the sky and earth parts of the year, month, day and hour pillars in
// turn, the last four their animals. After a calculation the pillars test expects text in each of
// the twelve, whatever the text is.
const wchar_t *const PillarEdits[] = {L"YearSkysEdit",     L"YearEarthsEdit", L"MonthSkysEdit",
                                      L"MonthEarthsEdit",  L"DaySkysEdit",    L"DayEarthsEdit",
                                      L"HourSkysEdit",     L"HourEarthsEdit", L"EnimalYearsEdit",
                                      L"EnimalMonthsEdit", L"EnimalDaysEdit", L"EnimalHoursEdit"};
const wchar_t *const PillarImages[] = {L"YearSkyImage",    L"YearEarthImage", L"MonthSkyImage",
                                       L"MonthEarthImage", L"DaySkyImage",    L"DayEarthImage",
                                       L"HourSkyImage",    L"HourEarthImage"};

std::wstring EditText(TForm *form, const wchar_t *name) { return LayoutPart<TEdit>(form, name)->Text(); }

} // namespace

// The lists are checked in all three windows, as they share the field names. The earliest date is
// not shared: the pillars window opens on 5 February 1924, the other two on 1 January.
TEST_F(BirthWindows, NewWindowsStartWithTheirListsTextsAndEarliestDates) {
  Application()->CreateForm(StolpForm);
  Application()->CreateForm(GuaForm);
  Application()->CreateForm(NavigateForm);
  EXPECT_EQ(Part<TCalendarDate>(StolpForm, L"sMonthCalendar").CalendarDate(), CalendarDay(1924, 2, 5));
  for (TForm *form : std::initializer_list<TForm *>{GuaForm, NavigateForm})
    EXPECT_EQ(Part<TCalendarDate>(form, L"sMonthCalendar").CalendarDate(), CalendarDay(1924, 1, 1));
  // Count covers both ends of the range: 1924 to 2005 is 82 items, -12 to 12 is 25, -180 to 180 is
  // 361.
  struct List {
    const wchar_t *Field;
    int Count;
    std::wstring First, Last;
  };
  const List lists[] = {{L"YearsComboBox", 82, L"1924", L"2005"},  {L"PojassComboBox", 25, L"-12", L"12"},
                        {L"HoursComboBox", 24, L"0", L"23"},       {L"MinsComboBox", 60, L"0", L"59"},
                        {L"LGradsComboBox", 361, L"-180", L"180"}, {L"LMinsComboBox", 60, L"0", L"59"}};
  // The element type is spelled out because the three globals point to different form classes,
  // from which a braced list could not deduce one type.
  for (TForm *form : std::initializer_list<TForm *>{StolpForm, GuaForm, NavigateForm}) {
    EXPECT_EQ(Box(form, L"YearsComboBox").Text(), L"1924");
    EXPECT_EQ(Box(form, L"sComboBox4").Text(), L"М");
    for (const List &list : lists) {
      TCustomComboBox &box = Box(form, list.Field);
      // A wrong count ends the test here, before the last item is read at an index the list may
      // not have.
      ASSERT_EQ(box.Items().Count(), list.Count) << WideToUtf8(list.Field);
      EXPECT_EQ(box.Items()[0], list.First);
      EXPECT_EQ(box.Items()[list.Count - 1], list.Last);
      // Comparing through std::wstring compares the characters; two bare pointers would compare
      // addresses. The year starts at 1924, while the others start at 0 even where the list begins
      // lower, as the zone's does at -12.
      if (list.Field != std::wstring(L"YearsComboBox")) {
        EXPECT_EQ(box.Text(), L"0");
      }
    }
  }
  auto &grid = Part<TStringGrid>(StolpForm, L"StringGrid");
  EXPECT_EQ(grid.Cells(0, 0), L"Возраст");
  EXPECT_EQ(grid.Cells(1, 0), L"Небесный ствол");
  EXPECT_EQ(grid.Cells(2, 0), L"Земная ветвь");
  EXPECT_EQ(Part<TCustomCheckBox>(StolpForm, L"DiscrsCheckBox").Caption(), L"Декретное время");
  EXPECT_EQ(Part<TCustomCheckBox>(GuaForm, L"DiscrsCheckBox").Caption(), L"Дискретное время");
  EXPECT_FALSE(Part<TGroupBox>(GuaForm, L"LongitudeGroupBox").Visible());
  EXPECT_TRUE(Part<TGroupBox>(StolpForm, L"LongitudeGroupBox").Visible());
  EXPECT_TRUE(BirthMessages.empty());
}

TEST_F(BirthWindows, FieldsHoldWhatIsTypedToTheirRules) {
  Application()->CreateForm(StolpForm);
  // Shown is the text left after the last key. A number past an end of its list is held at that
  // end, so 99 minutes give 59 and zone -20 gives -12. A lone minus stays where negative numbers
  // are allowed, since it may begin one, but is dropped from the hours, so 1-2 gives 12.
  struct Case {
    const wchar_t *Field;
    std::wstring Keys, Shown;
  };
  const Case cases[] = {
      {L"MinsComboBox", L"99", L"59"},       {L"PojassComboBox", L"-20", L"-12"},
      {L"PojassComboBox", L"-", L"-"},       {L"LGradsComboBox", L"-", L"-"},
      {L"LGradsComboBox", L"-37", L"-37"},   {L"HoursComboBox", L"1-2", L"12"},
      {L"HoursComboBox", L"30", L"23"},      {L"LMinsComboBox", L"75", L"59"},
      {L"sComboBox4", L"x", L"Ж"},           {L"sComboBox4", L"М", L"М"},
      {L"YearsComboBox", L"198.4", L"1984"},
  };
  // The cases share one window and run in order. The year comes last, so the calendar check after
  // the loop sees 1984.
  for (const Case &c : cases) {
    Type(StolpForm, c.Field, c.Keys);
    EXPECT_EQ(Box(StolpForm, c.Field).Text(), c.Shown)
        << WideToUtf8(c.Field) << " typed " << WideToUtf8(c.Keys);
  }
  EXPECT_EQ(Part<TCalendarDate>(StolpForm, L"sMonthCalendar").Year(), 1984);
}

// While the user types, an out-of-range year must stay in the field, because the first digits of a
// good year are out of range too: 1990 begins as 1. The limit is applied when the focus leaves.
TEST_F(BirthWindows, YearFieldMovesTheCalendarWithinTheRangeAndIsHeldWhenLeft) {
  Application()->CreateForm(StolpForm);
  TCalendarDate &calendar = Part<TCalendarDate>(StolpForm, L"sMonthCalendar");
  Type(StolpForm, L"YearsComboBox", L"1990");
  // Only the year moves; the month and day stay at the opening 5 February.
  EXPECT_EQ(calendar.CalendarDate(), CalendarDay(1990, 2, 5));
  Type(StolpForm, L"YearsComboBox", L"1923");
  EXPECT_EQ(calendar.Year(), 1990) << "a year out of range leaves the calendar";
  EXPECT_EQ(Box(StolpForm, L"YearsComboBox").Text(), L"1923");
  Leave(StolpForm, L"YearsComboBox");
  EXPECT_EQ(Box(StolpForm, L"YearsComboBox").Text(), L"1924");
  // The held year reaches the calendar as well, which had stayed at 1990 until now.
  EXPECT_EQ(calendar.CalendarDate(), CalendarDay(1924, 2, 5));
  Type(StolpForm, L"YearsComboBox", L"2010");
  Leave(StolpForm, L"YearsComboBox");
  EXPECT_EQ(Box(StolpForm, L"YearsComboBox").Text(), L"2005");
  EXPECT_EQ(calendar.Year(), 2005);
}

TEST_F(BirthWindows, OnlyThePillarsCalendarBeginsWithTheSolarYear1924) {
  Application()->CreateForm(StolpForm);
  Application()->CreateForm(GuaForm);
  TCalendarDate &pillars = Part<TCalendarDate>(StolpForm, L"sMonthCalendar");
  TCalendarDate &gua = Part<TCalendarDate>(GuaForm, L"sMonthCalendar");
  pillars.SetCalendarDate(CalendarDay(1924, 1, 3));
  gua.SetCalendarDate(CalendarDay(1924, 1, 3));
  EXPECT_EQ(pillars.CalendarDate(), CalendarDay(1924, 2, 5));
  EXPECT_EQ(gua.CalendarDate(), CalendarDay(1924, 1, 3));
  // March 1924 is past the first allowed day, so it is kept: the lower limit is a date, not a
  // whole year.
  pillars.SetCalendarDate(CalendarDay(1924, 3, 3));
  EXPECT_EQ(pillars.CalendarDate(), CalendarDay(1924, 3, 3));
  pillars.SetCalendarDate(CalendarDay(2007, 5, 9));
  // Past the upper end only the year is pulled back, from 2007 to 2005; 9 May is kept.
  EXPECT_EQ(pillars.CalendarDate(), CalendarDay(2005, 5, 9));
  EXPECT_EQ(Box(StolpForm, L"YearsComboBox").Text(), L"2005");
}

// The calendar's page keys step its month, with Ctrl its year: the year field follows, and the
// window's range holds the date as it does for a date chosen any other way.
TEST_F(BirthWindows, CalendarKeysMoveTheYearFieldWithinTheRange) {
  Application()->CreateForm(StolpForm);
  Application()->CreateForm(GuaForm);
  // Each case starts from the date the previous one left in the same window, so their order
  // matters. In the pillars window, a month back from 5 February 1924 is held at that day. In the
  // other, a month back from 1 January 1924 lands in December 1923, and holding the year gives 1
  // December 1924.
  struct TCase {
    TForm *Form;
    WORD Key;
    bool Ctrl;
    TDateTime Expected;
  };
  const TCase Cases[] = {
      {StolpForm, VK_NEXT, true, CalendarDay(1925, 2, 5)},
      {StolpForm, VK_NEXT, false, CalendarDay(1925, 3, 5)},
      {StolpForm, VK_PRIOR, true, CalendarDay(1924, 3, 5)},
      {StolpForm, VK_PRIOR, false, CalendarDay(1924, 2, 5)},
      {StolpForm, VK_PRIOR, false, CalendarDay(1924, 2, 5)},
      {StolpForm, VK_PRIOR, true, CalendarDay(1924, 2, 5)},
      {GuaForm, VK_PRIOR, false, CalendarDay(1924, 12, 1)},
      {GuaForm, VK_NEXT, true, CalendarDay(1925, 12, 1)},
  };
  for (const TCase &c : Cases) {
    HWND days = Part<TsMonthCalendar>(c.Form, L"sMonthCalendar").Grid()->Handle();
    BYTE saved[256], held[256];
    // A sent WM_KEYDOWN does not change the keyboard state, so Ctrl is set in the thread's key
    // table, where the high bit 0x80 means down. SendMessageW returns once the key is handled, so
    // the saved table can go back at once and no later case finds Ctrl held.
    GetKeyboardState(saved);
    std::copy(std::begin(saved), std::end(saved), held);
    held[VK_CONTROL] = c.Ctrl ? 0x80 : 0;
    SetKeyboardState(held);
    SendMessageW(days, WM_KEYDOWN, c.Key, 0);
    SetKeyboardState(saved);
    const TCalendarDate &date = Part<TCalendarDate>(c.Form, L"sMonthCalendar");
    EXPECT_EQ(date.CalendarDate(), c.Expected) << (c.Ctrl ? "ctrl " : "") << c.Key;
    EXPECT_EQ(Box(c.Form, L"YearsComboBox").Text(), IntToStr(date.Year()));
  }
}

TEST_F(BirthWindows, PillarsWindowShowsTheFourPillarsAndTheLuckPillars) {
  Application()->CreateForm(StolpForm);
  EnterBirth(StolpForm, L"1984", 6, 15, L"12", L"3", L"М");
  // 45 degrees is the central meridian of zone 3, at 15 degrees to the hour.
  Type(StolpForm, L"LGradsComboBox", L"45");
  Press(StolpForm);
  EXPECT_TRUE(BirthMessages.empty());
  for (const wchar_t *edit : PillarEdits)
    EXPECT_FALSE(EditText(StolpForm, edit).empty()) << WideToUtf8(edit);
  EXPECT_EQ(EditText(StolpForm, L"YearSkysEdit"), L">дер");
  // 15 June is well past the February start of the solar year, so the animal is that of 1984, the
  // rat.
  EXPECT_EQ(EditText(StolpForm, L"EnimalYearsEdit"), L"крыса");
  for (const wchar_t *image : PillarImages)
    EXPECT_FALSE(Part<TImage>(StolpForm, image).Picture()->Graphic() == nullptr) << WideToUtf8(image);
  auto &grid = Part<TStringGrid>(StolpForm, L"StringGrid");
  // Row 0 holds the headings. The first age is not fixed here, only the step of ten years: row 12
  // must be 110 above row 1.
  for (int row = 1; row <= 12; ++row) {
    EXPECT_FALSE(grid.Cells(1, row).empty()) << row;
    EXPECT_FALSE(grid.Cells(2, row).empty()) << row;
    EXPECT_EQ(StrToInt(grid.Cells(0, row)), StrToInt(grid.Cells(0, 1)) + 10 * (row - 1));
  }
}

TEST_F(BirthWindows, AnOlderPillarsWindowGetsItsOwnResultsOnceActivated) {
  Application()->CreateForm(StolpForm);
  // The second CreateForm points the global StolpForm at the newer window, so the older one is
  // kept here.
  TStolpForm *older = StolpForm;
  Application()->CreateForm(StolpForm);
  // Showing the older window and handling the pending messages makes it the active one before
  // anything is entered.
  older->Show();
  Application()->ProcessMessages();
  EnterBirth(older, L"1984", 6, 15, L"12", L"3", L"М");
  Press(older);
  EXPECT_EQ(EditText(older, L"EnimalYearsEdit"), L"крыса");
  // The newer window must stay empty, which shows that the results did not follow the global
  // pointer.
  EXPECT_EQ(EditText(StolpForm, L"EnimalYearsEdit"), L"");
}

// 00:30 on 1 January 1924 in zone 3: moved by the whole zone the birth would fall in 1923.
TEST_F(BirthWindows, DirectionsWindowShowsTheGroupAndItsPicture) {
  Application()->CreateForm(NavigateForm);
  EnterBirth(NavigateForm, L"1984", 6, 15, L"12", L"3", L"М");
  Press(NavigateForm);
  EXPECT_TRUE(BirthMessages.empty());
  // The solar year 1984 gives a man 7: the West group.
  EXPECT_EQ(Part<TPanel>(NavigateForm, L"DirrectionssPanel").Caption(), L"ЗАПАДНАЯ ГРУППА");
  EXPECT_FALSE(Part<TImage>(NavigateForm, L"Image1").Picture()->Graphic() == nullptr);
  // Only the year is retyped; the other fields keep their values. By the usual reckoning for a
  // man, 9 + 0 = 9 and 10 - 9 = 1, an East number, where 1984 gave 8 + 4 = 12, then 3, and 10 - 3
  // = 7. The caption must change on a second press in the same window.
  Type(NavigateForm, L"YearsComboBox", L"1990");
  Press(NavigateForm);
  EXPECT_EQ(Part<TPanel>(NavigateForm, L"DirrectionssPanel").Caption(), L"ВОСТОЧНАЯ ГРУППА")
      << "1990 gives a man 1";
}
