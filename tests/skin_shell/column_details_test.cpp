// Column texts of an item from the folder it is shown in: the shell's IShellFolder2 here, a fake
// IShellDetails (which this shell does not offer), and the find data of the file on disk.
#include <filesystem>

#include "shell_fakes.h"
#include "shell_tree_fixture.h"

namespace {
namespace tree = shell_tree;

class ColumnDetails : public ShellTreeRootTest {};

// An item whose one-item list carries an ANSI text at a known offset, as some folders keep names.
unique_pidl ItemWithText(const char *text) {
  const size_t length = strlen(text) + 1;
  unique_pidl item = AllocIDList(4 + length + 2);
  auto *bytes = reinterpret_cast<BYTE *>(item.get());
  const USHORT size = static_cast<USHORT>(4 + length);
  memcpy(bytes, &size, 2);
  memcpy(bytes + 4, text, length);
  return item;
}
} // namespace

TEST_F(ColumnDetails, FromTheShellsFolderInterface) {
  std::unique_ptr<TqzShellFolder> file = ChildItem(*Root, tree::CyrillicFile);
  std::unique_ptr<TqzShellFolder> folder = ChildItem(*Root, tree::CyrillicFolder);
  ASSERT_TRUE(file && folder);
  EXPECT_EQ(ErrorText([&] { file->DetailText(1); }), L"Файл.txt: Missing call to LoadColumnDetails");

  ASSERT_TRUE(Root->GetDetailsInterface().Folder2);
  file->LoadColumnDetails(*Root, nullptr, 4);
  folder->LoadColumnDetails(*Root, nullptr, 4);
  ASSERT_EQ(file->Details.size(), 4u);
  // The size column of a file holds a number, a folder's is empty; both have a type.
  EXPECT_NE(file->DetailText(1).find_first_of(L"0123456789"), std::wstring::npos);
  EXPECT_EQ(folder->DetailText(1), L"");
  EXPECT_FALSE(file->DetailText(2).empty());
  EXPECT_FALSE(folder->DetailText(2).empty());
  EXPECT_NE(file->DetailText(2), folder->DetailText(2));
  EXPECT_EQ(file->DetailText(9), L"");
}

TEST_F(ColumnDetails, FromAFolderThatOffersOnlyIShellDetails) {
  com_ptr<TFakeShellDetails> details(new TFakeShellDetails);
  details->Columns[1] = WideName(L"?1?2 КБ");
  details->Columns[2] = AnsiName("Text");
  details->Columns[3] = OffsetName(4);
  // Column 4 fails: an empty text keeps the columns in place.
  com_ptr<TFakeShellFolder> parentShell(new TFakeShellFolder);
  parentShell->Offer(IID_IShellDetails, Share<IUnknown>(details).get());
  details->AddRef();
  com_ptr<TFakeShellFolder> viewShell(new TFakeShellFolder);
  {
    TqzShellFolder parent(nullptr, Share<IShellFolder>(parentShell), DesktopID().get());
    unique_pidl viewId = ItemWithText("view");
    TqzShellFolder view(&parent, Share<IShellFolder>(viewShell), viewId.get());
    ASSERT_EQ(view.GetDetailsInterface().Details, details.get());
    EXPECT_FALSE(view.GetDetailsInterface().Folder2);

    unique_pidl rowId = ItemWithText(WideToCp1251(L"Отчёт").c_str());
    TqzShellFolder row(&view, com_ptr<IShellFolder>(), rowId.get());
    row.LoadColumnDetails(view, nullptr, 4);
    ASSERT_EQ(row.Details.size(), 4u);
    EXPECT_EQ(row.DetailText(1), L"12 КБ");
    EXPECT_EQ(row.DetailText(2), L"Text");
    EXPECT_EQ(row.DetailText(3), L"Отчёт");
    EXPECT_EQ(row.DetailText(4), L"");
  }
  EXPECT_EQ(parentShell->References, 1u);
  EXPECT_EQ(viewShell->References, 1u);
  EXPECT_EQ(details->References, 2u); // the test's and the fake folder's
}

// A folder without column interfaces shows the find data of its file-system items.
TEST_F(ColumnDetails, FromTheFindDataOnDisk) {
  std::unique_ptr<TqzShellFolder> file = ChildItem(*Root, tree::CyrillicFile);
  std::unique_ptr<TqzShellFolder> folder = ChildItem(*Root, tree::CyrillicFolder);
  std::unique_ptr<TqzShellFolder> bare = ChildItem(*Root, tree::NoExtensionFile);
  ASSERT_TRUE(file && folder && bare);
  // A file item has no folder interface, so none for its columns either.
  ASSERT_FALSE(bare->GetDetailsInterface());
  ASSERT_TRUE(bare->Properties() & ipFileSystem);
  file->LoadColumnDetails(*bare, nullptr, 4);
  folder->LoadColumnDetails(*bare, nullptr, 4);

  const WIN32_FIND_DATAW data = file->GetFindData();
  EXPECT_EQ(file->DetailText(1), std::to_wstring(std::filesystem::file_size(Tree->Path(tree::CyrillicFile))));
  EXPECT_EQ(file->DetailText(2), L".txt");
  EXPECT_FALSE(file->DetailText(3).empty());
  EXPECT_EQ(file->DetailText(4), std::to_wstring(data.dwFileAttributes));
  EXPECT_EQ(folder->DetailText(1), L"-1");
  EXPECT_EQ(folder->DetailText(2), L"");
  EXPECT_EQ(folder->DetailText(3), L"29.12.1899");
  EXPECT_EQ(folder->FindDataDate(), -1.0);

  // A date at midnight shows no time; another shows it after the date.
  const TDateTime modified = file->FindDataDate();
  EXPECT_GT(modified, 40000.0);
  EXPECT_EQ(file->DetailText(3).find(L' ') != std::wstring::npos,
            modified != static_cast<long long>(modified));
}

TEST_F(ColumnDetails, AFileGoneFromDiskNamesItselfInTheError) {
  std::unique_ptr<TqzShellFolder> file = ChildItem(*Root, tree::AmpersandFile);
  ASSERT_TRUE(file);
  ASSERT_TRUE(DeleteFileW(Tree->Path(tree::AmpersandFile).c_str()));
  EXPECT_EQ(ErrorText([&] { file->FindDataDetail(1); }),
            L"Unable to retrieve folder details for \"Отчёт & итоги.txt\". Error code $2");
}

TEST_F(ColumnDetails, ItemsLeaveNoListsInterfacesOrHandlesBehind) {
  auto round = [&] {
    std::unique_ptr<TqzShellFolder> root = ItemForPath(Tree->Root());
    for (const std::wstring &name : tree::VisibleFiles) {
      std::unique_ptr<TqzShellFolder> item = ChildItem(*root, name);
      item->LoadColumnDetails(*root, nullptr, 4);
      item->DisplayName(seHide);
      item->FindDataDetail(3);
      item->ImageIndex(false);
    }
  };
  round();
  const TLeakCounts before = CountLeaks();
  for (int i = 0; i < 20; ++i)
    round();
  EXPECT_EQ(CountLeaks(), before);
  // The count sees a list that is kept.
  unique_pidl kept = DesktopID();
  EXPECT_EQ(CountLeaks().TaskMemory, before.TaskMemory + 1);
}
