#include "skin/shell/qzShellTreeView.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "skin/shell/qzShellComboBox.h"
#include "skin/shell/qzShellLinks.h"
#include "ui/WaitCursor.h"

namespace {

// Posted by the tree to itself: a rename has ended and the system has let go of the edited node.
constexpr UINT WM_REFRESH_AFTER_EDIT = WM_USER + 0x3A1;

// Verbs compare as root names do, without regard to the case of A to Z.
bool IsVerb(const std::wstring &Verb, const wchar_t *Name) { return SameRootName(Verb, Name); }

// The shell's own order of a folder's children, whose answer is a signed 16-bit number.
TTVCompare FolderOrder(IShellFolder *Folder) {
  return [Folder](const TTreeNode &A, const TTreeNode &B) {
    const HRESULT Order = Folder->CompareIDs(0, TqzCustomShellTreeView::FolderOf(&A)->RelativeID(),
                                             TqzCustomShellTreeView::FolderOf(&B)->RelativeID());
    return SUCCEEDED(Order) ? static_cast<short>(HRESULT_CODE(Order)) : 0;
  };
}

// The node below `Node` (or the node itself) whose item has this absolute list.
TTreeNode *FindNode(TTreeNode &Node, LPCITEMIDLIST AbsoluteId) {
  if (SameIDs(TqzCustomShellTreeView::FolderOf(&Node)->AbsoluteID(), AbsoluteId)) return &Node;
  for (const auto &Child : Node.Children())
    if (TTreeNode *Found = FindNode(*Child, AbsoluteId)) return Found;
  return nullptr;
}

// A node's absolute list as its chain names it now: the top node's own list, then each node's list in
// its parent. Below a folder just renamed the items still hold absolute lists of the old name.
unique_pidl IdOfNode(const TTreeNode *Node) {
  if (!Node) return unique_pidl();
  const TqzShellFolder *Item = TqzCustomShellTreeView::FolderOf(Node);
  if (!Node->Parent()) return CopyIDList(Item->AbsoluteID());
  return ConcatIDLists(IdOfNode(Node->Parent()).get(), Item->RelativeID());
}

void CollectExpanded(const TTreeNode &Node, TqzIdLists &Expanded) {
  if (!Node.Expanded()) return;
  Expanded.push_back(IdOfNode(&Node));
  for (const auto &Child : Node.Children())
    CollectExpanded(*Child, Expanded);
}

void ExpandAgain(TTreeNode &Node, const TqzIdLists &Expanded) {
  for (const auto &Child : Node.Children()) {
    LPCITEMIDLIST Id = TqzCustomShellTreeView::FolderOf(Child.get())->AbsoluteID();
    if (std::none_of(Expanded.begin(), Expanded.end(),
                     [Id](const unique_pidl &E) { return SameIDs(E.get(), Id); }))
      continue;
    Child->Expand();
    ExpandAgain(*Child, Expanded);
  }
}

} // namespace

TqzCustomShellTreeView::TqzCustomShellTreeView(TComponent *Owner) : TsTreeView(Owner) {
  FSystemImages.ShareImages(SystemImageList(false));
}

TqzCustomShellTreeView::~TqzCustomShellTreeView() { Free(FNotifier); }

TqzShellFolder *TqzCustomShellTreeView::FolderOf(const TTreeNode *Node) {
  return Node ? static_cast<TqzShellFolder *>(Node->Data) : nullptr;
}

// ---------------------------------------------------------------- properties

void TqzCustomShellTreeView::SetRoot(const TqzRoot &Value) {
  if (SameRootName(Value, FRoot)) return;
  FPreviousRoot = std::exchange(FRoot, Value);
  if (!FUpdating) BuildRoot();
}

void TqzCustomShellTreeView::SetObjectTypes(TqzShellObjectTypes Value) {
  if (Value == FObjectTypes) return;
  FObjectTypes = Value;
  if (TTreeNode *Top = FirstNode(); Top && !FUpdating) RefreshNode(Top);
}

void TqzCustomShellTreeView::SetUseShellImages(bool Value) {
  FUseShellImages = Value;
  ApplyImages();
}

void TqzCustomShellTreeView::SetAutoRefresh(bool Value) {
  FAutoRefresh = Value;
  if (!Value) {
    Free(FNotifier);
    FNotifier = nullptr;
    return;
  }
  if (IsLoading()) return;
  if (TqzShellFolder *Folder = SelectedFolder())
    WatchFolder(*Folder);
  else if (TTreeNode *Top = FirstNode())
    WatchFolder(*FolderOf(Top));
}

void TqzCustomShellTreeView::SetShellListView(TqzCustomShellListView *View) {
  if (Relink(this, FShellListView, View) && View->ShellTreeView() != this) View->SetShellTreeView(this);
}

void TqzCustomShellTreeView::SetShellComboBox(TqzCustomShellComboBox *View) {
  if (Relink(this, FShellComboBox, View) && View->ShellTreeView() != this) View->SetShellTreeView(this);
}

void TqzCustomShellTreeView::Notification(TComponent *Component, TOperation Operation) {
  TsTreeView::Notification(Component, Operation);
  if (Operation != opRemove) return;
  if (Component == FShellListView) FShellListView = nullptr;
  if (Component == FShellComboBox) FShellComboBox = nullptr;
}

void TqzCustomShellTreeView::Loaded() {
  TsTreeView::Loaded();
  if (TopNodes().empty()) BuildRoot();
  SetAutoRefresh(FAutoRefresh);
}

// ---------------------------------------------------------------- window and nodes

// The nodes outlive a window made again (as when the skin goes): only a tree without them is built.
void TqzCustomShellTreeView::CreateWnd() {
  TsTreeView::CreateWnd();
  if (TopNodes().empty() && !FUpdating) BuildRoot();
}

// Its own list when it has one, else the system's small icons; the system's list is shared by the
// whole process, so its background is never changed: the icons are drawn masked on the tree's own.
HIMAGELIST TqzCustomShellTreeView::ImageListHandle() const {
  if (HIMAGELIST Own = TsTreeView::ImageListHandle()) return Own;
  return FUseShellImages ? FSystemImages.Handle() : nullptr;
}

void TqzCustomShellTreeView::BuildRoot() {
  if (!HandleAllocated() || IsLoading()) return;
  std::unique_ptr<TqzShellFolder> RootItem = CreateRootFolder(FPreviousRoot, FRoot);
  const scoped_flag Updating(FUpdating);
  ClearNodes();
  TTreeNode *Root = AddFolderNode(nullptr, std::move(RootItem));
  Root->Expand();
  Root->Select();
  if (FShellComboBox) FShellComboBox->SetRoot(FRoot);
  if (FShellListView) FShellListView->SetRoot(FRoot);
  if (FAutoRefresh) WatchFolder(*FolderOf(Root));
}

// The node owns its item from the moment it exists.
TTreeNode *TqzCustomShellTreeView::AddFolderNode(TTreeNode *Parent, std::unique_ptr<TqzShellFolder> Folder) {
  TqzShellFolder &Item = *Folder;
  TTreeNode *Node = AddChild(Parent, Item.DisplayName(FShowExt));
  Node->Data = Folder.release();
  if (FUseShellImages) {
    Node->SetImageIndex(ItemIconIndex(Item.AbsoluteID(), false, false));
    Node->SetSelectedIndex(ItemIconIndex(Item.AbsoluteID(), false, true));
  }
  Node->SetHasChildren(MayHaveChildren(Item));
  if (Item.Properties() & ipShare) Node->SetOverlayIndex(1);
  return Node;
}

bool TqzCustomShellTreeView::MayHaveChildren(TqzShellFolder &Item) const {
  if (!Item.IsFolder(Item.PathName(), true)) return false;
  if (FObjectTypes & otNonFolders)
    return FolderHasItems(Item.ShellFolder(), ObjectTypesToFlags(FObjectTypes));
  return Item.HasSubFolders();
}

bool TqzCustomShellTreeView::WantsNode(TqzShellFolder &Item) {
  bool CanAdd = true;
  if (OnAddFolder) OnAddFolder(this, Item, CanAdd);
  return CanAdd;
}

void TqzCustomShellTreeView::FillNode(TTreeNode &Node) {
  TqzShellFolder &Folder = *FolderOf(&Node);
  IShellFolder *Shell = Folder.ShellFolder();
  if (!Shell) return;
  const wait_cursor Waiting;
  com_ptr<IEnumIDList> Items;
  if (Shell->EnumObjects(WindowHandle(), ObjectTypesToFlags(FObjectTypes), Items.put()) != S_OK || !Items)
    return;
  unique_pidl Id;
  ULONG Fetched = 0;
  while (Items->Next(1, Id.put(), &Fetched) == S_OK && Fetched == 1) {
    const unique_pidl Absolute = ConcatIDLists(Folder.AbsoluteID(), Id.get());
    auto Item = std::make_unique<TqzShellFolder>(
        &Folder, GetChildShellFolder(Shell, Id.get(), WindowHandle(), Absolute.get()), Id.get());
    if (WantsNode(*Item)) AddFolderNode(&Node, std::move(Item));
  }
  SortChildren(&Node, FolderOrder(Shell));
}

// A folder is filled at its first expansion; a file node never expands (expanding must not run it).
bool TqzCustomShellTreeView::CanExpand(TTreeNode *Node) {
  if (!TsTreeView::CanExpand(Node)) return false;
  TqzShellFolder *Folder = FolderOf(Node);
  if (!Folder) return true;
  if (!Folder->IsFolder(Folder->PathName(), true)) return false;
  if (Node->HasChildren() && Node->Count() == 0) FillNode(*Node);
  if (Node->Count() == 0) Node->SetHasChildren(false);
  return true;
}

void TqzCustomShellTreeView::Delete(TTreeNode *Node) {
  if (Node == FRefreshAfterEdit) FRefreshAfterEdit = nullptr;
  TsTreeView::Delete(Node);
  delete FolderOf(Node);
  Node->Data = nullptr;
}

void TqzCustomShellTreeView::RefreshNode(TTreeNode *Node) {
  if (!Node || !FolderOf(Node)) return;
  TqzIdLists Expanded;
  CollectExpanded(*Node, Expanded);
  const unique_pidl Selection = IdOfNode(Selected());
  const unique_pidl Top = IdOfNode(TopItem());
  {
    const scoped_flag Updating(FUpdating);
    Node->DeleteChildren();
    Node->SetHasChildren(MayHaveChildren(*FolderOf(Node)));
    if (!Expanded.empty()) {
      Node->Expand();
      ExpandAgain(*Node, Expanded);
    }
    if (TTreeNode *First = FirstNode(); First && Top)
      if (TTreeNode *Shown = FindNode(*First, Top.get())) SetTopItem(Shown);
  }
  TTreeNode *First = FirstNode();
  TTreeNode *Again = First && Selection ? FindNode(*First, Selection.get()) : nullptr;
  SetSelected(Again ? Again : Node);
}

// ---------------------------------------------------------------- selection and the linked views

TqzShellFolder *TqzCustomShellTreeView::SelectedFolder() const {
  TTreeNode *Node = Selected();
  TqzShellFolder *Item = FolderOf(Node);
  if (!Item || Item->IsFolder(Item->PathName(), true) || !Node->Parent()) return Item;
  return FolderOf(Node->Parent());
}

std::wstring TqzCustomShellTreeView::Path() const {
  TqzShellFolder *Folder = SelectedFolder();
  return Folder ? Folder->PathName() : std::wstring();
}

void TqzCustomShellTreeView::SetPath(const std::wstring &Value) {
  const unique_pidl Id = ParsePathForView(Value);
  ShowFolder(Id.get());
}

void TqzCustomShellTreeView::Change(TTreeNode *Node) {
  TsTreeView::Change(Node);
  if (FUpdating || !Node) return;
  TqzShellFolder *Folder = SelectedFolder();
  if (!Folder) return;
  SteerLinkedViews(*Folder);
  if (FAutoRefresh) WatchFolder(*Folder);
}

void TqzCustomShellTreeView::SteerLinkedViews(TqzShellFolder &Folder) {
  const scoped_flag Updating(FUpdating);
  const unique_pidl Id = CopyIDList(Folder.AbsoluteID());
  if (FShellComboBox) FShellComboBox->ShowFolder(Id.get());
  if (FShellListView) FShellListView->BrowseTo(Id.get());
}

TTreeNode *TqzCustomShellTreeView::ChildOf(TTreeNode &Node, LPCITEMIDLIST AbsoluteId) {
  for (const auto &Child : Node.Children())
    if (SameIDs(FolderOf(Child.get())->AbsoluteID(), AbsoluteId)) return Child.get();
  return nullptr;
}

// Each step down is expanded, which fills it; selecting the last tells the linked views.
void TqzCustomShellTreeView::ShowFolder(LPCITEMIDLIST AbsoluteId) {
  TTreeNode *Node = FirstNode();
  if (FUpdating || IsLoading() || !Node) return;
  if (TqzShellFolder *Shown = FolderOf(Selected()); Shown && SameIDs(Shown->AbsoluteID(), AbsoluteId)) return;
  const TqzIdLists Prefixes = SplitIDList(AbsoluteId);
  const size_t RootDepth = IDCount(FolderOf(Node)->AbsoluteID());
  if (RootDepth > Prefixes.size()) return;
  if (RootDepth > 0 && !SameIDs(Prefixes[RootDepth - 1].get(), FolderOf(Node)->AbsoluteID())) return;
  for (size_t k = RootDepth; k < Prefixes.size() && Node; ++k) {
    Node->Expand();
    Node = ChildOf(*Node, Prefixes[k].get());
  }
  if (Node) Node->Select();
}

// ---------------------------------------------------------------- renaming

// The edited event has its say first; the node then shows the name the shell gave. Its parent (the
// root node itself, which has none) is filled again once the system is done with the edit.
void TqzCustomShellTreeView::Edit(TTreeNode *Node, std::wstring &Text) {
  TqzShellFolder *Item = FolderOf(Node);
  if (!Item) return;
  if (OnEdited) OnEdited(this, Node, Text);
  Item->Rename(Text);
  Node->SetText(Item->DisplayName(FShowExt));
  FRefreshAfterEdit = Node->Parent() ? Node->Parent() : Node;
  PostMessageW(WindowHandle(), WM_REFRESH_AFTER_EDIT, 0, 0);
}

// ---------------------------------------------------------------- context menu and verbs

bool TqzCustomShellTreeView::ShowContextMenu(LPARAM Where) {
  TTreeNode *Node = Selected();
  if (!AutoContextMenus || PopupMenu || !Node) return false;
  POINT At{GET_X_LPARAM(Where), GET_Y_LPARAM(Where)};
  if (At.x == -1 && At.y == -1) {
    RECT Label{};
    const HTREEITEM Item = Node->ItemId();
    // The message takes the item in the rectangle it fills.
    std::memcpy(&Label, &Item, sizeof Item);
    Perform(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&Label));
    At = {Label.left, Label.bottom};
  } else {
    ::ScreenToClient(WindowHandle(), &At);
  }
  InvokeContextMenu(this, *FolderOf(Node), At.x, At.y);
  return true;
}

void TqzCustomShellTreeView::BeforeVerb(const std::wstring &Verb, bool &Handled) {
  TTreeNode *Node = Selected();
  if (IsVerb(Verb, L"rename")) {
    if (Node) Node->EditText();
    Handled = true;
  } else if (IsVerb(Verb, L"open") && Node && FolderOf(Node)->ParentFolder()) {
    FOpenDirectory.BeforeVerb(L"open", FolderOf(Node)->ParentFolder()->PathName());
  }
}

// The kept directory comes back whatever the verb did: windows read their tables relative to it.
void TqzCustomShellTreeView::AfterVerb(const std::wstring &Verb, bool Succeeded) {
  if (IsVerb(Verb, L"open")) FOpenDirectory.AfterVerb(L"open");
  TTreeNode *Node = Selected();
  if (!Succeeded || !Node) return;
  if (IsVerb(Verb, L"delete")) {
    const std::wstring Path = FolderOf(Node)->PathName();
    if (!Path.empty() && GetFileAttributesW(Path.c_str()) == INVALID_FILE_ATTRIBUTES) Node->Delete();
  } else if (IsVerb(Verb, L"paste")) {
    RefreshNode(Node);
  }
}

// ---------------------------------------------------------------- changes on disk

void TqzCustomShellTreeView::WatchFolder(TqzShellFolder &Folder) {
  const std::wstring Path = Folder.PathName();
  if (Path.empty()) return;
  if (!FNotifier) {
    FNotifier = NewComponent<TqzShellChangeNotifier>(nullptr);
    FNotifier->SetWatchSubTree(false);
  }
  FNotifier->SetRoot(Path);
  if (!FNotifier->OnChange()) FNotifier->SetOnChange([this] { RefreshSelected(); });
}

// A name being typed is left alone; the next change refreshes the node.
void TqzCustomShellTreeView::RefreshSelected() {
  if (!IsEditing()) RefreshNode(Selected());
}

// ---------------------------------------------------------------- messages

void TqzCustomShellTreeView::WndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_INITMENUPOPUP:
  case WM_MEASUREITEM:
  case WM_MENUCHAR:
    if (IContextMenu2 *Menu = ActiveContextMenu2()) {
      Menu->HandleMenuMsg(Message.Msg, Message.WParam, Message.LParam);
      Message.Result = 0;
    }
    return;
  case WM_CONTEXTMENU:
    if (ShowContextMenu(Message.LParam)) return;
    break;
  case TVM_SETIMAGELIST:
    if (Message.WParam == TVSIL_NORMAL) Message.LParam = reinterpret_cast<LPARAM>(ImageListHandle());
    break;
  case WM_REFRESH_AFTER_EDIT:
    RefreshNode(std::exchange(FRefreshAfterEdit, nullptr));
    return;
  }
  TsTreeView::WndProc(Message);
}
