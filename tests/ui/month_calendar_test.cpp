// The plain month calendar: the date model in a window, read from a layout and clicked.
#include "ui/MonthCalendar.h"

#include "controls_fixture.h"
#include "ui/CommonControls.h"

namespace {

struct MonthCalendarTest : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    RegisterCommonControlClasses();
  }
};

} // namespace

// The birth windows' layouts bind OnChange before they set the date: the handler must not run on a
// window that is still being read, so the layout's date reaches it only with the next change.
TEST_F(MonthCalendarTest, LayoutDateIsHeldBackFromTheHandlerBoundBeforeIt) {
  std::vector<TDateTime> seen;
  Form->RegisterMethod(L"CalendarChange", TNotifyEvent([&](TObject *sender) {
                         seen.push_back(static_cast<TMonthCalendar *>(sender)->CalendarDate());
                       }));
  Load(R"(Form1: TForm {
    Width = 300 Height = 200
    Calendar: TMonthCalendar { Width = 164 Height = 104 UseCurrentDate = false OnChange = CalendarChange CalendarDate = 36526 }
  })");
  auto &calendar = Get<TMonthCalendar>(L"Calendar");
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(calendar.UseCurrentDate());
  EXPECT_EQ(calendar.Year(), 2000);
  calendar.SetDay(2);
  EXPECT_EQ(seen, std::vector<TDateTime>{36527});
}

TEST_F(MonthCalendarTest, ClickingADayPicksItAndEmptyCellsChangeNothing) {
  int changes = 0;
  Counter(L"CalendarChange", changes);
  Load(R"(Form1: TForm {
    Width = 300 Height = 250
    Calendar: TMonthCalendar { Left = 10 Top = 10 Width = 178 Height = 139 UseCurrentDate = false OnChange = CalendarChange CalendarDate = 36526 StartOfWeek = dowMonday }
  })");
  auto &calendar = Get<TMonthCalendar>(L"Calendar");
  changes = 0;
  // January 2000 begins on a Saturday: the 1st sits in column 5 of the first week row.
  EXPECT_EQ(calendar.GetCellText(5, 1), L"1");
  EXPECT_EQ(calendar.GetCellText(0, 1), L"");
  auto click = [&](int col, int row) {
    const RECT cell = calendar.CellRect(col, row);
    const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    SendMessageW(calendar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(calendar.Handle(), WM_LBUTTONUP, 0, at);
  };
  click(0, 1);
  EXPECT_EQ(changes, 0);
  click(2, 3); // Wednesday of the third week: the 12th
  EXPECT_EQ(calendar.CalendarDate(), EncodeDate(2000, 1, 12));
  EXPECT_EQ(changes, 1);
  calendar.ReadOnly = true;
  click(3, 3);
  EXPECT_EQ(calendar.Day(), 12);
}
