/*
 * Checks how a file of "[key]{text}" lines becomes an ordered list of items, and how a text is
 * found again by its key. The tests write small files into a temporary folder, or name one that is
 * not there, and build a reader from the path. Items are then read by index with GetItem or by key
 * with FindText. ItemHigh is the last valid index, so 0 means one item and -1 none.
 */
#include "engine/Reader.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ValueReaderTest : public ::testing::Test {
protected:
  // Takes bytes, not wide text, so each case sets its own line ends and code page.
  TValueReader Load(std::string_view bytes) { return TValueReader(Folder.Write(L"descriptions", bytes)); }

  TTempFolder Folder;
};

} // namespace

TEST_F(ValueReaderTest, TakesTheKeyFromBracketsAndTheTextFromBraces) {
  struct Case {
    const char *Line;
    const wchar_t *Key;
    const wchar_t *Text;
  };
  // The text runs from the first "{" to the next "}", or to the end of the line if there is none.
  // A second "{" is therefore part of the text, and brackets inside the braces do not start
  // another key.
  const Case cases[] = {
      {"[K]{T}", L"K", L"T"},
      {"[K]   {some text}  after the text", L"K", L"some text"},
      {"before[K]between{T}}", L"K", L"T"},
      {"[K]{text to the end of the line", L"K", L"text to the end of the line"},
      {"[K] no braces", L"K", L""},
      {"[K]{a{b}", L"K", L"a{b"},
      {"[1-2]{[x]}", L"1-2", L"[x]"},
  };
  for (const Case &c : cases) {
    const TValueReader reader = Load(c.Line);
    ASSERT_EQ(reader.ItemHigh(), 0) << c.Line;
    EXPECT_EQ(reader.GetItem(0).Key, c.Key) << c.Line;
    EXPECT_EQ(reader.GetItem(0).Text, c.Text) << c.Line;
  }
}

TEST_F(ValueReaderTest, ContinuationLinesJoinThePreviousTextWithNothingBetween) {
  struct Case {
    const char *Bytes;
    const wchar_t *Text;
  };
  // Spaces inside the text are kept and none are added. In "a}b{c}d" the "d" falls away after the
  // closing brace, then one "{" and one "}" are dropped, leaving "abc" to follow "x".
  const Case cases[] = {
      {"[K]{one}\r\n{two}\r\n{three}\r\n", L"onetwothree"},
      {"[K]{one }\r\nplain continuation\r\n", L"one plain continuation"},
      // The first "{" and the first "}" left in a continuation line are dropped, and it ends at
      // the "}" that follows its "{".
      {"[K]{x}\r\na}b{c}d\r\n", L"xabc"},
      // An empty key counts as no key.
      {"[K]{x}\r\n[]{y}\r\n", L"xy"},
      {"[K]{x}\r\n\r\n{y}\r\n", L"xy"},
  };
  for (const Case &c : cases) {
    const TValueReader reader = Load(c.Bytes);
    EXPECT_EQ(reader.ItemHigh(), 0) << c.Bytes;
    EXPECT_EQ(reader.FindText(L"K"), c.Text) << c.Bytes;
  }
}

// A repeated key does not replace or merge: both items stay, and the later one is reached only by
// index. Case matters, and an unknown key gives the same empty text as an item without one.
TEST_F(ValueReaderTest, FindTextTakesTheFirstItemWithExactlyThatKey) {
  const TValueReader reader = Load("[a]{first}\r\n[b]{other}\r\n[a]{second}\r\n");
  EXPECT_EQ(reader.ItemHigh(), 2);
  EXPECT_EQ(reader.FindText(L"a"), L"first");
  EXPECT_EQ(reader.FindText(L"b"), L"other");
  EXPECT_EQ(reader.FindText(L"A"), L"");
  EXPECT_EQ(reader.FindText(L"c"), L"");
  EXPECT_EQ(reader.GetItem(2).Text, L"second");
}

// With no item yet to join, the line must not create one, so the first key still gets index 0.
TEST_F(ValueReaderTest, ContinuationBeforeAnyKeyIsDropped) {
  const TValueReader reader = Load("orphan text\r\n[1]{one}\r\n");
  EXPECT_EQ(reader.ItemHigh(), 0);
  EXPECT_EQ(reader.FindText(L"1"), L"one");
}

TEST_F(ValueReaderTest, DecodesWindows1251) {
  // "[1]{Вода}"
  const TValueReader reader = Load("[1]{\xC2\xEE\xE4\xE0}\r\n");
  EXPECT_EQ(reader.FindText(L"1"), L"Вода");
}

TEST_F(ValueReaderTest, MissingFileGivesAnEmptyReader) {
  const TValueReader reader(Folder.PathOf(L"no such file"));
  EXPECT_EQ(reader.ItemHigh(), -1);
  EXPECT_EQ(reader.FindText(L"1"), L"");
}

// An index off either end gives an empty item instead of an error, so callers that need to tell
// the difference must compare with ItemHigh.
TEST_F(ValueReaderTest, ItemsBeyondTheLastAreEmpty) {
  const TValueReader reader = Load("[1]{one}\r\n");
  EXPECT_EQ(reader.GetItem(1).Key, L"");
  EXPECT_EQ(reader.GetItem(-1).Text, L"");
}
