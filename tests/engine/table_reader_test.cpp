/*
 * Reads small hand-written tables through TTableReader and checks what lookups by name, by index
 * and by neighbour give. The first line of a table holds the column keys; a later line is a row,
 * whose first field is its name and whose other fields are cells, tied to the keys by position
 * alone. The tables are written to a temporary folder first, so the tests go through the same path
 * of opening, decoding and splitting as a real file. A lookup that finds nothing gives an empty
 * text, and a highest index of -1 means that there is nothing to index.
 */
#include "engine/TableReader.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Lookup {
  const wchar_t *Key;
  const wchar_t *Row;
  const wchar_t *Value;
};

class TableReaderTest : public ::testing::Test {
protected:
  // Overwrites the same file at each call within a test; the folder is new for each test, so tests
  // do not see each other's tables.
  TTableReader Load(std::string_view bytes) { return TTableReader(Folder.Write(L"table", bytes)); }

  TTempFolder Folder;
};

} // namespace

TEST_F(TableReaderTest, GivesEachCellTheKeyOfItsColumn) {
  const TTableReader table = Load("a b c\r\nr x y z\r\n");
  // The header is not counted as a row: index 0 is the first line after it.
  EXPECT_EQ(table.RowHigh(), 0);
  EXPECT_EQ(table.KeyHigh(0), 2);
  EXPECT_EQ(table.RowNameAt(0), L"r");
  EXPECT_EQ(table.KeyAt(0), L"a");
  EXPECT_EQ(table.KeyAt(2), L"c");
  EXPECT_EQ(table.GetValue(L"a", L"r"), L"x");
  EXPECT_EQ(table.GetValue(L"b", L"r"), L"y");
  EXPECT_EQ(table.GetValue(L"c", L"r"), L"z");
}

TEST_F(TableReaderTest, OnlyOneSeparatorStandsBetweenTwoFields) {
  struct Case {
    const char *Bytes;
    int CellsInRowZero;
    Lookup Lookups[3];
  };
  // An empty field ends its line, so "r 1  3" keeps only the cell 1 and the 3 is lost. A cell past
  // the last key has the empty key: with no keys at all, looking up "" finds the first cell, 1.
  const Case cases[] = {
      // Two blanks end the header's keys: cell 2 has no key.
      {"a b  c\r\nr 1 2 3\r\n", 3, {{L"a", L"r", L"1"}, {L"b", L"r", L"2"}, {L"c", L"r", L""}}},
      // Two blanks end the row's cells.
      {"a b c\r\nr 1  3\r\n", 1, {{L"a", L"r", L"1"}, {L"b", L"r", L""}, {L"c", L"r", L""}}},
      // TAB separates like a blank, also mixed with blanks.
      {"a\tb c\r\nr 1\t2\t3\r\n", 3, {{L"a", L"r", L"1"}, {L"b", L"r", L"2"}, {L"c", L"r", L"3"}}},
      // A separator at the end of a line adds no cell.
      {"a b \r\nr 1 2 \r\n", 2, {{L"a", L"r", L"1"}, {L"b", L"r", L"2"}, {L"", L"r", L""}}},
      // A separator at the start of the header leaves no keys at all.
      {" a b\r\nr 1 2\r\n", 2, {{L"a", L"r", L""}, {L"b", L"r", L""}, {L"", L"r", L"1"}}},
      // A line break of LF alone, and none after the last line.
      {"a b\nr 1 2", 2, {{L"a", L"r", L"1"}, {L"b", L"r", L"2"}, {L"c", L"r", L""}}},
  };
  for (const Case &c : cases) {
    // The cases share one path, and a parse is shared per path until the file changes. Their sizes
    // are 17, 15, 16, 14, 13 and 9 bytes, so a rewrite shows even within one tick of the file
    // time; keep the sizes of neighbouring cases different.
    const TTableReader table = Load(c.Bytes);
    EXPECT_EQ(table.KeyHigh(0), c.CellsInRowZero - 1) << c.Bytes;
    for (const Lookup &lookup : c.Lookups)
      EXPECT_EQ(table.GetValue(lookup.Key, lookup.Row), lookup.Value) << c.Bytes << " key " << lookup.Key;
  }
}

TEST_F(TableReaderTest, ExtraCellsHaveNoKeyAndShortRowsHaveNoCellForTheRest) {
  const TTableReader table = Load("a b\r\nlong 1 2 3\r\nshort 4\r\n");
  // KeyHigh follows the cells of the given row, not the header: "long" has three cells under two
  // keys, "short" has one.
  EXPECT_EQ(table.KeyHigh(0), 2);
  EXPECT_EQ(table.KeyAt(2), L"");
  EXPECT_EQ(table.KeyHigh(1), 0);
  EXPECT_EQ(table.GetValue(L"a", L"short"), L"4");
  EXPECT_EQ(table.GetValue(L"b", L"short"), L"");
}

// Rows of one name add up cell by cell: the second "r" replaces a, but has no cell for b, so the 2
// of the first one stays.
TEST_F(TableReaderTest, LaterRowOfTheSameNameWinsForTheKeysItHas) {
  const TTableReader table = Load("a b\r\nr 1 2\r\nr 3\r\n");
  EXPECT_EQ(table.GetValue(L"a", L"r"), L"3");
  EXPECT_EQ(table.GetValue(L"b", L"r"), L"2");
}

TEST_F(TableReaderTest, LookupsAreExactAndCaseSensitive) {
  const TTableReader table = Load("key\r\nrow v\r\n");
  EXPECT_EQ(table.GetValue(L"key", L"row"), L"v");
  EXPECT_EQ(table.GetValue(L"Key", L"row"), L"");
  EXPECT_EQ(table.GetValue(L"key", L"Row"), L"");
  EXPECT_EQ(table.GetValue(L"ke", L"row"), L"");
  EXPECT_EQ(table.GetValue(L"other", L"row"), L"");
  EXPECT_EQ(table.GetValue(L"key", L"nowhere"), L"");
}

TEST_F(TableReaderTest, DecodesWindows1251) {
  // Header "0 1", row "Стихия >мет <вод".
  const TTableReader table = Load("0 1\r\n\xD1\xF2\xE8\xF5\xE8\xFF \x3E\xEC\xE5\xF2 \x3C\xE2\xEE\xE4\r\n");
  EXPECT_EQ(table.RowNameAt(0), L"Стихия");
  EXPECT_EQ(table.GetValue(L"0", L"Стихия"), L">мет");
  EXPECT_EQ(table.GetValue(L"1", L"Стихия"), L"<вод");
}

TEST_F(TableReaderTest, NeighboursWrapAtBothEnds) {
  const TTableReader table = Load("k1 k2 k3\r\n1 a b c\r\n2 d e f\r\n3 g h i\r\n");
  struct Case {
    const wchar_t *Name;
    int Offset;
    // In the second list this is the expected key, not a row name.
    const wchar_t *RowName;
  };
  const Case rows[] = {{L"1", -1, L"3"}, {L"3", 1, L"1"}, {L"1", 1, L"2"}, {L"2", -1, L"1"}};
  for (const Case &c : rows)
    EXPECT_EQ(table.NeighbourRowName(c.Name, static_cast<std::int8_t>(c.Offset)), c.RowName)
        << c.Name << c.Offset;
  const Case keys[] = {{L"k1", -1, L"k3"}, {L"k3", 1, L"k1"}, {L"k2", 1, L"k3"}};
  for (const Case &c : keys)
    EXPECT_EQ(table.NeighbourKey(c.Name, static_cast<std::int8_t>(c.Offset)), c.RowName)
        << c.Name << c.Offset;
}

// The name "a" stands at rows 0 and 2. Steps from row 2 give c and b; steps from row 0 would give
// b and, by wrapping, c, so the two checks tell the places apart.
TEST_F(TableReaderTest, NeighbourStepsFromTheLastPlaceOfARepeatedName) {
  const TTableReader table = Load("k\r\na 1\r\nb 2\r\na 3\r\nc 4\r\n");
  EXPECT_EQ(table.NeighbourRowName(L"a", 1), L"c");
  EXPECT_EQ(table.NeighbourRowName(L"a", -1), L"b");
  EXPECT_EQ(table.NeighbourRowName(L"missing", 1), L"");
}

TEST_F(TableReaderTest, EmptyLineIsANamelessRowThatNothingMatches) {
  const TTableReader table = Load("a\r\nr 1\r\n\r\ns 2\r\n");
  EXPECT_EQ(table.RowHigh(), 2);
  EXPECT_EQ(table.KeyHigh(1), -1);
  EXPECT_EQ(table.RowNameAt(1), L"");
  EXPECT_EQ(table.GetValue(L"a", L"s"), L"2");
  EXPECT_EQ(table.GetValue(L"a", L""), L"");
  // The nameless row at index 1 is stepped over, not returned.
  EXPECT_EQ(table.NeighbourRowName(L"r", 1), L"s");
  EXPECT_EQ(table.NeighbourRowName(L"s", 1), L"r");
}

// A file that is not there raises nothing in the constructor; the neighbour lookups must also cope
// with having no rows or keys to wrap around.
TEST_F(TableReaderTest, MissingFileReadsAsAnEmptyTable) {
  const TTableReader table(Folder.PathOf(L"no such table"));
  EXPECT_EQ(table.RowHigh(), -1);
  EXPECT_EQ(table.GetValue(L"1", L"1984"), L"");
  EXPECT_EQ(table.NeighbourRowName(L"1", 1), L"");
  EXPECT_EQ(table.NeighbourKey(L"1", -1), L"");
}

TEST_F(TableReaderTest, IndexesBeyondTheTableReadAsEmpty) {
  const TTableReader empty(Folder.PathOf(L"no such table"));
  EXPECT_EQ(empty.KeyHigh(0), -1);
  EXPECT_EQ(empty.KeyAt(0), L"");
  EXPECT_EQ(empty.RowNameAt(0), L"");

  const TTableReader table = Load("a b\r\nr 1 2\r\n");
  EXPECT_EQ(table.KeyHigh(1), -1);
  EXPECT_EQ(table.KeyHigh(-1), -1);
  EXPECT_EQ(table.KeyAt(2), L"");
  EXPECT_EQ(table.KeyAt(-1), L"");
  EXPECT_EQ(table.RowNameAt(1), L"");
  EXPECT_EQ(table.RowNameAt(-1), L"");
}

TEST_F(TableReaderTest, OpensAFileWhosePathHoldsCyrillicLetters) {
  const TTableReader table(Folder.Write(L"Таблица", "a\r\nr 1\r\n"));
  EXPECT_EQ(table.GetValue(L"a", L"r"), L"1");
}
