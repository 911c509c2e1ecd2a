// The item-ID list routines on lists built byte by byte, and on lists the shell parsed.
#include <cstring>
#include <vector>

#include "shell_tree_fixture.h"
#include "skin/shell/qzItemIdList.h"

namespace {
// A list of items whose payloads have the given sizes, each payload byte being its item's number.
unique_pidl MakeList(const std::vector<int> &payloads) {
  // The count starts at 2 for the empty item size that ends a list. Each item then adds its own
  // 2-byte size field and its payload, so {1, 20, 3} gives 2 + 3 + 22 + 5 = 32.
  size_t size = 2;
  for (int payload : payloads)
    size += 2 + payload;
  unique_pidl list = AllocIDList(size);
  auto *bytes = reinterpret_cast<BYTE *>(list.get());
  int number = 1;
  for (int payload : payloads) {
    const USHORT itemSize = static_cast<USHORT>(2 + payload);
    std::memcpy(bytes, &itemSize, 2);
    // Numbered fill bytes make items of equal size differ, so SameBytes notices items that were
    // swapped or copied twice. The closing two bytes are not written in this loop, which relies on
    // AllocIDList returning zeroed memory.
    std::memset(bytes + 2, number++, payload);
    bytes += itemSize;
  }
  return list;
}

bool SameBytes(LPCITEMIDLIST a, LPCITEMIDLIST b) {
  // Sizes are compared first so that memcmp never reads past the end of the shorter list.
  return IDListSize(a) == IDListSize(b) && std::memcmp(a, b, IDListSize(a)) == 0;
}

struct TListCase {
  std::vector<int> Payloads;
  int Count;
  size_t Size;
  size_t SizeWithoutLast;
  // The last item as a list of its own, terminator included: a payload of 3 gives 5 + 2 = 7. With
  // no items it is the bare terminator, 2.
  size_t LastSize;
};

class IdListTable : public ::testing::TestWithParam<TListCase> {};
} // namespace

TEST_P(IdListTable, RoutinesAgreeOnTheChain) {
  const TListCase &c = GetParam();
  unique_pidl list = MakeList(c.Payloads);
  EXPECT_EQ(IDCount(list.get()), c.Count);
  EXPECT_EQ(IDListSize(list.get()), c.Size);

  unique_pidl copy = CopyIDList(list.get());
  EXPECT_TRUE(SameBytes(copy.get(), list.get()));

  unique_pidl last = CopyLastID(list.get());
  EXPECT_EQ(IDCount(last.get()), c.Count ? 1 : 0);
  // For the empty list this demands a real 2-byte list, since IDListSize gives 0 for null.
  EXPECT_EQ(IDListSize(last.get()), c.LastSize);

  TqzIdLists prefixes = SplitIDList(list.get());
  ASSERT_EQ(static_cast<int>(prefixes.size()), c.Count);
  for (int i = 0; i < c.Count; ++i)
    EXPECT_EQ(IDCount(prefixes[i].get()), i + 1);
  if (c.Count) {
    EXPECT_TRUE(SameBytes(prefixes.back().get(), list.get()));
  }

  // Stripping the last item and putting it back gives the list again.
  EXPECT_EQ(StripLastID(copy.get()), c.Count > 0);
  EXPECT_EQ(IDListSize(copy.get()), c.SizeWithoutLast);
  if (c.Count) {
    unique_pidl joined = ConcatIDLists(copy.get(), last.get());
    EXPECT_TRUE(SameBytes(joined.get(), list.get()));
  }
}

// {0, 0} holds the smallest possible items, a size field of 2 and nothing after it: 2 + 2 + 2 = 6
// bytes, and 4 once the last is stripped.
INSTANTIATE_TEST_SUITE_P(Lists, IdListTable,
                         ::testing::Values(TListCase{{}, 0, 2, 2, 2}, TListCase{{5}, 1, 9, 2, 9},
                                           TListCase{{1, 20, 3}, 3, 32, 27, 7},
                                           TListCase{{0, 0}, 2, 6, 4, 4}));

TEST(IdList, NoneIsEmptyEverywhere) {
  EXPECT_EQ(IDListSize(nullptr), 0u);
  EXPECT_EQ(IDCount(nullptr), 0);
  EXPECT_EQ(NextID(nullptr), nullptr);
  EXPECT_FALSE(StripLastID(nullptr));
  EXPECT_TRUE(SplitIDList(nullptr).empty());
  unique_pidl second = MakeList({4});
  unique_pidl joined = ConcatIDLists(nullptr, second.get());
  EXPECT_TRUE(SameBytes(joined.get(), second.get()));
  EXPECT_EQ(IDListSize(DesktopID().get()), 2u);
}

class ShellIdLists : public ShellTreeTest {};

TEST_F(ShellIdLists, PrefixesOfAParsedPathAreItsFolders) {
  unique_pidl deep = ParsePath(Tree->Path(shell_tree::DeepChain));
  ASSERT_TRUE(deep);
  unique_pidl root = ParsePath(Tree->Root());
  TqzIdLists prefixes = SplitIDList(deep.get());
  ASSERT_EQ(static_cast<int>(prefixes.size()), IDCount(deep.get()));
  // The tree's root is one of the prefixes, and the desktop sees the two as the same item.
  const int rootDepth = IDCount(root.get());
  // Strictly greater, because prefixes[rootDepth] is read below. The prefix with n items sits at
  // index n - 1.
  ASSERT_GT(static_cast<int>(prefixes.size()), rootDepth);
  EXPECT_TRUE(SameIDs(prefixes[rootDepth - 1].get(), root.get()));
  EXPECT_FALSE(SameIDs(prefixes[rootDepth].get(), root.get()));
  EXPECT_TRUE(SameIDs(prefixes.back().get(), deep.get()));

  unique_pidl up = CopyIDList(deep.get());
  for (int i = IDCount(deep.get()); i > rootDepth; --i)
    StripLastID(up.get());
  EXPECT_TRUE(SameIDs(up.get(), root.get()));
}
