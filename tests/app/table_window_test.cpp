#include <filesystem>
#include <fstream>

#include "app/TableUnit.h"
#include "engine/TableReader.h"
#include "reference_windows_fixture.h"
#include "ui/Grid.h"

namespace {

// A table file as the program reads them: Windows-1251 with CR LF.
std::wstring WriteTable(const char *name, const std::string &cp1251Lines) {
  std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary) << cp1251Lines;
  return path.wstring();
}

} // namespace

struct TableWindow : ReferenceWindowsFixture {
  TStringGrid &Grid() { return *TableForm->StringGrid1; }
  std::vector<int> ColumnWidths() {
    std::vector<int> widths;
    for (int col = 0; col < Grid().ColCount(); ++col)
      widths.push_back(Grid().ColWidths(col));
    return widths;
  }
};

TEST_F(TableWindow, ShowsKeysRowNamesAndCells) {
  // Three keys and two rows, blanks written as "_" in a key, a cell and a row name.
  ShowTableWindow(L"ГОД", WriteTable("vt_table_fill", "Key_one b c\r\nr1 xx yyy z\r\nrow_2 1 2_2 333\r\n"),
                  L"Т");
  ASSERT_NE(TableForm, nullptr);
  EXPECT_EQ(TableForm->Caption(), L"Т");
  ASSERT_EQ(Grid().ColCount(), 4);
  ASSERT_EQ(Grid().RowCount(), 3);
  EXPECT_EQ(Grid().FixedRows(), 1);
  const std::vector<std::vector<std::wstring>> expected = {
      {L"ГОД", L"Key one", L"b", L"c"}, {L"r1", L"xx", L"yyy", L"z"}, {L"row_2", L"1", L"2 2", L"333"}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      EXPECT_EQ(Grid().Cells(col, row), expected[row][col]) << col << "," << row;
}

TEST_F(TableWindow, AMissingOrEmptyTableShowsTheCornerOnly) {
  const std::wstring files[] = {L"Z:\\no\\such\\table", WriteTable("vt_table_empty", ""),
                                WriteTable("vt_table_header", "a b c\r\n")};
  for (const std::wstring &file : files) {
    ShowTableWindow(L"Год", file, L"Пусто");
    EXPECT_EQ(Grid().ColCount(), 1);
    EXPECT_EQ(Grid().RowCount(), 1);
    EXPECT_EQ(Grid().Cells(0, 0), L"Год");
  }
}

TEST_F(TableWindow, CellsBeyondTheFirstRowsKeysAreLeftOut) {
  ShowTableWindow(L"", WriteTable("vt_table_long", "a b\r\nr1 1 2\r\nr2 3 4 5 6\r\n"), L"");
  ASSERT_EQ(Grid().ColCount(), 3);
  EXPECT_EQ(Grid().Cells(2, 2), L"4");
}

TEST_F(TableWindow, RepeatedRowNamesShowTheLastRowsValues) {
  ShowTableWindow(L"", WriteTable("vt_table_repeat", "a b\r\nr 1 2\r\nr 3\r\n"), L"");
  EXPECT_EQ(Grid().Cells(1, 1), L"3");
  EXPECT_EQ(Grid().Cells(2, 1), L"2");
}

// The grid's 8-point font gives 6 pixels a character and 10 more per column. Fitting the window to
// the columns with the header measured (40 + 52 + 28 + 28 and 20 makes a grid 168 wide) spreads
// (168 - 30 - 118) / 4 = 5 pixels over the data widths 40, 22, 28, 28 (header not measured).
TEST_F(TableWindow, ColumnsShareTheWidthEqually) {
  ShowTableWindow(L"ГОД", WriteTable("vt_table_widths", "Key_one b c\r\nr1 xx yyy z\r\nrow_2 1 22 333\r\n"),
                  L"");
  ASSERT_EQ(Grid().Font.Size(), 8);
  EXPECT_EQ(ColumnWidths(), (std::vector<int>{45, 27, 33, 33}));
  EXPECT_EQ(TableForm->ClientWidth(), 188);
  EXPECT_EQ(TableForm->Constraints.MinWidth, 118 + 50);

  TTableForm *first = TableForm;
  ShowTableWindow(L"ГОД", WriteTable("vt_table_widths", "Key_one b c\r\nr1 xx yyy z\r\nrow_2 1 22 333\r\n"),
                  L"");
  // Widening one window to 268 spreads (268 - 30 - 118) / 4 = 30 pixels over each of its columns;
  // the other window keeps its own widths.
  first->SetClientWidth(first->ClientWidth() + 80);
  EXPECT_EQ(first->StringGrid1->Width(), 268);
  std::vector<int> widened;
  for (int col = 0; col < 4; ++col)
    widened.push_back(first->StringGrid1->ColWidths(col));
  EXPECT_EQ(widened, (std::vector<int>{70, 52, 58, 58}));
  EXPECT_EQ(ColumnWidths(), (std::vector<int>{45, 27, 33, 33}));
}
