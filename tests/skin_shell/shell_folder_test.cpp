// Shell items over the real shell in the test's own tree, and over small fakes where the shell
// here behaves otherwise or must not be asked.
#include <shlwapi.h>

#include <algorithm>
#include <set>

#include "shell_fakes.h"
#include "shell_tree_fixture.h"
#include "ui/CurrentDirectory.h"

namespace {
namespace tree = shell_tree;

// Collects the in-folder names of whatever the folder enumerates for the given types. A set makes
// the comparisons independent of the shell's order. A failed enumeration gives an empty set, so it
// shows up as a mismatch with the expected names.
std::set<std::wstring> EnumeratedNames(TqzShellFolder &folder, TqzShellObjectTypes types) {
  std::set<std::wstring> names;
  com_ptr<IEnumIDList> items;
  // EnumObjects may succeed with S_FALSE and hand out no enumerator, so the pointer is checked as
  // well as the result.
  if (FAILED(folder.ShellFolder()->EnumObjects(nullptr, ObjectTypesToFlags(types), items.put())) || !items)
    return names;
  unique_pidl item;
  ULONG fetched = 0;
  while (items->Next(1, item.put(), &fetched) == S_OK && fetched == 1)
    names.insert(ItemDisplayName(folder.ShellFolder(), item.get(), SHGDN_INFOLDER, seSystem));
  return names;
}

// The file-system path a folder interface stands for, without a trailing backslash.
std::wstring FolderPath(IShellFolder *folder) {
  // The path is asked of the interface itself, not of the TqzShellFolder that owns it, so a test
  // can tell where the interface is really bound. A null folder or a failed call leaves the text
  // empty.
  com_ptr<IPersistFolder2> persist;
  unique_pidl id;
  wchar_t path[MAX_PATH] = L"";
  if (folder && SUCCEEDED(folder->QueryInterface(IID_IPersistFolder2, persist.put_void())) &&
      SUCCEEDED(persist->GetCurFolder(id.put())))
    SHGetPathFromIDListW(id.get(), path);
  std::wstring text = path;
  if (text.size() > 3 && text.back() == L'\\') text.pop_back();
  return text;
}

class ShellItems : public ShellTreeRootTest {
protected:
  // A missing item is only a non-fatal failure here, because a function that returns a value
  // cannot use ASSERT. Callers must assert on the pointer themselves before using it.
  std::unique_ptr<TqzShellFolder> Child(const std::wstring &name) {
    std::unique_ptr<TqzShellFolder> child = ChildItem(*Root, name);
    EXPECT_TRUE(child) << "no item " << WideToUtf8(name);
    return child;
  }
};
} // namespace

TEST_F(ShellItems, ListingLeavesHiddenAndDotFilesOutUnlessAsked) {
  std::set<std::wstring> visible(std::begin(tree::VisibleFiles), std::end(tree::VisibleFiles));
  visible.insert(std::begin(tree::VisibleFolders), std::end(tree::VisibleFolders));
  EXPECT_EQ(EnumeratedNames(*Root, otFolders | otNonFolders), visible);

  std::set<std::wstring> all = visible;
  // The file with the leading dot appears only together with the hidden one, when otHidden is
  // asked for.
  all.insert({tree::HiddenFile, tree::DotFile});
  EXPECT_EQ(EnumeratedNames(*Root, otFolders | otNonFolders | otHidden), all);
  EXPECT_EQ(EnumeratedNames(*Root, otFolders),
            std::set<std::wstring>(std::begin(tree::VisibleFolders), std::end(tree::VisibleFolders)));
}

TEST_F(ShellItems, PathsNamesAndLevelsFollowTheTree) {
  EXPECT_EQ(Root->PathName(), Tree->Root());
  EXPECT_EQ(Root->Level(), 0);
  // The root hangs directly under the desktop object although its path is several folders deep,
  // which is why its level is 0 and not its depth on disk.
  EXPECT_EQ(Root->ParentFolder(), DesktopFolder());
  std::unique_ptr<TqzShellFolder> deep = Child(tree::DeepFolder);
  ASSERT_TRUE(deep);
  std::unique_ptr<TqzShellFolder> second = ChildItem(*deep, L"Второй уровень");
  ASSERT_TRUE(second);
  // Children of a child of the desktop are one level in, theirs two.
  EXPECT_EQ(deep->Level(), 1);
  EXPECT_EQ(second->Level(), 2);
  EXPECT_EQ(second->PathName(), Tree->Path(L"Глубина\\Второй уровень"));
  EXPECT_EQ(second->DisplayName(), L"Второй уровень");
  std::unique_ptr<TqzShellFolder> ampersand = Child(tree::AmpersandFile);
  ASSERT_TRUE(ampersand);
  EXPECT_EQ(ampersand->DisplayName(), tree::AmpersandFile);
}

TEST_F(ShellItems, ExtensionRuleOnRealFiles) {
  struct {
    std::wstring Name;
    TqzShowExtension Rule;
    std::wstring Shown;
  } cases[] = {
      {tree::CyrillicFile, seSystem, L"Файл.txt"},
      {tree::CyrillicFile, seHide, L"Файл"},
      {tree::CyrillicFile, seShow, L"Файл.txt"},
      {tree::AmpersandFile, seHide, L"Отчёт & итоги"},
      {tree::NoExtensionFile, seHide, L"безрасширения"},
      {tree::NoExtensionFile, seShow, L"безрасширения"},
      {tree::ZipFile, seHide, L"архив"},
      // A folder is no file: its name keeps whatever looks like an extension.
      {tree::CyrillicFolder, seHide, L"Папка"},
  };
  for (const auto &c : cases) {
    std::unique_ptr<TqzShellFolder> item = Child(c.Name);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->DisplayName(c.Rule), c.Shown) << WideToUtf8(c.Name) << " rule " << c.Rule;
  }
}

// The shell here always shows extensions: a folder that hides them is faked, its parsing names
// pointing at the real files.
TEST_F(ShellItems, ExtensionRuleOnNamesTheShellGives) {
  struct {
    std::wstring Shown;
    std::wstring File;
    TqzShowExtension Rule;
    std::wstring Expected;
  } cases[] = {
      {L"Файл", tree::CyrillicFile, seShow, L"Файл.txt"},
      {L"Файл", tree::CyrillicFile, seSystem, L"Файл"},
      // The comparison is exact: another case of the extension is another extension.
      {L"Файл.TXT", tree::CyrillicFile, seShow, L"Файл.TXT.txt"},
      {L"архив.zip", tree::ZipFile, seHide, L"архив"},
      // A parsing name that is no existing file leaves the name alone.
      {L"Файл", L"нет такого.txt", seShow, L"Файл"},
  };
  for (const auto &c : cases) {
    com_ptr<TFakeShellFolder> folder(new TFakeShellFolder);
    const std::wstring path = Tree->Path(c.File);
    // WideName keeps only the pointer, so both strings must outlive the ItemDisplayName call. That
    // is why the path is held in a named local instead of being passed as a temporary.
    folder->Names[SHGDN_INFOLDER] = WideName(c.Shown.c_str());
    folder->Names[SHGDN_FORPARSING] = WideName(path.c_str());
    // The fake ignores which item it is asked about, so any valid list will do and the root's is
    // at hand. For "Файл" under seShow, the extension has to be taken from the parsing name,
    // giving "Файл.txt".
    EXPECT_EQ(ItemDisplayName(folder.get(), Root->RelativeID(), SHGDN_INFOLDER, c.Rule), c.Expected)
        << WideToUtf8(c.Shown);
    EXPECT_EQ(folder->References, 1u);
  }
}

TEST(ShellNames, ClassIdNamesAreReadAgainAsNormalNames) {
  unique_pidl computer;
  ASSERT_HRESULT_SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, computer.put()));
  IShellFolder *desktop = DesktopFolder()->ShellFolder();
  // The shell's parsing name for this item is a class identifier in the "::{...}" form, not a
  // path. Equality with the normal name below shows that ItemDisplayName asked a second time.
  const std::wstring parsing = ItemDisplayName(desktop, computer.get(), SHGDN_FORPARSING, seSystem);
  const std::wstring normal = ItemDisplayName(desktop, computer.get(), SHGDN_NORMAL, seSystem);
  EXPECT_FALSE(normal.empty());
  EXPECT_FALSE(IsClassIdName(parsing)) << WideToUtf8(parsing);
  EXPECT_EQ(parsing, normal);

  // A name asked for as a normal name is not read again, even when it is a class identifier.
  com_ptr<TFakeShellFolder> folder(new TFakeShellFolder);
  folder->Names[SHGDN_NORMAL] = WideName(L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
  EXPECT_EQ(ItemDisplayName(folder.get(), computer.get(), SHGDN_NORMAL, seSystem),
            L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
  // A null folder yields this fixed text instead of a crash or an empty name.
  EXPECT_EQ(ItemDisplayName(nullptr, computer.get(), SHGDN_NORMAL, seSystem), L"parentfolder = nil");
}

TEST_F(ShellItems, FolderOrFileWithTheZipRule) {
  struct {
    std::wstring Name;
    bool ZipAsFolder;
    bool Folder;
    bool File;
  } cases[] = {
      {tree::CyrillicFolder, false, true, false}, {tree::DeepFolder, false, true, false},
      {tree::CyrillicFile, false, false, true},   {tree::NoExtensionFile, false, false, true},
      {tree::ZipFile, false, false, true},        {tree::ReadOnlyFile, false, false, true},
  };
  for (const auto &c : cases) {
    std::unique_ptr<TqzShellFolder> item = Child(c.Name);
    ASSERT_TRUE(item);
    const std::wstring path = item->PathName();
    EXPECT_EQ(item->IsFolder(path, c.ZipAsFolder), c.Folder) << WideToUtf8(c.Name);
    EXPECT_EQ(item->IsFile(path, c.ZipAsFolder), c.File) << WideToUtf8(c.Name);
  }
}

TEST(ShellZipRule, ZipIsAFileWhateverTheShellSaysUnlessAllowedAsFolder) {
  com_ptr<TFakeShellFolder> shell(new TFakeShellFolder);
  // The fake calls every item a folder, so a false answer from IsFolder can come only from the
  // rule on the path's extension.
  shell->ItemAttributes = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR;
  // Share adds a reference for the parent to hold, leaving the test's own pointer valid. The
  // parent is declared before zip and so is destroyed after it.
  TqzShellFolder parent(nullptr, Share<IShellFolder>(shell), DesktopID().get());
  // Eight bytes hold one item of 6, its size field and 4 payload bytes, plus the 2-byte
  // terminator. Only the item's size is filled in, as the fake never looks at the payload.
  unique_pidl item = AllocIDList(8);
  reinterpret_cast<ITEMIDLIST *>(item.get())->mkid.cb = 6;
  TqzShellFolder zip(&parent, com_ptr<IShellFolder>(), item.get());
  // The upper-case extension must match too. In the last check the name is "zip" without a dot,
  // which is no extension, so the item stays a folder even with the rule on.
  EXPECT_FALSE(zip.IsFolder(L"C:\\папка\\Архив.ZIP", false));
  EXPECT_TRUE(zip.IsFile(L"C:\\папка\\Архив.ZIP", false));
  EXPECT_TRUE(zip.IsFolder(L"C:\\папка\\Архив.ZIP", true));
  EXPECT_FALSE(zip.IsFile(L"C:\\папка\\Архив.ZIP", true));
  EXPECT_TRUE(zip.IsFolder(L"C:\\папка\\zip", false));
}

TEST_F(ShellItems, SubfoldersAndItemsAreCountedNotClaimed) {
  std::unique_ptr<TqzShellFolder> deep = ItemForPath(Tree->Path(tree::DeepChain));
  std::unique_ptr<TqzShellFolder> chain = Child(tree::DeepFolder);
  ASSERT_TRUE(deep && chain);
  EXPECT_TRUE(chain->HasSubFolders());
  EXPECT_FALSE(deep->HasSubFolders());
  // The end of the deep chain is empty, so it must report neither folders nor files. A null folder
  // likewise counts as having no items.
  EXPECT_FALSE(FolderHasItems(deep->ShellFolder(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS));
  EXPECT_TRUE(FolderHasItems(Root->ShellFolder(), SHCONTF_NONFOLDERS));
  EXPECT_FALSE(FolderHasItems(nullptr, SHCONTF_NONFOLDERS));
}

TEST_F(ShellItems, RenameToACyrillicNameOnDisk) {
  std::unique_ptr<TqzShellFolder> file = Child(tree::CyrillicFile);
  ASSERT_TRUE(file);
  // Checked first so that an item the shell does not allow to be renamed fails here, apart from a
  // fault in Rename itself.
  ASSERT_TRUE(file->Capabilities() & caRename);
  file->Rename(L"Новое имя.txt");
  EXPECT_TRUE(PathFileExistsW(Tree->Path(L"Новое имя.txt").c_str()));
  EXPECT_FALSE(PathFileExistsW(Tree->Path(tree::CyrillicFile).c_str()));
  EXPECT_EQ(file->PathName(), Tree->Path(L"Новое имя.txt"));
  EXPECT_EQ(file->DisplayName(), L"Новое имя.txt");

  // A renamed folder's own interface lists the folder under its new name.
  std::unique_ptr<TqzShellFolder> folder = Child(tree::DeepFolder);
  ASSERT_TRUE(folder);
  folder->Rename(L"Переименована");
  // An interface bound before the rename would still stand for the old path, so this passes only
  // if the item has bound itself again. The item listing then confirms that the new interface
  // works.
  EXPECT_EQ(FolderPath(folder->ShellFolder()), Tree->Path(L"Переименована"));
  EXPECT_TRUE(FolderHasItems(folder->ShellFolder(), SHCONTF_FOLDERS));
}

// A view's root is made from its absolute list, a child of the desktop several levels down; it is
// renamed all the same, and keeps being that kind of item.
TEST_F(ShellItems, AnItemMadeFromItsAbsoluteListIsRenamedOnDisk) {
  std::unique_ptr<TqzShellFolder> folder = ItemForPath(Tree->Path(tree::DeepFolder));
  ASSERT_TRUE(folder);
  const int levels = IDCount(folder->RelativeID());
  // With a single ID the item would be no different from one made by Child, and the case of a
  // relative list several levels long would go untested.
  ASSERT_GT(levels, 1);
  folder->Rename(L"Новый корень");
  EXPECT_TRUE(PathIsDirectoryW(Tree->Path(L"Новый корень").c_str()));
  EXPECT_FALSE(PathFileExistsW(Tree->Path(tree::DeepFolder).c_str()));
  EXPECT_EQ(folder->PathName(), Tree->Path(L"Новый корень"));
  EXPECT_EQ(folder->DisplayName(), L"Новый корень");
  // Only the last ID may change. A list cut down to the new name alone would have one ID and would
  // be read relative to the desktop, as a different item.
  EXPECT_EQ(IDCount(folder->RelativeID()), levels);
  EXPECT_TRUE(SameIDs(folder->AbsoluteID(), ParsePath(Tree->Path(L"Новый корень")).get()));
  EXPECT_EQ(FolderPath(folder->ShellFolder()), Tree->Path(L"Новый корень"));
  EXPECT_TRUE(FolderHasItems(folder->ShellFolder(), SHCONTF_FOLDERS));
}

TEST_F(ShellItems, ARefusedNameRaisesAndRenamesNothing) {
  std::unique_ptr<TqzShellFolder> file = Child(tree::AmpersandFile);
  ASSERT_TRUE(file);
  // Windows forbids < and > in file names, so the rename is refused. The checks after it make sure
  // that both the disk and the item's own path still have the old name.
  EXPECT_EQ(ErrorText([&] { file->Rename(L"плохое<имя>.txt"); }), L"Rename to плохое<имя>.txt failed");
  EXPECT_TRUE(PathFileExistsW(Tree->Path(tree::AmpersandFile).c_str()));
  EXPECT_EQ(file->PathName(), Tree->Path(tree::AmpersandFile));
}

TEST_F(ShellItems, RootNamesAndPaths) {
  // CreateRootFolder takes the fallback root first and the wanted root by reference, since it may
  // write to it. The name is therefore a variable, set again before each call.
  TqzRoot name = L"rfPersonal";
  std::unique_ptr<TqzShellFolder> documents = CreateRootFolder(L"rfDesktop", name);
  wchar_t personal[MAX_PATH] = L"";
  SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, personal);
  EXPECT_EQ(FolderPath(documents->ShellFolder()), personal);

  name = L"rfDesktop";
  // The desktop is the start of every absolute list, so its own list holds no items.
  EXPECT_EQ(IDCount(CreateRootFolder(L"", name)->AbsoluteID()), 0);

  name = L"C:";
  EXPECT_EQ(CreateRootFolder(L"rfDesktop", name)->PathName(), L"C:\\");

  name = Tree->Path(tree::DeepChain);
  std::unique_ptr<TqzShellFolder> deep = CreateRootFolder(L"rfDesktop", name);
  EXPECT_EQ(FolderPath(deep->ShellFolder()), Tree->Path(tree::DeepChain));

  {
    TCurrentDirectoryScope kept;
    // The current directory belongs to the whole process. While it is the Cyrillic folder, a root
    // of "." must resolve to that folder's full path.
    SetCurrentDirectoryW(Tree->Path(tree::CyrillicFolder).c_str());
    name = L".";
    EXPECT_EQ(CreateRootFolder(L"rfDesktop", name)->PathName(), Tree->Path(tree::CyrillicFolder));
  }

  for (const std::wstring &missing : {Tree->Path(L"нет такой папки"), std::wstring(L"rfNoSuchRoot:\\x")}) {
    name = missing;
    EXPECT_EQ(ErrorText([&] { CreateRootFolder(L"rfPersonal", name); }), L"Error Setting Path");
    // On failure the caller's name is replaced by the fallback as well as the error being raised,
    // so a caller that catches the error is left with a usable root.
    EXPECT_EQ(name, L"rfPersonal");
  }
}

// A folder that refuses to bind its child: binding "through the desktop" with the child's
// relative list would give a folder of that name on the Desktop, which does not exist.
TEST_F(ShellItems, BindingThroughTheDesktopNeedsTheAbsoluteList) {
  unique_pidl absolute = ParsePath(Tree->Path(tree::CyrillicFolder));
  unique_pidl relative = CopyLastID(absolute.get());
  com_ptr<TFakeShellFolder> refusing(new TFakeShellFolder);
  // Without the absolute list there is nothing correct to bind from the desktop, so the result
  // must be empty and not some folder of the same name there.
  EXPECT_FALSE(GetChildShellFolder(refusing.get(), relative.get(), nullptr));
  com_ptr<IShellFolder> bound = GetChildShellFolder(refusing.get(), relative.get(), nullptr, absolute.get());
  ASSERT_TRUE(bound);
  EXPECT_EQ(FolderPath(bound.get()), Tree->Path(tree::CyrillicFolder));
  EXPECT_FALSE(GetChildShellFolder2(refusing.get(), relative.get(), nullptr));
  // Back at one reference, the fake shows that the failed bindings kept no hold on it.
  EXPECT_EQ(refusing->References, 1u);
}

TEST_F(ShellItems, IconsComeFromTheSharedSystemList) {
  std::unique_ptr<TqzShellFolder> file = Child(tree::CyrillicFile);
  ASSERT_TRUE(file);
  SHFILEINFOW info{};
  auto systemList = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  ASSERT_TRUE(systemList);
  // Read before the icon lookups and compared after them, because the list is shared and a changed
  // background would affect everything else in the process that draws from it.
  const COLORREF background = ImageList_GetBkColor(systemList);
  EXPECT_GE(file->ImageIndex(false), 0);
  EXPECT_GE(file->ImageIndex(true), 0);
  EXPECT_GE(Root->ImageIndex(false), 0);
  // An index is usable only if it falls inside this same list, so it is checked against the image
  // count as well as against zero.
  EXPECT_LT(file->ImageIndex(false), ImageList_GetImageCount(systemList));
  EXPECT_EQ(ImageList_GetBkColor(systemList), background);
}
