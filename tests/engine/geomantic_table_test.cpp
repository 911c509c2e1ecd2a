/*
 * Builds flying-star grids and whole charts on a form that is never shown and compares their
 * stars, frame pixels, memo lines and pop-up texts with values worked out by hand. The tables that
 * a chart looks up are written to a temporary folder by each test, so the start star and direction
 * of a flight are known beforehand. Results are read back through the grid getters, the picture's
 * bitmap, the memo and a recorder put in place of the value window. The period tests need none of
 * this and call a static function directly.
 */
#include "engine/GeomanticTableUnit.h"
#include "engine/Tools.h"

#include "temp_folder.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Memo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// "я" (forward) and "и" (backward) in the data files' code page.
const std::string Forward = "\xFF", Backward = "\xE8";

// A 398-pixel chart picture and a memo on a form that is never shown.
struct TChartControls {
  // Form is initialised first because both controls are created with it as owner; they are kept
  // here as plain pointers and this struct never deletes them.
  TChartControls() : Form(new TForm(nullptr)) {
    Image = new TImage(Form.get());
    Image->SetBounds(0, 0, 398, 398);
    Memo = new TMemo(Form.get());
  }
  std::unique_ptr<TForm> Form;
  TImage *Image;
  TMemo *Memo;
};

// The middle of the 398-pixel picture: 398 / 2 = 199.
constexpr TChartPoint ChartCentre{199, 199};

// Reading the cells in flight order turns a forward flight into a rising run that wraps from 9 to
// 1, and a backward one into a falling run, whatever the cells' places on the grid.
std::vector<int> StarsAlongPath(const Tstar &grid) {
  std::vector<int> stars;
  for (const TStarCell cell : Tstar::StarPath)
    stars.push_back(grid.GetStar(cell.X, cell.Y));
  return stars;
}

// An angle table with one column "8" and the rows given.
std::wstring AngleTable(const TTempFolder &folder, const std::wstring &name,
                        const std::vector<std::pair<std::string, std::string>> &rows) {
  // The header names the period column, so only lookups for period 8 find a cell; years 2004 to
  // 2023 give that period.
  std::string text = "8\r\n";
  for (const auto &[range, cell] : rows)
    text += range + " " + cell + "\r\n";
  return folder.Write(name, text);
}

struct TShownValue {
  std::wstring Text, Caption;
};
// Lives outside the fixture because the recording lambda captures nothing. SetUp empties it, so
// the counts belong to one test.
std::vector<TShownValue> ShownValues;

struct GeomanticTable : ::testing::Test {
  void SetUp() override {
    ShownValues.clear();
    ShowValueWindowProc = [](const std::wstring &text, const std::wstring &caption) {
      ShownValues.push_back({text, caption});
    };
  }
  // Takes the recorder out again so that it does not stay installed for later tests.
  void TearDown() override { ShowValueWindowProc = nullptr; }

  TTempFolder Folder;
  TChartControls Controls;
};

} // namespace

TEST(GeomanticTablePeriods, TwentyYearSpansFrom1864RoundNine) {
  // Mostly the first and last years of spans. Years before 1864 need division that rounds down:
  // 1863 - 1864 = -1, and -1 / 20 is 0 in C++, which would lead to period 1 instead of 9.
  const std::pair<int, int> cases[] = {{1843, 8}, {1844, 9}, {1863, 9}, {1864, 1}, {1883, 1},
                                       {1884, 2}, {1903, 2}, {2003, 7}, {2004, 8}, {2010, 8},
                                       {2023, 8}, {2024, 9}, {2043, 9}, {2044, 1}};
  for (const auto &[year, period] : cases)
    EXPECT_EQ(TGeomanticGlobal::PeriodOfYear(year), period) << year;
}

TEST(GeomanticTablePeriods, ChangeOnlyEveryTwentyYearsByOneStepRound) {
  for (int year = 1844; year <= 2044; ++year) {
    const int before = TGeomanticGlobal::PeriodOfYear(year - 1), now = TGeomanticGlobal::PeriodOfYear(year);
    // The remainder is also 0 for negative multiples, such as 1844 - 1864 = -20, so the check
    // holds on both sides of 1864. The step before % 9 + 1 takes 8 to 9 and 9 to 1.
    if ((year - 1864) % 20 == 0)
      EXPECT_EQ(now, before % 9 + 1) << year;
    else
      EXPECT_EQ(now, before) << year;
  }
}

TEST_F(GeomanticTable, FliesForwardAndBackwardAlongThePath) {
  Tstar grid(Controls.Image, L"", 8, 1, 20, ChartCentre);
  EXPECT_EQ(StarsAlongPath(grid), (std::vector<int>{8, 9, 1, 2, 3, 4, 5, 6, 7}));
  grid.Fly(3, -1, ChartCentre);
  EXPECT_EQ(StarsAlongPath(grid), (std::vector<int>{3, 2, 1, 9, 8, 7, 6, 5, 4}));
  // The flight path is the Lo Shu order on a north-up grid: centre, NW, W, NE, S, N, SW, E, SE.
  grid.Fly(5, 1, ChartCentre);
  // GetStar takes column, then row, both from 1, with rows counted southwards. From 5 forward the
  // path gives centre 5, north-west 6, west 7, north-east 8, south 9, north 1.
  EXPECT_EQ(grid.GetStar(1, 1), 6); // north-west
  EXPECT_EQ(grid.GetStar(2, 3), 9); // south
  EXPECT_EQ(grid.GetStar(2, 1), 1); // north
  EXPECT_EQ(grid.GetStar(3, 3), 4); // south-east
}

TEST_F(GeomanticTable, SetStarBringsValuesIntoOneToNine) {
  Tstar grid(Controls.Image, L"", 1, 1, 20, ChartCentre);
  const std::pair<int, int> cases[] = {{10, 1}, {0, 9}, {-1, 8}, {9, 9}, {1, 1}};
  for (const auto &[value, stored] : cases) {
    grid.SetStar(2, 2, static_cast<std::int8_t>(value));
    EXPECT_EQ(grid.GetStar(2, 2), stored) << value;
  }
}

TEST_F(GeomanticTable, StartStarFromTheAngleTable) {
  const std::wstring table = AngleTable(Folder, L"LZ",
                                        {{"0-7.5", "3" + Backward},
                                         {"7.5-22.5", "4" + Forward},
                                         {"22.5-37.5", "5x"},
                                         {"37.5-52,5", "6"},
                                         {"52.5-67.5", "7" + Forward}});
  // Angle 0 and period 8 select the first row, so the grid starts out flown backward from 3.
  TSkyStar grid(Controls.Image, L"", table, 0, 8, 20, ChartCentre);
  // The sign carries the direction: -3 means star 3 flown backward, 4 means star 4 flown forward.
  // These queries leave the stars of the grid as they were, which the path check after them relies
  // on.
  EXPECT_EQ(grid.StartStar(8, 0), -3);
  EXPECT_EQ(grid.StartStar(8, 7.49), -3);
  EXPECT_EQ(grid.StartStar(8, 7.5), 4); // an upper bound belongs to the next row
  EXPECT_EQ(grid.StartStar(8, 30), 0);  // neither "я" nor "и"
  EXPECT_EQ(grid.StartStar(8, 40), 0);  // no direction; "," also separates decimals
  EXPECT_EQ(grid.StartStar(8, 52.5), 7);
  EXPECT_EQ(grid.StartStar(8, 67.5), 0); // outside every row
  EXPECT_EQ(grid.StartStar(7, 0), 0);    // no such period column
  // The grid flew backward from the row of its angle.
  EXPECT_EQ(StarsAlongPath(grid), (std::vector<int>{3, 2, 1, 9, 8, 7, 6, 5, 4}));
  // Start 0 is drawn and stored as 9 and flown forward.
  grid.FlyFromTable(8, 30, ChartCentre);
  EXPECT_EQ(StarsAlongPath(grid), (std::vector<int>{9, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(TSkyStar(Controls.Image, L"", Folder.PathOf(L"missing"), 0, 8, 20, ChartCentre).StartStar(8, 0),
            0);
}

TEST_F(GeomanticTable, ChartGeometryOfA398PixelPicture) {
  const std::wstring table = AngleTable(Folder, L"T", {{"0-360", "1" + Forward}});
  TGeomanticGlobal chart(Controls.Image, L"", table, table, 180, 2010, ChartCentre, 20, Controls.Memo, L"");
  // 398 / 3 is 132.67, cut down to 132.
  EXPECT_EQ(chart.Base().GetCellSize(), 132);
  const TChartPoint left = TGeomanticGlobal::LeftGridCenter(ChartCentre);
  const TChartPoint right = TGeomanticGlobal::RightGridCenter(ChartCentre);
  // The small grids are centred 39 pixels above the chart centre and 39 to either side: 199 - 39 =
  // 160, 199 + 39 = 238.
  EXPECT_EQ(std::make_pair(left.X, left.Y), std::make_pair(160, 160));
  EXPECT_EQ(std::make_pair(right.X, right.Y), std::make_pair(238, 160));

  // The frame's cells are 133 pixels (rounded, unlike the truncated cell size of the numbers).
  TBitmap &bitmap = Controls.Image->Picture()->Bitmap();
  ASSERT_EQ(bitmap.Width(), 398);
  ASSERT_EQ(bitmap.Height(), 398);
  // The mask drops the top byte, leaving the three colour bytes to compare.
  auto black = [&](int x, int y) { return (bitmap.Canvas().Pixel(x, y) & 0xFFFFFF) == 0; };
  // Inner lines are two pixels wide, ending at 133 and 2 * 133 = 266; at the edge only pixel 0 is
  // checked.
  for (int line : {0, 132, 133, 265, 266}) {
    EXPECT_TRUE(black(line, 20)) << "vertical line at " << line;
    EXPECT_TRUE(black(20, line)) << "horizontal line at " << line;
  }
  for (int inside : {131, 134, 264, 267}) {
    EXPECT_FALSE(black(inside, 20)) << inside;
    EXPECT_FALSE(black(20, inside)) << inside;
  }
}

TEST_F(GeomanticTable, PairsAreShownOncePerKeyInRowOrder) {
  // Mountain stars fly forward from 3, facing stars backward from 5: the pairs 5-3 (north-west
  // middle row) and 3-5 (centre) share one key, as do 8-9 and 9-8.
  const std::wstring left = AngleTable(Folder, L"LZ", {{"0-360", "3" + Forward}});
  const std::wstring right = AngleTable(Folder, L"GZ", {{"0-360", "5" + Backward}});
  const std::wstring pairs = Folder.Write(L"Table", "[3-5]{three five}\r\n[8-9]{eight nine}\r\n");
  // The facing table goes in before the mountain table. In row order the north cell gives 8-9 and
  // the west cell 5-3; the centre's 3-5 and the south-west's 9-8 then repeat their keys. A line
  // keeps the mountain star first although the key is sorted, and pairs absent from the file add
  // no line.
  TGeomanticGlobal chart(Controls.Image, L"", right, left, 90, 2010, ChartCentre, 20, Controls.Memo, pairs);
  TStrings &lines = Controls.Memo->Lines();
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_EQ(lines[0], L"8-9 eight nine");
  EXPECT_EQ(lines[1], L"5-3 three five");

  // Year comes before angle here, the reverse of the constructor.
  chart.Recalculate({0, 0}, 2010, 90);
  EXPECT_EQ(Controls.Memo->Lines().Count(), 2) << "a redraw starts the list afresh";
}

TEST_F(GeomanticTable, RecalculateRedrawsForTheNewYearAtTheFirstCentre) {
  const std::wstring table = AngleTable(Folder, L"T", {{"0-360", "1" + Forward}});
  TGeomanticGlobal chart(Controls.Image, L"", table, table, 0, 2010, ChartCentre, 20, Controls.Memo, L"");
  EXPECT_EQ(chart.GetPeriod(), 8);
  chart.Recalculate({10, 10}, 2030, 0);
  EXPECT_EQ(chart.GetPeriod(), 9);
  EXPECT_EQ(chart.Base().GetStar(2, 2), 9);
  EXPECT_EQ(chart.Left().GetStar(2, 2), 9) << "column 9 is missing: start 0, drawn as 9";
  EXPECT_EQ(chart.CursorAt(199, 199), -21) << "the centre stayed that of the first calculation";
}

TEST_F(GeomanticTable, StarUnderThePointOpensItsDescription) {
  const std::wstring stars = Folder.Write(L"Stars", "[8]{wealth}\r\n");
  const std::wstring table = AngleTable(Folder, L"T", {{"0-360", "1" + Forward}});
  TGeomanticGlobal chart(Controls.Image, stars, table, table, 0, 2010, ChartCentre, 20, Controls.Memo, L"");

  EXPECT_EQ(chart.CursorAt(199, 199), -21);
  // Both coordinates are 19 pixels from the centre, the last inside the box; 179 is 20 away and
  // already outside.
  EXPECT_EQ(chart.CursorAt(180, 218), -21);
  EXPECT_EQ(chart.CursorAt(179, 199), 0) << "the box is open at its edges";
  EXPECT_EQ(chart.CursorAt(100, 100), 0);

  chart.ShowStarAt(199, 199);
  // Stops the test here if nothing was recorded, since the next lines index the entry.
  ASSERT_EQ(ShownValues.size(), 1u);
  EXPECT_EQ(ShownValues[0].Text, L"Звезда 8. wealth");
  EXPECT_EQ(ShownValues[0].Caption, L"Значение");

  // The mountain grid's centre star (1 forward) has no description: the number alone.
  chart.ShowStarAt(160, 160);
  ASSERT_EQ(ShownValues.size(), 2u);
  EXPECT_EQ(ShownValues[1].Text, L"Звезда 1. ");
  chart.ShowStarAt(100, 100);
  // A point off every star opens nothing, so the count stays at 2.
  EXPECT_EQ(ShownValues.size(), 2u);
}
