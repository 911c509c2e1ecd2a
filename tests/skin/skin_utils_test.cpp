// The skin engine's small helpers: words of a text, ini sections held as lines, paths and rectangles,
// and the in-memory ini object that folder skins are read with.
#include <gtest/gtest.h>

#include "skin/sUtils.h"
#include "tests/engine/temp_folder.h"
#include "ui/IniFile.h"

namespace {

// Pins down the edge behaviour of the text, path and rectangle helpers and of two ways to read
// settings: a list of sections held as lines, and TMemIniFile, which reads a file. Inputs are
// literals checked against exact results. Both readers are given repeated sections and broken
// numbers, and they differ: the list keeps a repeated section as a separate entry, while
// TMemIniFile merges it into the first.
struct TWordCase {
  const wchar_t *Text;
  int N;
  int Position;
  const wchar_t *Word;
};

TEST(SkinWords, FindsWordsBetweenDelimiterRuns) {
  // Positions count from 1, and 0 means there is no such word. In the first text # is at 1 and the
  // run of blank and bracket fills 2 and 3, so word 2 starts at 4. It ends at 14, the next run
  // fills 15 to 17, and word 3 starts at 18. Commas are not delimiters here.
  const TWordCase Cases[] = {
      {L"# (0,54,63,102) (3,1)", 1, 1, L"#"},
      {L"# (0,54,63,102) (3,1)", 2, 4, L"0,54,63,102"},
      {L"# (0,54,63,102) (3,1)", 3, 18, L"3,1"},
      {L"# (0,54,63,102) (3,1)", 4, 0, L""},
      {L"  (two)words ", 2, 8, L"words"},
      {L"one two", 3, 0, L""},
      {L"", 1, 0, L""},
  };
  for (const TWordCase &Case : Cases) {
    SCOPED_TRACE(testing::Message() << "word " << Case.N);
    EXPECT_EQ(WordPosition(Case.N, Case.Text, L" ()"), Case.Position);
    EXPECT_EQ(ExtractWord(Case.N, Case.Text, L" ()"), Case.Word);
  }
  EXPECT_EQ(WordCount(L"", L" "), 0);
  // Blanks at the ends and doubled blanks add no empty words.
  EXPECT_EQ(WordCount(L" 0 8780287  -1 -1 -1 ", L" "), 5);
  EXPECT_EQ(DeleteChars(L"Color = 0x1F ;x", L' '), L"Color=0x1F;x");
}

TEST(SkinPaths, TrailingBackslash) {
  // A final slash is replaced while inner ones stay, a final backslash is not doubled, and a lone
  // letter is taken as a drive. An empty path stays empty, so it does not turn into the root.
  const std::pair<const wchar_t *, const wchar_t *> Cases[] = {{L"", L""},
                                                               {L"C", L"C:\\"},
                                                               {L"C:/dir/", L"C:/dir\\"},
                                                               {L"C:\\dir\\", L"C:\\dir\\"},
                                                               {L"skins", L"skins\\"}};
  for (const auto &[Path, Expected] : Cases)
    EXPECT_EQ(AddTrailingBackslash(Path), Expected) << Path;
}

TEST(SkinRects, OverlapAndInsideCountEdgesAsTheyAreSpecified) {
  const TRect Outer{0, 0, 10, 10};
  EXPECT_TRUE(RectIsInside(Outer, {0, 0, 10, 10}));
  EXPECT_FALSE(RectIsInside(Outer, {2, 2, 11, 5}));
  // Right and bottom edges are exclusive: these two share the pixel at 9,9, while a rectangle
  // starting at x 10 only touches Outer.
  EXPECT_TRUE(RectsOverlap(Outer, {9, 9, 12, 12}));
  EXPECT_FALSE(RectsOverlap(Outer, {10, 0, 12, 5}));
  EXPECT_FALSE(RectsOverlap(Outer, {3, 3, 3, 8})); // empty
  EXPECT_EQ(LimitToByte(-3), 0);
  EXPECT_EQ(LimitToByte(300), 255);
}

TEST(SkinSectionLines, SectionsKeysAndHexadecimalNumbers) {
  TSectionList Sections;
  LoadSectionList({L"ignored=1", L"; a comment", L"[Panel]", L"COLOR=0x1F", L"", L"Width=abc", L"[panel]",
                   L"COLOR=5", L"[Edit]", L"Short=0x", L"FontColor=255"},
                  Sections);
  // The line before the first section is dropped, and [panel] counts as a third section beside
  // [Panel].
  ASSERT_EQ(Sections.size(), 3u);
  EXPECT_EQ(Sections[0].Name, L"Panel");
  EXPECT_EQ(Sections[0].Lines, (std::vector<std::wstring>{L"COLOR=0x1F", L"Width=abc"}));
  EXPECT_EQ(ReadSectionInteger(Sections, L"PANEL", L"color", -1), 31); // the first section of the name
  EXPECT_EQ(ReadSectionInteger(Sections, L"Panel", L"Width", -1), -1);
  // A prefix without digits is not a number, so the default 7 comes back and not 0.
  EXPECT_EQ(ReadSectionInteger(Sections, L"Edit", L"Short", 7), 7);
  EXPECT_EQ(ReadSectionString(Sections, L"edit", L"FONTCOLOR", L"?"), L"255");
  EXPECT_EQ(ReadSectionString(Sections, L"Missing", L"FontColor", L"?"), L"?");
  EXPECT_EQ(ReadSectionString(Sections, L"Edit", L"Missing", L"?"), L"?");
}

TEST(MemIniFile, ReadsSectionsKeysAndValuesWithoutRegardToCase) {
  TTempFolder Folder;
  // The escaped bytes are Windows-1251 text, so the Cyrillic names below match only if the reader
  // decodes that code page.
  const std::wstring File = Folder.Write(
      L"Options.dat", "stray=1\r\n[GLOBALINFO]\r\n  Version = 4.5 \r\n; note\r\n"
                      "\r\nCOLOR=$FF\r\ncolor=2\r\nempty=\r\n[\xCF\xE0\xED\xE5\xEB\xFC]\r\n"
                      "Key=\xE7\xED\xE0\xF7\xE5\xED\xE8\xE5\r\n[globalinfo]\r\nBad=x1\r\n[]\r\nA=b\r\n");
  const TMemIniFile Ini(File);
  EXPECT_EQ(Ini.ReadSections(), (std::vector<std::wstring>{L"GLOBALINFO", L"Панель", L""}));
  // Bad comes from the later [globalinfo], and the second spelling of COLOR adds no key.
  EXPECT_EQ(Ini.ReadSection(L"globalinfo"),
            (std::vector<std::wstring>{L"Version", L"COLOR", L"empty", L"Bad"}));
  EXPECT_EQ(Ini.ReadString(L"GlobalInfo", L"VERSION", L"?"), L"4.5");
  // The $ marks hexadecimal, so $FF is 255, and the first COLOR wins over the later color=2.
  EXPECT_EQ(Ini.ReadInteger(L"GLOBALINFO", L"Color", -1), 255);
  EXPECT_EQ(Ini.ReadInteger(L"GLOBALINFO", L"Bad", -1), -1);
  // A key with nothing after the equals sign still exists, so the default is not used.
  EXPECT_EQ(Ini.ReadString(L"GLOBALINFO", L"empty", L"?"), L"");
  EXPECT_TRUE(Ini.ValueExists(L"GLOBALINFO", L"EMPTY"));
  EXPECT_EQ(Ini.ReadString(L"ПАНЕЛЬ", L"key", L"?"), L"значение");
  EXPECT_EQ(Ini.ReadString(L"", L"A", L"?"), L"b");
  EXPECT_FALSE(Ini.SectionExists(L"stray"));
  // A missing file gives an object without sections and no exception.
  EXPECT_TRUE(TMemIniFile(Folder.PathOf(L"missing.dat")).ReadSections().empty());
}

} // namespace
