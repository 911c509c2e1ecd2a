// The readers of the shell's texts on bytes as a folder may hand them back, damaged ones included.
#include <gtest/gtest.h>

#include <vector>

#include "skin/shell/qzShellText.h"
#include "ui/Strings.h"

namespace {
std::wstring DecodeCp1251(std::string_view text) { return Cp1251ToWide(text); }

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  return std::vector<std::uint8_t>(values.begin(), values.end());
}
} // namespace

TEST(ShellText, OffsetTextsStayInsideTheirItem) {
  // One item of 8 bytes holding "ab" at offset 4, then the terminator.
  const std::vector<std::uint8_t> list = Bytes({8, 0, 0x31, 0, 'a', 'b', 0, 0, 0, 0});
  struct {
    std::uint32_t Offset;
    std::string Text;
  } cases[] = {{4, "ab"}, {5, "b"}, {6, ""}, {8, ""}, {0xFFFFFFFF, ""}};
  for (const auto &c : cases)
    EXPECT_EQ(OffsetTextFromItem(list, c.Offset), c.Text) << c.Offset;
  // A text that runs to the item's end without its zero, an item claiming more bytes than there are.
  EXPECT_EQ(OffsetTextFromItem(Bytes({6, 0, 0x31, 0, 'a', 'b', 0, 0}), 4), "");
  EXPECT_EQ(OffsetTextFromItem(Bytes({200, 0, 0x31, 0, 'a', 0}), 4), "a");
  EXPECT_EQ(OffsetTextFromItem(Bytes({5}), 0), "");
}

TEST(ShellText, ListSizesOfDamagedChains) {
  EXPECT_EQ(IdListByteSize(Bytes({0, 0})), 2u);
  EXPECT_EQ(IdListByteSize(Bytes({4, 0, 1, 2, 5, 0, 9, 9, 9, 0, 0})), 11u);
  EXPECT_EQ(IdListByteSize(Bytes({4, 0, 1, 2})), 0u);     // no terminator
  EXPECT_EQ(IdListByteSize(Bytes({1, 0, 0, 0})), 0u);     // an item smaller than its size field
  EXPECT_EQ(IdListByteSize(Bytes({40, 0, 1, 2, 0})), 0u); // an item past the end
}

TEST(ShellText, RecordsOfEachKindAndTheUnreadableMark) {
  const std::vector<std::uint8_t> wide = Bytes({'?', 0, '5', 0, '?', 0, 'x', 0, 0, 0, 'y', 0});
  EXPECT_EQ(StrRetBytesToText(TqzStrRetKind::Wide, wide, {}, 0, DecodeCp1251), L"5x");
  const std::vector<std::uint8_t> ansi = Bytes({0xCF, 0xE0, 0xEF, 0xEA, 0xE0, 0, 'z'});
  EXPECT_EQ(StrRetBytesToText(TqzStrRetKind::Ansi, ansi, {}, 0, DecodeCp1251), L"Папка");
  EXPECT_EQ(StrRetBytesToText(TqzStrRetKind::Wide, Bytes({'x'}), {}, 0, DecodeCp1251), L"");
  EXPECT_EQ(StrRetBytesToText(static_cast<TqzStrRetKind>(7), ansi, {}, 0, DecodeCp1251), L"");
  struct {
    std::wstring Text, Read;
  } marks[] = {{L"?", L"?"}, {L"?a?", L"?a?"}, {L"?1?2 КБ", L"12 КБ"}, {L"a?1", L"a?1"}, {L"", L""}};
  for (const auto &c : marks)
    EXPECT_EQ(DropUnreadableMarks(c.Text), c.Read);
}

TEST(ShellText, ExtensionsAndRootNames) {
  EXPECT_EQ(FileExtension(L"C:\\а.б\\файл"), L"");
  EXPECT_EQ(FileExtension(L"архив.tar.ZIP"), L".ZIP");
  EXPECT_TRUE(IsZipPath(L"C:\\архив.tar.ZIP"));
  EXPECT_FALSE(IsZipPath(L"C:\\zip"));
  EXPECT_EQ(ApplyExtensionRule(L".точка", L".точка", seHide), L".точка");
  EXPECT_EQ(RootFolderValue(L"rfMyComputer"), 0x11);
  EXPECT_EQ(RootFolderValue(L"rftemplates"), std::nullopt);
  EXPECT_EQ(RootPathText(L"D:"), L"D:\\");
  EXPECT_EQ(RootPathText(L"D:\\папка"), L"D:\\папка");
  EXPECT_TRUE(SameRootName(L"C:\\Users\\Папка", L"c:\\users\\Папка"));
  EXPECT_FALSE(SameRootName(L"C:\\Папка", L"C:\\папка")); // only A to Z fold
}
