// The shell list over the test's own tree on a shown form: what it lists and in which order, the mask,
// type-ahead, F5, going up and down, renaming in place, started by F2 (also while a refill comes in the
// middle of it), the report view's columns from the shell, and a file made from outside showing by itself.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "shell_fakes.h"
#include "shell_tree_fixture.h"
#include "skin/shell/qzShellListView.h"
#include "tests/pump_until.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace {
namespace tree = shell_tree;
namespace fs = std::filesystem;

// Drives a shell list control on a real folder tree and compares its rows with the names put
// there. The fixture puts the list on a shown form; the tests then act on it through window
// messages or its methods, pump the message queue, and read the result from the list, the native
// control or the disk. FilesIn reads the disk without the list, so a rename is checked where it
// really happened. Column selection is tested apart, on a fake folder that needs no window. The
// last test repeats a list's whole life and compares resource counts.
std::set<std::wstring> FilesIn(const std::wstring &Folder) {
  std::set<std::wstring> Names;
  for (const auto &Entry : fs::directory_iterator(Folder))
    Names.insert(Entry.path().filename().wstring());
  return Names;
}

class ShellListView : public ShellFormTest {
protected:
  // Made in the form's callback. TearDown deletes only the form, so nothing here frees the list
  // itself.
  TsShellListView *List = nullptr;

  void SetUp() override {
    ShellFormTest::SetUp();
    // The callback runs before the form is shown and before NewShownForm returns. Form is not
    // assigned yet at that point, so the list has to be attached to Made.
    Form = NewShownForm(500, 400, [this](TForm *Made) {
      List = NewComponent<TsShellListView>(Made);
      List->SetParent(Made);
      List->SetBounds(10, 10, 460, 340);
      List->SetViewStyle(vsList);
      List->SetRoot(Tree->Root());
      List->Loaded();
    });
  }
  // Reads the names from the list's shell items in row order, not from the texts the native
  // control shows.
  std::vector<std::wstring> Rows() const {
    std::vector<std::wstring> Names;
    for (int Row = 0; Row < List->RowCount(); ++Row)
      Names.push_back(List->Folders(Row)->DisplayName());
    return Names;
  }
  // The match is exact, capitals included, and gives the first row of that name. With rows {A, B},
  // "B" gives 1 and "C" gives -1.
  int RowOf(const std::wstring &Name) const {
    const std::vector<std::wstring> Names = Rows();
    const auto Found = std::find(Names.begin(), Names.end(), Name);
    return Found == Names.end() ? -1 : static_cast<int>(Found - Names.begin());
  }
  HWND Wnd() const { return List->WindowHandle(); }
  // Sent rather than posted, so the list has handled the key when SendMessageW returns; pumping
  // then runs whatever it queued. TranslateMessage never sees the key, so no WM_CHAR follows it.
  void Key(WORD Code) {
    SendMessageW(Wnd(), WM_KEYDOWN, Code, 0);
    Application()->ProcessMessages();
  }
  // Types a new name into a running edit of Row's caption.
  void StartRename(int Row, const std::wstring &Name) {
    // The native edit control exists only while an edit runs, so the edit must have started before
    // its handle is asked for. The name is only typed here: the caller decides how the edit ends.
    ASSERT_TRUE(List->EditCaption(Row));
    SetWindowTextW(reinterpret_cast<HWND>(SendMessageW(Wnd(), LVM_GETEDITCONTROL, 0, 0)), Name.c_str());
  }
  void BrowseToPath(const std::wstring &Path) {
    // The item-ID list is absolute, counted from the desktop, and is freed when this helper
    // returns; the pointer passed on is good for the call alone.
    const unique_pidl Id = ParsePath(Path);
    ASSERT_TRUE(Id);
    List->BrowseTo(Id.get());
  }
};

TEST_F(ShellListView, ListsFoldersFirstAndNoHiddenFiles) {
  const std::vector<std::wstring> Names = Rows();
  ASSERT_GE(Names.size(), 2u);
  // Compared as a set, so the order of the two folders between themselves is left open; only their
  // place before the files is fixed. The size check above keeps begin() + 2 in range.
  const std::set<std::wstring> FirstTwo(Names.begin(), Names.begin() + 2);
  EXPECT_EQ(FirstTwo,
            std::set<std::wstring>(std::begin(tree::VisibleFolders), std::end(tree::VisibleFolders)));
  // The tree also holds HiddenFile and DotFile. Neither is put in here, so the comparison fails if
  // one of them is listed.
  std::set<std::wstring> Expected(std::begin(tree::VisibleFolders), std::end(tree::VisibleFolders));
  Expected.insert(std::begin(tree::VisibleFiles), std::end(tree::VisibleFiles));
  EXPECT_EQ(std::set<std::wstring>(Names.begin(), Names.end()), Expected);
  EXPECT_EQ(SendMessageW(Wnd(), LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(Names.size()));
  // The list shows the shell's names.
  wchar_t Shown[MAX_PATH] = L"";
  // The zeroed iSubItem asks for the row's main caption; the row itself goes in the message's
  // WPARAM.
  LVITEMW Item{};
  Item.pszText = Shown;
  Item.cchTextMax = MAX_PATH;
  SendMessageW(Wnd(), LVM_GETITEMTEXTW, 3, reinterpret_cast<LPARAM>(&Item));
  EXPECT_EQ(Shown, Names[3]);
}

TEST_F(ShellListView, MaskKeepsFoldersAndTheFilesOfItsExtensions) {
  const std::set<std::wstring> Folders(std::begin(tree::VisibleFolders), std::end(tree::VisibleFolders));
  std::set<std::wstring> All = Folders;
  All.insert(std::begin(tree::VisibleFiles), std::end(tree::VisibleFiles));
  // Files names the files alone, as both folders are expected under every mask. The cases cover
  // capitals ("*.ZIP;*.Txt" finds lower-case extensions), a mask without matches, and "*.*", which
  // must also keep the file that has no extension.
  struct Case {
    const wchar_t *Mask;
    std::vector<std::wstring> Files;
  } Cases[] = {
      {L"*.txt", {tree::CyrillicFile, tree::AmpersandFile, tree::ReadOnlyFile}},
      {L"*.ZIP;*.Txt", {tree::CyrillicFile, tree::AmpersandFile, tree::ReadOnlyFile, tree::ZipFile}},
      {L"*.bmp", {}},
      {L"*.*", std::vector<std::wstring>(std::begin(tree::VisibleFiles), std::end(tree::VisibleFiles))},
      {L"", std::vector<std::wstring>(std::begin(tree::VisibleFiles), std::end(tree::VisibleFiles))},
  };
  // The masks follow one another on the same list, so a case also shows that files dropped earlier
  // return: after "*.bmp" leaves the two folders, "*.*" must bring back all five files.
  for (const Case &C : Cases) {
    List->SetMask(C.Mask);
    std::set<std::wstring> Expected = Folders;
    Expected.insert(C.Files.begin(), C.Files.end());
    const std::vector<std::wstring> Names = Rows();
    EXPECT_EQ(std::set<std::wstring>(Names.begin(), Names.end()), Expected) << WideToUtf8(C.Mask);
  }
}

TEST_F(ShellListView, TypeAheadFindsTheLastRowAndWrapsToTheTop) {
  const std::vector<std::wstring> Names = Rows();
  const int Last = static_cast<int>(Names.size()) - 1;
  // LVM_FINDITEMW begins with the row after the one it is given, hence Start - 1: a Start of 0
  // becomes -1, which searches from the top.
  const auto Find = [&](const std::wstring &Text, int Start, UINT Flags) {
    LVFINDINFOW Info{};
    Info.flags = Flags | LVFI_STRING;
    Info.psz = Text.c_str();
    return static_cast<int>(SendMessageW(Wnd(), LVM_FINDITEMW, Start - 1, reinterpret_cast<LPARAM>(&Info)));
  };
  // No two visible names in the tree begin with the same two letters, so this prefix can match the
  // last row alone.
  const std::wstring LastStart = Names[Last].substr(0, 2);
  EXPECT_EQ(Find(LastStart, 0, LVFI_PARTIAL), Last);
  EXPECT_EQ(Find(Names[Last], 0, 0), Last);
  // Typed on the last row, the first row's initial wraps round to it.
  List->SetFocus();
  List->SetItemIndex(Last);
  // CharLowerW changes a zero-terminated string in place, hence the second element. Row 0 is a
  // folder whose name begins with a capital, so the lower-case letter also checks that type-ahead
  // ignores case.
  wchar_t Initial[2] = {Names[0][0], 0};
  CharLowerW(Initial);
  SendMessageW(Wnd(), WM_CHAR, Initial[0], 1); // one key stroke
  Application()->ProcessMessages();
  EXPECT_EQ(List->ItemIndex(), 0);
}

TEST_F(ShellListView, F5ListsTheFolderAgainAndKeepsTheRow) {
  const int Last = List->RowCount() - 1;
  List->SetItemIndex(Last);
  // Auto refresh is not switched on in this test, so the new file is left for F5 to find.
  tree::WriteBytes(fs::path(Tree->Path(L"новый.txt")), "текст");
  Key(VK_F5);
  EXPECT_NE(RowOf(L"новый.txt"), -1);
  // What must stay is the row number, not the item: a new name may sort in above it and push the
  // old last item down.
  EXPECT_EQ(List->ItemIndex(), Last);
  // Last is one less than the old count, so one more file makes Last + 2: with 7 rows, Last is 6
  // and 8 are expected.
  EXPECT_EQ(List->RowCount(), Last + 2);
}

TEST_F(ShellListView, BrowsesDownAndGoesUp) {
  BrowseToPath(Tree->Path(tree::DeepFolder));
  EXPECT_EQ(Rows(), std::vector<std::wstring>{L"Второй уровень"});
  EXPECT_EQ(List->CurrentFolder()->PathName(), Tree->Path(tree::DeepFolder));
  // Enter on a folder opens it; Backspace goes back up, twice to the tree.
  List->SetItemIndex(0);
  Key(VK_RETURN);
  EXPECT_EQ(Rows(), std::vector<std::wstring>{L"Третий уровень"});
  Key(VK_BACK);
  Key(VK_BACK);
  EXPECT_EQ(List->CurrentFolder()->PathName(), Tree->Root());
  EXPECT_NE(RowOf(tree::CyrillicFile), -1);
  // The folder given to SetRoot is no upper limit: going up from it reaches the Desktop directory
  // that holds the tree.
  List->GoUp();
  EXPECT_EQ(List->CurrentFolder()->PathName(), tree::DesktopDirectory());
}

TEST_F(ShellListView, RenamesInPlaceToACyrillicName) {
  StartRename(RowOf(tree::CyrillicFile), L"Переименованный файл.txt");
  // True keeps the typed name; the F2 test passes false to drop its edit.
  List->EndEditing(true);
  Application()->ProcessMessages();
  // Read from the disk after the rename, so the two checks below concern the real file and the
  // last one the refreshed row.
  std::set<std::wstring> Expected = FilesIn(Tree->Root());
  EXPECT_TRUE(Expected.contains(L"Переименованный файл.txt"));
  EXPECT_FALSE(Expected.contains(tree::CyrillicFile));
  EXPECT_NE(RowOf(L"Переименованный файл.txt"), -1);
}

// F2 starts the edit on the selected row, none without a selection or in a read-only list.
TEST_F(ShellListView, F2StartsRenamingTheSelectedRow) {
  // Nothing has been selected since the form was shown, so this is the case without a selection.
  Key(VK_F2);
  EXPECT_FALSE(List->IsEditing());
  List->SetItemIndex(RowOf(tree::ZipFile));
  Key(VK_F2);
  ASSERT_TRUE(List->IsEditing());
  EXPECT_EQ(List->EditingIndex(), RowOf(tree::ZipFile));
  List->EndEditing(false);
  // The zip file's row is still selected, so the read-only setting is the one thing left to stop
  // F2.
  List->SetReadOnly(true);
  Key(VK_F2);
  EXPECT_FALSE(List->IsEditing());
}

// The edit is ended before the rows go: the item it started on is renamed, and nothing else, though
// another item sits in its row afterwards.
TEST_F(ShellListView, ARefillDuringAnEditRenamesOnlyTheEditedItem) {
  std::set<std::wstring> Before = FilesIn(Tree->Root());
  StartRename(RowOf(tree::CyrillicFile), L"Новое имя.txt");
  // The edit is still open here. Browsing replaces all the rows, and row 0 then belongs to a
  // folder of another directory.
  BrowseToPath(Tree->Path(tree::DeepFolder));
  Application()->ProcessMessages();
  EXPECT_FALSE(List->IsEditing());
  // The expected set is the old one with a single name exchanged, so a second renamed, lost or
  // added file would show as well.
  Before.erase(tree::CyrillicFile);
  Before.insert(L"Новое имя.txt");
  EXPECT_EQ(FilesIn(Tree->Root()), Before);
  EXPECT_EQ(FilesIn(Tree->Path(tree::DeepFolder)), std::set<std::wstring>{L"Второй уровень"});
}

TEST_F(ShellListView, ReportViewTakesTheShellsColumns) {
  List->SetViewStyle(vsReport);
  Application()->ProcessMessages();
  std::vector<std::wstring> Shell;
  com_ptr<IShellFolder2> Folder2;
  ASSERT_TRUE(
      SUCCEEDED(List->CurrentFolder()->ShellFolder()->QueryInterface(IID_IShellFolder2, Folder2.put_void())));
  // A null item asks for the column's heading. The loop has no limit of its own: it ends at the
  // first column number the folder refuses.
  for (UINT Column = 0;; ++Column) {
    SHELLDETAILS Details{};
    if (FAILED(Folder2->GetDetailsOf(nullptr, Column, &Details))) break;
    Shell.push_back(StrRetToText(Details.str, nullptr));
  }
  ASSERT_GE(Shell.size(), 2u);
  std::vector<std::wstring> Captions;
  for (int Column = 0; Column < List->ColumnCount(); ++Column)
    Captions.push_back(List->Column(Column).Caption);
  EXPECT_EQ(Captions, Shell);
  // A file's row shows its size in the shell's own words.
  const int Row = RowOf(tree::CyrillicFile);
  wchar_t Shown[64] = L"";
  LVITEMW Item{};
  // Subitem 1 is the second column, the same index DetailText takes below.
  Item.iSubItem = 1;
  Item.pszText = Shown;
  Item.cchTextMax = 64;
  SendMessageW(Wnd(), LVM_GETITEMTEXTW, Row, reinterpret_cast<LPARAM>(&Item));
  // Loads the item's details here, so that the comparison does not depend on the list having
  // loaded them already.
  List->Folders(Row)->LoadColumnDetails(*List->CurrentFolder(), Wnd(), List->ColumnCount());
  EXPECT_EQ(Shown, List->Folders(Row)->DetailText(1));
}

// Columns by their default state: 0x10 marks those on by default.
class TFakeColumns : public TFakeUnknown<IShellFolder2, IShellFolder> {
public:
  // A column's number is its index here; each pair holds the caption and the state flags. Filled
  // by the test before the fake is read.
  std::vector<std::pair<std::wstring, SHCOLSTATEF>> Columns;
  // Failing past the last entry is how a reader learns that the columns have ended. The caption is
  // copied on each call because whoever receives a STRRET_WSTR text has to free it.
  HRESULT STDMETHODCALLTYPE GetDetailsOf(PCUITEMID_CHILD, UINT Column, SHELLDETAILS *Details) override {
    if (Column >= Columns.size()) return E_FAIL;
    Details->fmt = LVCFMT_RIGHT;
    Details->cxChar = 12;
    Details->str.uType = STRRET_WSTR;
    Details->str.pOleStr = TFakeShellFolder::CopyText(Columns[Column].first.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDefaultColumnState(UINT Column, SHCOLSTATEF *State) override {
    if (Column >= Columns.size()) return E_FAIL;
    *State = Columns[Column].second;
    return S_OK;
  }
  // This and the methods below exist because the interfaces declare them pure virtual; the fake
  // has an answer for column headings and states alone.
  HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx *, LPWSTR, ULONG *, PIDLIST_RELATIVE *,
                                             ULONG *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF, IEnumIDList **) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BindToObject(PCUIDLIST_RELATIVE, IBindCtx *, REFIID, void **) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE BindToStorage(PCUIDLIST_RELATIVE, IBindCtx *, REFIID, void **) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, PCUIDLIST_RELATIVE, PCUIDLIST_RELATIVE) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void **) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, PCUITEMID_CHILD_ARRAY, SFGAOF *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT, PCUITEMID_CHILD_ARRAY, REFIID, UINT *,
                                          void **) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetDisplayNameOf(PCUITEMID_CHILD, SHGDNF, STRRET *) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, SHGDNF, PITEMID_CHILD *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetDefaultSearchGUID(GUID *) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumSearches(IEnumExtraSearch **) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDefaultColumn(DWORD, ULONG *, ULONG *) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDetailsEx(PCUITEMID_CHILD, const SHCOLUMNID *, VARIANT *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE MapColumnToSCID(UINT, SHCOLUMNID *) override { return E_NOTIMPL; }
};

TEST(ShellColumns, TheColumnsOnByDefaultAreTakenUpToTheFirstThatIsNot) {
  constexpr SHCOLSTATEF On = SHCOLSTATE_TYPE_STR | SHCOLSTATE_ONBYDEFAULT, Off = SHCOLSTATE_TYPE_STR;
  // The first column is taken whatever its state, as the second case shows with "Имя" off. In the
  // first case "Тип" is on but stands behind an off column, so it is left out. In the last one the
  // empty caption is not taken, and "Type" behind the repeated name is not reached.
  struct Case {
    std::vector<std::pair<std::wstring, SHCOLSTATEF>> Columns;
    std::vector<std::wstring> Taken;
  } Cases[] = {
      {{{L"Имя", On}, {L"Размер", On}, {L"Скрытая", Off}, {L"Тип", On}}, {L"Имя", L"Размер"}},
      {{{L"Имя", Off}, {L"Размер", On}, {L"Тип", Off}}, {L"Имя", L"Размер"}},
      // Secondary columns are not the ones left out here.
      {{{L"Имя", On}, {L"Второе", On | SHCOLSTATE_SECONDARYUI}}, {L"Имя", L"Второе"}},
      // A caption again, in other capitals of A to Z, means the shell has no more columns.
      {{{L"Name", On}, {L"", On}, {L"NAME", On}, {L"Type", On}}, {L"Name"}},
  };
  for (const Case &C : Cases) {
    com_ptr<TFakeColumns> Fake(new TFakeColumns);
    Fake->Columns = C.Columns;
    std::vector<std::wstring> Taken;
    for (const TqzShellColumn &Column : DefaultDetailColumns(Fake.get()))
      Taken.push_back(Column.Caption);
    EXPECT_EQ(Taken, C.Taken);
    // The one reference left is the one Fake holds, so reading the columns must release whatever
    // it took.
    EXPECT_EQ(Fake->References, 1u);
  }
}

// The watcher arms on its own thread a moment after it is switched on: a file made before that is not
// reported, so another one is made while none has shown.
TEST_F(ShellListView, AutoRefreshShowsAFileMadeFromOutside) {
  List->SetAutoRefresh(true);
  // Counted once, before any file is made, so that the final count can include every file of the
  // loop.
  const int Before = List->RowCount();
  bool Shown = false;
  int Made = 0;
  // At most 30 files with up to 3 seconds of waiting each, so a watcher that never reports ends
  // the test after about 90 seconds.
  while (!Shown && Made < 30) {
    // The number rises with each try, so the wait below cannot be satisfied by a file of an
    // earlier round.
    const std::wstring Name = L"снаружи " + std::to_wstring(++Made) + L".txt";
    tree::WriteBytes(fs::path(Tree->Path(Name)), "текст");
    Shown = PumpUntil([&] { return RowOf(Name) != -1; }, std::chrono::seconds(3));
  }
  EXPECT_TRUE(Shown);
  // The refresh lists the whole folder, so files made before the watcher was armed appear too: 7
  // rows and a third file that shows make 10.
  EXPECT_EQ(List->RowCount(), Before + Made);
  List->SetAutoRefresh(false);
}

TEST_F(ShellListView, OpenedAndClosedAgainGivesEverythingBack) {
  // The second list lies on the same form, while the fixture's own list stays alive in both counts
  // and cancels out.
  const auto Cycle = [this] {
    auto *Other = NewComponent<TsShellListView>(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 10, 300, 200);
    Other->SetViewStyle(vsReport);
    Other->SetRoot(Tree->Root());
    Other->HandleNeeded();
    // Paints at once instead of waiting for a paint message, so whatever drawing creates is made
    // within the cycle and has to be gone at its end.
    RedrawWindow(Other->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Free(Other);
    // Lets messages still queued after the list is freed run before the counting.
    Application()->ProcessMessages();
  };
  // One cycle runs uncounted to fill the shell's caches, then 20 are counted: a single block lost
  // per cycle would show as a difference of 20.
  const TLeaksAround Counts = LeaksAround(Cycle, 20);
  EXPECT_EQ(Counts.After, Counts.Before);
}

} // namespace
