/*
 * Fills a drop-down box with shell folders and keeps it in step with a linked list and tree.
 * CreateItems makes the root item and its first level; SetPathFromID rebuilds these and inserts
 * the chain down to one folder. Each item's Data points to a folder object owned by FFolders, so
 * the two have to be cleared and filled together. A choice of the user's travels through Change or
 * CloseUp to the linked views, and their navigation comes back through ShowFolder. FUpdating keeps
 * these two directions from answering each other, and FLoading holds building back.
 */
#include "skin/shell/qzShellComboBox.h"

#include "skin/shell/qzShellLinks.h"
#include "ui/Handles.h"
#include "ui/ImageList.h"
#include "ui/LayoutReader.h"

#include <algorithm>

namespace {

// The system's small icons, shared by every box that shows them. The list stays the system's: it is
// never destroyed and its background colour is never changed, as the whole process draws from it.
TCustomImageList &SharedShellImages() {
  // Made once, on first use. When the system gives no list the object is still made, just without
  // shared images, so callers get a valid reference and can recognise the shared list by its
  // address.
  static TCustomImageList *Images = [] {
    SHFILEINFOW Info{};
    const auto System = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &Info, sizeof Info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    auto *List = new TCustomImageList(nullptr);
    if (System) List->ShareImages(System);
    return List;
  }();
  return *Images;
}

// The order the folder shows its items in (by name).
void SortByFolder(IShellFolder *Folder, TqzIdLists &Ids) {
  // A code of 0xFFFF becomes -1 and puts A first. A failed comparison says that A is not before B,
  // and the stable sort keeps items that compare equal in the order the folder listed them.
  std::stable_sort(Ids.begin(), Ids.end(), [Folder](const unique_pidl &A, const unique_pidl &B) {
    const HRESULT Order = Folder->CompareIDs(0, A.get(), B.get());
    // The result's code is a signed 16-bit number.
    return SUCCEEDED(Order) && static_cast<short>(HRESULT_CODE(Order)) < 0;
  });
}

TqzIdLists Children(TqzShellFolder &Folder, TqzShellObjectTypes Types) {
  TqzIdLists Ids;
  if (!Folder.ShellFolder()) return Ids;
  com_ptr<IEnumIDList> Items;
  OleCheck(Folder.ShellFolder()->EnumObjects(nullptr, ObjectTypesToFlags(Types), Items.put()));
  // EnumObjects may answer S_FALSE and give no enumerator, which OleCheck lets through; the folder
  // then counts as having no children.
  if (!Items) return Ids;
  unique_pidl Id;
  ULONG Fetched = 0;
  while (Items->Next(1, Id.put(), &Fetched) == S_OK && Fetched == 1)
    Ids.push_back(std::move(Id));
  SortByFolder(Folder.ShellFolder(), Ids);
  return Ids;
}

// A child item with its own folder interface, looked up through its parent.
std::unique_ptr<TqzShellFolder> ChildFolder(TqzShellFolder &Parent, LPCITEMIDLIST RelativeId) {
  const unique_pidl Absolute = ConcatIDLists(Parent.AbsoluteID(), RelativeId);
  com_ptr<IShellFolder> Own = GetChildShellFolder(Parent.ShellFolder(), RelativeId, nullptr, Absolute.get());
  return std::make_unique<TqzShellFolder>(&Parent, std::move(Own), RelativeId);
}

std::wstring WithTrailingBackslash(std::wstring Path) {
  if (!Path.empty() && Path.back() != L'\\') Path += L'\\';
  return Path;
}

} // namespace

TqzCustomShellComboBox::TqzCustomShellComboBox(TComponent *Owner) : TsCustomComboBoxEx(Owner) {}

TqzCustomShellComboBox::~TqzCustomShellComboBox() {
  if (Images() == &SharedShellImages()) SetImages(nullptr);
}

void TqzCustomShellComboBox::Loaded() {
  TsCustomComboBoxEx::Loaded();
  if (!IsBusy()) CreateItems();
  FLoading = false;
}

void TqzCustomShellComboBox::CreateWnd() {
  TsCustomComboBoxEx::CreateWnd();
  ApplyShellImages();
  if (ItemsEx().Count() == 0 && !IsBusy()) CreateItems();
}

void TqzCustomShellComboBox::DestroyWnd() {
  // Cleared while the window still exists, because ClearItems empties the box's items only then;
  // CreateWnd finds none and can build them anew.
  if (!IsDestroying()) ClearItems();
  TsCustomComboBoxEx::DestroyWnd();
}

void TqzCustomShellComboBox::SetRoot(const TqzRoot &Value) {
  // Ends the echo between linked views: FRoot is stored before Rebuild passes it on, so a view
  // that reports the same root back stops here.
  if (SameRootName(Value, FRoot)) return;
  FPreviousRoot = FRoot;
  FRoot = Value;
  if (!FLoading) Rebuild();
}

void TqzCustomShellComboBox::SetObjectTypes(TqzShellObjectTypes Value) {
  if (Value == FObjectTypes) return;
  FObjectTypes = Value;
  if (!FLoading) Rebuild();
}

void TqzCustomShellComboBox::SetUseShellImages(bool Value) {
  // Image indexes are worked out as items are inserted, so items already in the box keep theirs
  // until the list is built again.
  FUseShellImages = Value;
  ApplyShellImages();
}

void TqzCustomShellComboBox::SetShellListView(TqzCustomShellListView *View) {
  if (!Relink(this, FShellListView, View)) return;
  View->SetRoot(FRoot);
  View->SetShellComboBox(this);
}

void TqzCustomShellComboBox::SetShellTreeView(TComponent *View) {
  if (!Relink(this, FShellTreeView, View)) return;
  if (auto *Tree = dynamic_cast<IShellLinkedView *>(View)) Tree->LinkedRootChanged(FRoot);
}

void TqzCustomShellComboBox::Notification(TComponent *Component, TOperation Operation) {
  TsCustomComboBoxEx::Notification(Component, Operation);
  if (Operation != opRemove) return;
  // The views are not owned, so the pointer to one being removed has to be dropped before Rebuild
  // or OpenInLinkedViews would use it again.
  if (Component == FShellListView) FShellListView = nullptr;
  if (Component == FShellTreeView) FShellTreeView = nullptr;
}

bool TqzCustomShellComboBox::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                           TLayoutContext &Context) {
  if (Path == L"Root")
    SetRoot(Context.String(Value));
  else if (Path == L"UseShellImages")
    SetUseShellImages(Context.Boolean(Value));
  else if (Path == L"ShellListView")
    Context.Reference<TqzCustomShellListView>(
        Value, [this](TqzCustomShellListView *View) { SetShellListView(View); });
  else if (Path == L"ShellTreeView")
    Context.Reference<TComponent>(Value, [this](TComponent *View) { SetShellTreeView(View); });
  else
    return TsCustomComboBoxEx::ApplyProperty(Path, Value, Context);
  return true;
}

void TqzCustomShellComboBox::ApplyShellImages() {
  TCustomImageList *Shared = &SharedShellImages();
  // Steps in only where no list is set and takes away only the shared one, so a list assigned from
  // outside survives both settings.
  if (FUseShellImages && !Images())
    SetImages(Shared);
  else if (!FUseShellImages && Images() == Shared)
    SetImages(nullptr);
}

int TqzCustomShellComboBox::ItemImage(const TqzShellFolder &Folder) const {
  return FUseShellImages ? ItemIconIndex(Folder.AbsoluteID(), false, false) : -1;
}

void TqzCustomShellComboBox::Rebuild() {
  const scoped_flag Updating(FUpdating);
  ClearItems();
  CreateItems();
  if (auto *Tree = dynamic_cast<IShellLinkedView *>(FShellTreeView)) Tree->LinkedRootChanged(FRoot);
  if (FShellListView) FShellListView->SetRoot(FRoot);
}

void TqzCustomShellComboBox::ClearItems() {
  if (HandleAllocated()) TsCustomComboBoxEx::Clear();
  FFolders.clear();
}

// Only with a window: the captions go into it as the items are made.
void TqzCustomShellComboBox::CreateItems() {
  if (!HandleAllocated() || FLoading) return;
  ClearItems();
  FRootFolder = CreateRootFolder(FPreviousRoot, FRoot);
  // The root item gets a folder object of its own, made from the ID, because FFolders owns what
  // the items point to while FRootFolder stays with the box.
  InsertItem(0, CreateFolderFromID(FRootFolder->AbsoluteID()), -1);
  FillItems();
  SetItemIndex(0);
}

void TqzCustomShellComboBox::FillItems() {
  auto &Strings = static_cast<TsCustomComboBoxStrings &>(Items());
  Strings.BeginUpdate();
  const scope_exit Done([&Strings] { Strings.EndUpdate(); });
  AddChildren(0, *Folders(0));
  if (FRoot != L"rfDesktop") return;
  unique_pidl Drives;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, Drives.put()))) return;
  // My Computer is looked up among the items just added, so this has to follow the first
  // AddChildren; its own children go directly below it.
  if (const int Computer = IndexOfID(Drives.get()); Computer >= 0) AddChildren(Computer, *Folders(Computer));
}

void TqzCustomShellComboBox::AddChildren(int Index, TqzShellFolder &Folder) {
  TqzIdLists Ids = Children(Folder, FObjectTypes);
  for (size_t k = 0; k < Ids.size(); ++k) {
    // Children go in directly below their parent: under item 3 two children land at 4 and 5, and a
    // former item 4 moves to 6.
    const int Position = Index + 1 + static_cast<int>(k);
    std::unique_ptr<TqzShellFolder> Child = ChildFolder(Folder, Ids[k].get());
    const int Image = ItemImage(*Child);
    InsertItem(Position, std::move(Child), Image);
    // Asked after the insertion, since the handler gets a reference to the image index stored in
    // the item.
    if (OnGetImageIndex && FUseShellImages)
      OnGetImageIndex(this, Position, ItemsEx().GetItem(Position)->ImageIndex);
  }
}

// The caption goes into the window's strings at the same place.
void TqzCustomShellComboBox::InsertItem(int Index, std::unique_ptr<TqzShellFolder> Folder,
                                        int SelectedImage) {
  TsComboItem *Item = ItemsEx().Insert(Index);
  Item->SetCaption(Folder->DisplayName(seSystem));
  Item->Indend = Folder->Level();
  Item->ImageIndex = ItemImage(*Folder);
  Item->SelectedImageIndex = SelectedImage;
  Item->SetData(Folder.get());
  Items().Insert(Index, Item->Caption());
  // FFolders grows in order of creation, not of position, so a folder is reached through the
  // item's Data and not by index here. Growing the vector moves the owning pointers, not the
  // folders, so Data stays valid.
  FFolders.push_back(std::move(Folder));
}

TqzShellFolder *TqzCustomShellComboBox::Folders(int Index) {
  if (ItemsEx().Count() == 0) return nullptr;
  Index = std::clamp(Index, 0, ItemsEx().Count() - 1);
  return static_cast<TqzShellFolder *>(ItemsEx().GetItem(Index)->Data);
}

int TqzCustomShellComboBox::IndexOfID(LPCITEMIDLIST AbsoluteId) {
  for (int i = ItemsEx().Count() - 1; i >= 0; --i)
    if (SameIDs(Folders(i)->AbsoluteID(), AbsoluteId)) return i;
  return -1;
}

// The first level afresh, then the chain from the nearest folder the box shows down to the one
// asked for. A folder outside the root leaves the root selected.
void TqzCustomShellComboBox::SetPathFromID(LPCITEMIDLIST AbsoluteId) {
  auto &Strings = static_cast<TsCustomComboBoxStrings &>(Items());
  CreateItems();
  Strings.BeginUpdate();
  const scope_exit Done([&Strings] { Strings.EndUpdate(); });
  const TqzIdLists Prefixes = SplitIDList(AbsoluteId);
  int Found = -1;
  size_t Shown = Prefixes.size();
  // Tries the longest prefix first. For A\B\C with only A in the box, Shown ends at 0 and the loop
  // below inserts prefixes 1 and 2, each directly under the one before.
  while (Shown > 0 && Found < 0)
    Found = IndexOfID(Prefixes[--Shown].get());
  if (Found < 0) return;
  for (size_t k = Shown + 1; k < Prefixes.size(); ++k) {
    TqzShellFolder &Parent = *Folders(Found);
    const unique_pidl Last = CopyLastID(Prefixes[k].get());
    InsertItem(++Found, ChildFolder(Parent, Last.get()), -1);
  }
  SetItemIndex(Found);
}

std::wstring TqzCustomShellComboBox::Path() {
  if (GetItemIndex() < 0) return {};
  return WithTrailingBackslash(Folders(GetItemIndex())->PathName());
}

void TqzCustomShellComboBox::SetPath(const std::wstring &Value) {
  const unique_pidl Id = ParsePathForView(Value);
  SetPathFromID(Id.get());
}

void TqzCustomShellComboBox::ShowFolder(LPCITEMIDLIST AbsoluteId) {
  if (IsBusy()) return;
  if (const int Index = GetItemIndex(); Index >= 0 && SameIDs(Folders(Index)->AbsoluteID(), AbsoluteId))
    return;
  {
    const scoped_flag Updating(FUpdating);
    SetPathFromID(AbsoluteId);
  }
  // Called after the scope above has released FUpdating, so the handler does not find the box busy
  // from this update.
  if (OnChange) OnChange(this);
}

// A choice of the user's opens the folder in the linked views; while the list is dropped the
// selection only moves.
void TqzCustomShellComboBox::Change() {
  // What arrives while the box rebuilds or follows a view is not a choice of the user's, so it
  // goes neither to the base class nor to the views.
  if (FUpdating) return;
  TsCustomComboBoxEx::Change();
  if (GetItemIndex() < 0 || IsBusy() || DroppedDown()) return;
  OpenInLinkedViews(*Folders(GetItemIndex()));
}

// A folder chosen with the keys in the dropped list opens once the list closes; the views ignore the
// folder they show already.
void TqzCustomShellComboBox::CloseUp() {
  TsCustomComboBoxEx::CloseUp();
  if (GetItemIndex() >= 0 && !IsBusy()) OpenInLinkedViews(*Folders(GetItemIndex()));
}

// The views tell the box of the folder they open; it shows it already.
void TqzCustomShellComboBox::OpenInLinkedViews(TqzShellFolder &Folder) {
  const scoped_flag Updating(FUpdating);
  if (auto *Tree = dynamic_cast<IShellLinkedView *>(FShellTreeView)) Tree->LinkedFolderOpened(Folder);
  if (FShellListView) FShellListView->BrowseTo(Folder.AbsoluteID());
}

// The chain is built again for the chosen folder.
void TqzCustomShellComboBox::Click() {
  if (GetItemIndex() >= 0) {
    const scoped_flag Updating(FUpdating);
    // SetPathFromID rebuilds the items, which frees the folder that owns this ID, before it reads
    // the ID; hence the copy.
    const unique_pidl Chosen = CopyIDList(Folders(GetItemIndex())->AbsoluteID());
    SetPathFromID(Chosen.get());
  }
  TsCustomComboBoxEx::Click();
}
