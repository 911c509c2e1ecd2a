#include "ui/LayoutParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A wrong index makes at() throw, and a child component makes this function throw, so a tree of
// the wrong shape ends the test instead of dereferencing null. The result is a reference reached
// through `node`, so callers keep the root in a local while they use it.
const TLayoutProperty &PropertyAt(const TLayoutNode &node, size_t index) {
  const TLayoutProperty *property = node.Entries.at(index).Property();
  if (property == nullptr) throw std::logic_error("entry is not a property");
  return *property;
}

const TLayoutNode &ChildAt(const TLayoutNode &node, size_t index) {
  const TLayoutNode *child = node.Entries.at(index).Child();
  if (child == nullptr) throw std::logic_error("entry is not a component");
  return *child;
}

// The index counts child components too, because both kinds share Entries: in the first test Left
// is entry 2, after the MainMenu1 component at entry 1.
const TLayoutValue &ValueOf(const TLayoutNode &node, size_t index) { return PropertyAt(node, index).Value; }

// Parses a layout of one component holding `properties`.
TLayoutNode ParseBody(const std::string &properties) {
  return ParseLayout("Form1: TForm {\n" + properties + "\n}\n");
}

struct TLayoutFailure {
  int Line = 0;
  std::wstring Message;
};

// Catches ELayoutError alone. Another exception type leaves this function and fails the calling
// test.
TLayoutFailure FailureOf(std::string_view text) {
  try {
    ParseLayout(text);
  } catch (const ELayoutError &error) {
    return {error.Line(), error.Message()};
  }
  // ADD_FAILURE does not stop the test, so the remaining cases of a table still run after a text
  // that parsed unexpectedly.
  ADD_FAILURE() << "no error for: " << text;
  return {};
}

TEST(LayoutParser, KeepsPropertiesAndComponentsInFileOrder) {
  const TLayoutNode form = ParseLayout(R"(MainForm: TMainForm {
  Caption = "Vantrel"
  MainMenu1: TMainMenu {
    N1: TMenuItem { Caption = "one" }
    N2: TMenuItem { }
  }
  Left = 10  Top = 20
})");
  EXPECT_EQ(form.Name, L"MainForm");
  EXPECT_EQ(form.ClassName, L"TMainForm");
  // Four entries: Caption, MainMenu1, Left and Top. N1 and N2 belong to the menu and must not be
  // lifted into the form.
  ASSERT_EQ(form.Entries.size(), 4u);
  EXPECT_EQ(PropertyAt(form, 0).Path, L"Caption");
  const TLayoutNode &menu = ChildAt(form, 1);
  EXPECT_EQ(menu.Name, L"MainMenu1");
  EXPECT_EQ(menu.ClassName, L"TMainMenu");
  EXPECT_EQ(menu.Line, 3);
  ASSERT_EQ(menu.Entries.size(), 2u);
  EXPECT_EQ(ChildAt(menu, 0).Name, L"N1");
  EXPECT_EQ(ValueOf(ChildAt(menu, 0), 0).AsString(), L"one");
  EXPECT_TRUE(ChildAt(menu, 1).Entries.empty());
  EXPECT_EQ(PropertyAt(form, 2).Path, L"Left");
  EXPECT_EQ(PropertyAt(form, 3).Path, L"Top");
  // Two properties may share a line with nothing but spaces between them. Both then report that
  // line, here the seventh, counting the MainForm line as 1.
  EXPECT_EQ(PropertyAt(form, 3).Line, 7);
}

// The parser does not merge repeated paths: Font.Style stays as entries 0 and 2, which leaves it
// to the consumer to apply them in order. Spaces around a dot are dropped, so `SkinData .
// SkinSection` gives the same path as the closed-up form.
TEST(LayoutParser, KeepsDottedPathsAndRepeatedProperties) {
  const TLayoutNode form =
      ParseBody("Font.Style = [fsBold]\nSkinData . SkinSection = \"PANEL\"\nFont.Style = []");
  EXPECT_EQ(PropertyAt(form, 0).Path, L"Font.Style");
  EXPECT_EQ(PropertyAt(form, 1).Path, L"SkinData.SkinSection");
  EXPECT_EQ(PropertyAt(form, 2).Path, L"Font.Style");
  EXPECT_TRUE(ValueOf(form, 2).AsSet().empty());
}

TEST(LayoutParser, ReadsEachValueKind) {
  const TLayoutNode form = ParseBody(R"(
    Caption = "Vantrel"
    Left = -10
    Version = 4.5
    WindowState = wsMaximized
    Font.Style = [fsBold, fsItalic]
    Color = #00FF00FF
    Items.Strings = ("one", "two", "")
    Picture = file("images/logo.bmp")
    Sections = < item { Name = "FORM" } >)");
  // Runs parallel to the properties above: kinds[i] is compared with entry i, so a property added
  // to the text needs its kind at the same position here.
  const std::vector<TLayoutValueKind> kinds = {
      TLayoutValueKind::String,     TLayoutValueKind::Integer, TLayoutValueKind::Real,
      TLayoutValueKind::Identifier, TLayoutValueKind::Set,     TLayoutValueKind::Color,
      TLayoutValueKind::StringList, TLayoutValueKind::FileRef, TLayoutValueKind::Collection};
  ASSERT_EQ(form.Entries.size(), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(ValueOf(form, i).Kind, kinds[i]) << "entry " << i;
    EXPECT_EQ(ValueOf(form, i).Line, static_cast<int>(i) + 3) << "entry " << i;
  }
  EXPECT_EQ(ValueOf(form, 0).AsString(), L"Vantrel");
  EXPECT_EQ(ValueOf(form, 1).AsInteger(), -10);
  EXPECT_DOUBLE_EQ(ValueOf(form, 2).AsReal(), 4.5);
  EXPECT_EQ(ValueOf(form, 3).AsIdentifier(), L"wsMaximized");
  EXPECT_EQ(ValueOf(form, 4).AsSet(), (std::vector<std::wstring>{L"fsBold", L"fsItalic"}));
  // The hex digits are taken in the order written, with no swapping of bytes: #00FF00FF becomes
  // 0x00FF00FF, or 16711935.
  EXPECT_EQ(ValueOf(form, 5).AsColor(), 0x00FF00FF);
  EXPECT_EQ(ValueOf(form, 6).AsStringList(), (std::vector<std::wstring>{L"one", L"two", L""}));
  EXPECT_EQ(ValueOf(form, 7).AsFileName(), L"images/logo.bmp");
  EXPECT_EQ(ValueOf(form, 8).AsCollection().size(), 1u);
}

TEST(LayoutParser, ReadsNumbersAtTheirLimits) {
  const TLayoutNode form = ParseBody("A = 2147483647 B = -2147483648 C = 1e3 D = -2.5E-1 "
                                     "E = #FF00000F F = #ffffffff G = 007");
  EXPECT_EQ(ValueOf(form, 0).AsInteger(), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not give a plain int expression.
  EXPECT_EQ(ValueOf(form, 1).AsInteger(), -2147483647 - 1);
  // An exponent is enough to write a real number; no decimal point is needed.
  EXPECT_DOUBLE_EQ(ValueOf(form, 2).AsReal(), 1000.0);
  EXPECT_DOUBLE_EQ(ValueOf(form, 3).AsReal(), -0.25);
  // Eight hex digits fill all 32 bits and the result is signed: 0xFF00000F is 4278190095, and less
  // 4294967296 that is -16777201.
  EXPECT_EQ(ValueOf(form, 4).AsColor(), -16777201); // a system colour: the high byte set
  // Lower-case hex digits are accepted, and all bits set reads as -1.
  EXPECT_EQ(ValueOf(form, 5).AsColor(), -1);
  EXPECT_EQ(ValueOf(form, 6).AsInteger(), 7);
}

TEST(LayoutParser, DecodesStringsToWideText) {
  // "Вантрел" written as UTF-8 bytes, a \u escape, and a character outside the BMP.
  const TLayoutNode form = ParseBody("A = \"\xD0\x92\xD0\xB0\xD0\xBD\xD1\x82\xD1\x80\xD0\xB5\xD0\xBB\"\n"
                                     R"(B = "q\"b\\s\nn\tt\u0416\u00e9")"
                                     "\nC = \"\xF0\x9F\x98\x80\tx\"");
  EXPECT_EQ(ValueOf(form, 0).AsString(), L"\u0412\u0430\u043D\u0442\u0440\u0435\u043B");
  // B comes from a raw literal, so its backslashes reach the parser, which has to decode them. In
  // A and C the C++ escapes are already bytes by the time the parser sees them.
  EXPECT_EQ(ValueOf(form, 1).AsString(), L"q\"b\\s\nn\tt\u0416\u00E9");
  // Where wchar_t has 16 bits, as on Windows, this one character takes two units, the pair D83D
  // DE00. The tab after it is a raw one, which a string may contain although other control
  // characters such as U+0001 are refused.
  EXPECT_EQ(ValueOf(form, 2).AsString(), L"\U0001F600\tx");
}

// The place of '#' decides its meaning. After '=' it starts a colour; between other tokens it
// starts a comment, even when eight hex digits follow as on the first line; inside quotes it is
// plain text. The last comment also shows that the end of the text closes a comment as well as a
// line break does.
TEST(LayoutParser, TellsCommentsFromColours) {
  const TLayoutNode form = ParseLayout("#FF0000FF was the old colour\n"
                                       "Form1: TForm {#BEEF\n"
                                       "  Color = #0000FF00 #comment after a colour\n"
                                       "  Caption = \"# not a comment\" #\n"
                                       "}#");
  ASSERT_EQ(form.Entries.size(), 2u);
  EXPECT_EQ(form.Line, 2);
  EXPECT_EQ(ValueOf(form, 0).AsColor(), 0x0000FF00);
  EXPECT_EQ(ValueOf(form, 1).AsString(), L"# not a comment");
}

TEST(LayoutParser, SkipsByteOrderMarkAndCountsCrLfLines) {
  // The literal is split after the byte order mark because a C++ hex escape takes all the hex
  // digits that follow it: joined to Form1, \xBF would be read as \xBFF.
  const TLayoutNode form = ParseLayout("\xEF\xBB\xBF"
                                       "Form1: TForm {\r\n  A = 1\r\n\r\n  B = 2\r\n}\r\n");
  EXPECT_EQ(PropertyAt(form, 0).Line, 2);
  EXPECT_EQ(PropertyAt(form, 1).Line, 4);
}

TEST(LayoutParser, ReadsNestedCollectionsInOrder) {
  // The delimiter L is needed because `(internal)"` contains the two characters that would end a
  // plain raw literal.
  const TLayoutNode form = ParseBody(R"L(InternalSkins = <
    item {
      Name = "Emberline (internal)"
      MasterBitmap = file("skin/master.bmp")
      GeneralData = <
        item { SectionName = "FORM" Color = 8701156 }
        item { SectionName = "" }
      >
      Patterns = <>
    }
  >
  SkinName = "Emberline (internal)")L");
  const std::vector<TLayoutItem> &skins = ValueOf(form, 0).AsCollection();
  ASSERT_EQ(skins.size(), 1u);
  const TLayoutItem &skin = skins[0];
  EXPECT_EQ(skin.Line, 3);
  ASSERT_EQ(skin.Properties.size(), 4u);
  EXPECT_EQ(skin.Properties[1].Value.AsFileName(), L"skin/master.bmp");
  const std::vector<TLayoutItem> &sections = skin.Properties[2].Value.AsCollection();
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].Properties[0].Value.AsString(), L"FORM");
  EXPECT_EQ(sections[0].Properties[1].Path, L"Color");
  // A plain decimal number also serves as a colour, since AsColor accepts an integer value.
  EXPECT_EQ(sections[0].Properties[1].Value.AsColor(), 8701156);
  EXPECT_EQ(sections[1].Line, 8);
  EXPECT_TRUE(skin.Properties[3].Value.AsCollection().empty());
  // Found beside InternalSkins, which shows that closing the outer '>' returns the parser to the
  // form's own properties.
  EXPECT_EQ(PropertyAt(form, 1).Path, L"SkinName");
}

// An integer converts to a real or a colour but not to a string. Booleans are plain identifiers
// that must match `true` or `false` exactly, so `True` parses without complaint and fails only
// when AsBoolean is called.
TEST(LayoutParser, AccessorsConvertOrNameTheLine) {
  const TLayoutNode form = ParseBody("A = 3\nB = true\nC = false\nD = True\nE = \"x\"");
  EXPECT_DOUBLE_EQ(ValueOf(form, 0).AsReal(), 3.0);
  EXPECT_EQ(ValueOf(form, 0).AsColor(), 3);
  EXPECT_TRUE(ValueOf(form, 1).AsBoolean());
  EXPECT_FALSE(ValueOf(form, 2).AsBoolean());

  struct TCase {
    // Wrapped in a function so that the throwing call runs inside the try block below, not while
    // the table is being built.
    std::function<void()> Access;
    int Line;
    std::wstring Message;
  } cases[] = {
      {[&] { ValueOf(form, 3).AsBoolean(); }, 5,
       L"Layout error at line 5: expected true or false, found 'True'"},
      {[&] { ValueOf(form, 4).AsInteger(); }, 6,
       L"Layout error at line 6: expected an integer, found a string"},
      {[&] { ValueOf(form, 0).AsString(); }, 2,
       L"Layout error at line 2: expected a string, found an integer"},
      {[&] { ValueOf(form, 1).AsCollection(); }, 3,
       L"Layout error at line 3: expected a collection, found an identifier"},
  };
  for (const TCase &c : cases) {
    try {
      c.Access();
      ADD_FAILURE() << "no error at line " << c.Line;
    } catch (const ELayoutError &error) {
      EXPECT_EQ(error.Line(), c.Line);
      EXPECT_EQ(error.Message(), c.Message);
    }
  }
}

// Line is where parsing stopped, which may be after the mistake: an unclosed '{' is reported at
// the end of the layout, and the message adds the line that opened it. The last cases cover bytes
// that are not valid UTF-8: an overlong form (C0 AF), an encoded surrogate (ED A0 80), a cut-off
// sequence (E2 82) and a value above U+10FFFF (F4 90 80 80). The overlong one sits in a comment,
// so comments are checked as well.
TEST(LayoutParser, MalformedLayoutsGiveErrorsNamingTheLine) {
  struct TCase {
    // A doubled backslash here is one backslash for the parser, so "\\q" tests its escapes, while
    // \x01 and the UTF-8 bytes arrive as raw bytes.
    const char *Text;
    int Line;
    const wchar_t *Message; // after "Layout error at line N: "
  } cases[] = {
      {"", 1, L"expected a component name, found end of layout"},
      {"# only a comment\n", 2, L"expected a component name, found end of layout"},
      {"Form1 = 1", 1, L"expected ':' after component name 'Form1', found '='"},
      {"Form1: { }", 1, L"expected the class name of 'Form1', found '{'"},
      {"Form1: TForm", 1, L"expected '{' after 'Form1: TForm', found end of layout"},
      {"Form1: TForm {\n  A = 1\n", 3, L"'{' opened at line 1 is not closed by '}'"},
      {"Form1: TForm {}\nForm2: TForm {}", 2,
       L"expected end of layout after the top-level component, found 'Form2'"},
      {"Form1: TForm {\n  Left 10\n}", 2, L"expected '=' after 'Left', found '10'"},
      {"Form1: TForm {\n  Left =\n}", 3, L"expected a value for 'Left', found '}'"},
      {"Form1: TForm {\n  Font. = 1\n}", 2, L"expected a property name after 'Font.', found '='"},
      {"Form1: TForm {\n  = 1\n}", 2, L"expected a property or a component, found '='"},
      {"Form1: TForm {\n  A = \"abc\n}", 2, L"unterminated string"},
      {"Form1: TForm {\n  A = \"abc", 2, L"unterminated string"},
      {"Form1: TForm {\n  A = \"abc\\", 2, L"unterminated string"},
      {"Form1: TForm {\n  A = \"a\\q\"\n}", 2, L"unknown escape: '\\' followed by 'q'"},
      {"Form1: TForm {\n  A = \"\\u04\"\n}", 2, L"'\\u' takes 4 hex digits"},
      {"Form1: TForm {\n  A = \"\\u+123\"\n}", 2, L"'\\u' takes 4 hex digits"},
      {"Form1: TForm {\n  A = \"\\uD800\"\n}", 2, L"'\\uD800' is a surrogate, not a character"},
      {"Form1: TForm {\n  A = \"a\x01\"\n}", 2, L"control character U+0001 in a string"},
      {"Form1: TForm {\n  A = 2147483648\n}", 2, L"number '2147483648' is out of range"},
      {"Form1: TForm {\n  A = -2147483649\n}", 2, L"number '-2147483649' is out of range"},
      {"Form1: TForm {\n  A = 1e999\n}", 2, L"number '1e999' is out of range"},
      {"Form1: TForm {\n  A = 12px\n}", 2, L"bad number '12px'"},
      {"Form1: TForm {\n  A = 1.\n}", 2, L"bad number '1.'"},
      {"Form1: TForm {\n  A = 1.2.3\n}", 2, L"bad number '1.2.3'"},
      {"Form1: TForm {\n  A = 1e+\n}", 2, L"bad number '1e+'"},
      {"Form1: TForm {\n  A = --1\n}", 2, L"bad number '-'"},
      {"Form1: TForm {\n  A = #12345\n}", 2, L"bad colour '#12345', a colour is '#' and 8 hex digits"},
      {"Form1: TForm {\n  A = #0000FF00FF\n}", 2,
       L"bad colour '#0000FF00FF', a colour is '#' and 8 hex digits"},
      {"Form1: TForm {\n  A = #0000FFGG\n}", 2, L"bad colour '#0000FFGG', a colour is '#' and 8 hex digits"},
      {"Form1: TForm {\n  A = [a b]\n}", 2, L"expected ',' or ']', found 'b'"},
      {"Form1: TForm {\n  A = [a,]\n}", 2, L"expected a set member, found ']'"},
      {"Form1: TForm {\n  A = [\"a\"]\n}", 2, L"expected a set member, found a string"},
      {"Form1: TForm {\n  A = [a,\n", 3, L"expected a set member, found end of layout"},
      {"Form1: TForm {\n  A = [a\n", 3, L"'[' opened at line 2 is not closed by ']'"},
      {"Form1: TForm {\n  A = # the colour\n  #00FF00FF\n}", 2,
       L"bad colour '#', a colour is '#' and 8 hex digits"},
      {"Form1: TForm {\n  A = (\"a\", b)\n}", 2, L"expected a string in the list, found 'b'"},
      {"Form1: TForm {\n  A = file(x)\n}", 2, L"expected a file name string in file(), found 'x'"},
      {"Form1: TForm {\n  A = file(\"x\"\n}", 3, L"expected ')' after the file name, found '}'"},
      {"Form1: TForm {\n  A = <\n    item { X = 1 }\n    thing { }\n  >\n}", 4,
       L"expected 'item' in the collection, found 'thing'"},
      {"Form1: TForm {\n  A = < item { B: TButton { } } >\n}", 2, L"expected '=' after 'B', found ':'"},
      {"Form1: TForm {\n  A = <\n    item { X = 1 }\n", 4, L"'<' opened at line 2 is not closed by '>'"},
      {"Form1: TForm {\n  A = < item { X = 1 >\n}", 2, L"expected a property of the item, found '>'"},
      {"Form1: TForm {\n  A = 1 + 2\n}", 2, L"unexpected character '+'"},
      {"Form1: TForm {\n  \xD0\x96 = 1\n}", 2, L"unexpected character U+0416"},
      {"Form1: TForm {\n  # bad \xC0\xAF\n}", 2, L"invalid UTF-8"},
      {"Form1: TForm {\n\n  A = \"\xED\xA0\x80\"\n}", 3, L"invalid UTF-8"},
      {"Form1: TForm {\n  A = \"\xE2\x82\"\n}", 2, L"invalid UTF-8"},
      {"Form1: TForm {\n  A = \"\xF4\x90\x80\x80\"\n}", 2, L"invalid UTF-8"},
  };
  for (const TCase &c : cases) {
    const TLayoutFailure failure = FailureOf(c.Text);
    EXPECT_EQ(failure.Line, c.Line) << c.Text;
    EXPECT_EQ(failure.Message, L"Layout error at line " + std::to_wstring(c.Line) + L": " + c.Message)
        << c.Text;
  }
}

// Both texts stay unclosed and on one line, so reaching their end would be an error too. Getting
// the nesting message instead proves that the limit of 64 stops the parser long before the 100000
// levels are read.
TEST(LayoutParser, DeepNestingFailsInsteadOfExhaustingTheStack) {
  std::string components, collections = "Form1: TForm { A = ";
  for (int i = 0; i < 100000; ++i) {
    components += "C: T {";
    // Nests through values instead of components: the value of A is a collection whose item has an
    // A of its own. The limit has to hold on this path as well.
    collections += "< item { A = ";
  }
  EXPECT_EQ(FailureOf(components).Message, L"Layout error at line 1: nesting deeper than 64 levels");
  EXPECT_EQ(FailureOf(collections).Message, L"Layout error at line 1: nesting deeper than 64 levels");
}

} // namespace
