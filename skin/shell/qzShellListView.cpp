/*
 * Keeps one shell folder and a vector of its child items and serves them to an owner-data list
 * that asks for texts and images row by row. A folder change goes through OpenFolder, which drops
 * the rows, swaps the folder and calls RefreshList; that tells the linked views, enumerates,
 * filters and sorts the children, rebuilds the report columns and points the watcher at the
 * folder. The rows refer to the folder as their parent, so they are freed before it. FUpdating
 * blocks re-entry during a refresh, and a running name edit is ended before the rows it refers to
 * go.
 */
#include "skin/shell/qzShellListView.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "skin/shell/qzShellLinks.h"
#include "ui/LayoutReader.h"
#include "ui/WaitCursor.h"

namespace {

// Sent to the list by itself: a change on disk waited for an edit that has ended.
constexpr UINT WM_REFRESH_PENDING = WM_USER + 0x3A0;

std::wstring UpperCase(std::wstring Text) {
  CharUpperBuffW(Text.data(), static_cast<DWORD>(Text.size()));
  return Text;
}

// Verbs and root names compare without regard to the case of A to Z.
std::wstring AsciiLowerCase(std::wstring Text) {
  for (wchar_t &Ch : Text)
    if (Ch >= L'A' && Ch <= L'Z') Ch = static_cast<wchar_t>(Ch - L'A' + L'a');
  return Text;
}

// The words of a mask ("*.bmp;*.dib" gives BMP and DIB): split at "*", "." and ";", upper-cased.
std::vector<std::wstring> MaskWords(const std::wstring &Mask) {
  std::vector<std::wstring> Words;
  std::wstring Word;
  // The added ";" closes the last word, so the loop needs no extra step after it. A mask such as
  // "*.*" yields no words at all, which Passes takes as no filter.
  for (const wchar_t Ch : Mask + L";") {
    if (Ch != L'*' && Ch != L'.' && Ch != L';') {
      Word += Ch;
      continue;
    }
    if (!Word.empty()) Words.push_back(UpperCase(Word));
    Word.clear();
  }
  return Words;
}

// Gives the extension in the form MaskWords uses: "a.bmp" becomes BMP. A path without an extension
// gives an empty word, which MaskWords does not produce, so it matches no mask word.
std::wstring ExtensionWord(const std::wstring &Path) {
  std::wstring Extension = FileExtension(Path);
  std::erase(Extension, L'.');
  return UpperCase(Extension);
}

// The width of "X" in the font: a column's width in characters is counted in it.
int CharWidth(const TFont &Font) {
  const unique_hdc DC = MeasuringDC();
  const select_object Selected(DC.get(), Font.Handle());
  SIZE X{};
  GetTextExtentPoint32W(DC.get(), L"X", 1, &X);
  return X.cx;
}

// A caption seen before means the shell has run out of columns.
bool Repeats(const std::vector<TqzShellColumn> &Columns, const std::wstring &Caption) {
  return std::any_of(Columns.begin(), Columns.end(), [&](const TqzShellColumn &Column) {
    return AsciiLowerCase(Column.Caption) == AsciiLowerCase(Caption);
  });
}

// A template because IShellFolder2 and IShellDetails both offer GetDetailsOf but share no base
// that declares it. The null item asks for the column's heading instead of an item's value. A
// failed call leaves Column as it was and ends the caller's loop.
template <typename Interface> bool ReadColumn(Interface *Source, UINT Index, TqzShellColumn &Column) {
  SHELLDETAILS Details{};
  if (FAILED(Source->GetDetailsOf(nullptr, Index, &Details))) return false;
  Column = {StrRetToText(Details.str, nullptr), Details.fmt, Details.cxChar};
  return true;
}

} // namespace

std::vector<TqzShellColumn> DefaultDetailColumns(IShellFolder2 *Folder) {
  std::vector<TqzShellColumn> Columns;
  bool TookDefault = false;
  TqzShellColumn Column;
  for (UINT Index = 0; ReadColumn(Folder, Index, Column); ++Index) {
    SHCOLSTATEF State = 0;
    // A column whose state cannot be read counts as not on by default.
    if (FAILED(Folder->GetDefaultColumnState(Index, &State))) State = 0;
    const bool OnByDefault = (State & SHCOLSTATE_ONBYDEFAULT) != 0;
    // Columns ahead of the first default one are kept too. With states off, on, on, off, on the
    // loop takes columns 0, 1 and 2 and stops at 3, so the last one is not reached.
    if (TookDefault && !OnByDefault) break;
    TookDefault = TookDefault || OnByDefault;
    // Tested after TookDefault is updated, so a default column without a caption still counts as
    // the start of the default run.
    if (Column.Caption.empty()) continue;
    if (Repeats(Columns, Column.Caption)) break;
    Columns.push_back(Column);
  }
  return Columns;
}

std::vector<TqzShellColumn> DetailsColumns(IShellDetails *Details) {
  std::vector<TqzShellColumn> Columns;
  TqzShellColumn Column;
  for (UINT Index = 0; ReadColumn(Details, Index, Column); ++Index) {
    if (Column.Caption.empty()) continue;
    if (Repeats(Columns, Column.Caption)) break;
    Columns.push_back(Column);
  }
  return Columns;
}

TqzCustomShellListView::TqzCustomShellListView(TComponent *Owner) : TsCustomListView(Owner) {
  // The control stores no texts of its own: it asks OwnerDataFetch for a row when it needs one, so
  // FRows must agree with the item count it was given.
  SetOwnerData(true);
  SetHideSelection(false);
  FLargeSystemImages.ShareImages(SystemImageList(true));
  FSmallSystemImages.ShareImages(SystemImageList(false));
}

TqzCustomShellListView::~TqzCustomShellListView() {
  // The watcher goes first because its handler holds this list's pointer and would refill the rows
  // being torn down.
  Free(FNotifier);
  FEditedItem = nullptr;
  FRows.clear();
}

// ---------------------------------------------------------------- properties

void TqzCustomShellListView::SetRoot(const TqzRoot &Root) {
  if (SameRootName(Root, FRoot)) return;
  // Without a window the name is only recorded; CreateWnd opens it later.
  if (!HandleAllocated()) {
    FRoot = Root;
    return;
  }
  TqzRoot Name = Root;
  // Created before any member changes, so an exception for a bad name leaves the root, the folder
  // and the rows as they were.
  std::unique_ptr<TqzShellFolder> Folder = CreateRootFolder(FRoot, Name);
  FPreviousRoot = std::exchange(FRoot, Name);
  OpenFolder(std::move(Folder), true);
}

void TqzCustomShellListView::SetObjectTypes(TqzShellObjectTypes Types) {
  if (Types == FObjectTypes) return;
  FObjectTypes = Types;
  // Goes through RefreshList, so the linked views are told of the folder again; a new mask or sort
  // setting refills the rows without telling them.
  if (!IsLoading()) RefreshList();
}

void TqzCustomShellListView::SetMask(const std::wstring &Mask) {
  if (Mask == FMask) return;
  FMask = Mask;
  Repopulate();
}

void TqzCustomShellListView::SetShowExt(TqzShowExtension Rule) {
  FShowExt = Rule;
  // The rows hold items, not texts, so a redraw is enough: OwnerDataFetch applies the new rule
  // when the list asks for the captions again.
  UpdateItems(0, RowCount() - 1);
}

void TqzCustomShellListView::SetSorted(bool Sorted) {
  if (Sorted == FSorted) return;
  FSorted = Sorted;
  Repopulate();
}

// Refills the rows of the same folder, leaving columns, watcher and linked views alone. While
// RefreshList runs it does nothing.
void TqzCustomShellListView::Repopulate() {
  if (FCurrent && HandleAllocated() && !FUpdating) Populate();
}

// While the layout loads only the flag is kept; Loaded calls this again with the stored value to
// start the watcher. Otherwise, with no folder open yet, the watcher starts at the first
// RefreshList.
void TqzCustomShellListView::SetAutoRefresh(bool Value) {
  FAutoRefresh = Value;
  if (!Value) {
    Free(FNotifier);
    FNotifier = nullptr;
  } else if (!IsLoading() && FCurrent) {
    FollowFolderWithNotifier();
  }
}

// Relink's answer is dropped here and below: the list does not set the view's link back to itself.
// The free notification it registers is what lets Notification clear the pointer when the view is
// destroyed.
void TqzCustomShellListView::SetShellTreeView(TComponent *View) { Relink(this, FShellTreeView, View); }
void TqzCustomShellListView::SetShellComboBox(TComponent *View) { Relink(this, FShellComboBox, View); }

void TqzCustomShellListView::Notification(TComponent *Component, TOperation Operation) {
  TsCustomListView::Notification(Component, Operation);
  if (Operation != opRemove) return;
  if (Component == FShellTreeView) FShellTreeView = nullptr;
  if (Component == FShellComboBox) FShellComboBox = nullptr;
}

void TqzCustomShellListView::Loaded() {
  TsCustomListView::Loaded();
  SetAutoRefresh(FAutoRefresh);
}

// ---------------------------------------------------------------- window

void TqzCustomShellListView::CreateWnd() {
  TsCustomListView::CreateWnd();
  SetSmallImages(&FSmallSystemImages);
  SetLargeImages(&FLargeSystemImages);
  TqzRoot Name = FRoot;
  // Whenever the window is created again the list starts at FRoot, not at the folder last browsed
  // to.
  OpenFolder(CreateRootFolder(FPreviousRoot, Name), true);
}

void TqzCustomShellListView::DestroyWnd() {
  // Done while the window still exists, because ending an edit and setting the item count both
  // address the control.
  ClearItems();
  TsCustomListView::DestroyWnd();
}

// ---------------------------------------------------------------- browsing

TqzShellFolder *TqzCustomShellListView::Folders(int Row) const {
  // The range check lets SelectedFolder pass ItemIndex() on unchecked, since a negative index
  // gives null.
  return Row >= 0 && Row < RowCount() ? FRows[Row].get() : nullptr;
}

// The rows are children of the folder shown: they go before it does.
void TqzCustomShellListView::OpenFolder(std::unique_ptr<TqzShellFolder> Folder, bool RootChanged) {
  ClearItems();
  FCurrent = std::move(Folder);
  // Stays set until SyncLinkedViews has run, so a root change made while RefreshList returns early
  // is still reported by the next refresh.
  FRootChanged = RootChanged;
  RefreshList();
}

void TqzCustomShellListView::BrowseTo(LPCITEMIDLIST AbsoluteId) {
  // The FUpdating test stops a linked view that answers LinkedFolderOpened by browsing this list
  // back from starting a second refresh inside the first.
  if (FUpdating || (FCurrent && SameIDs(FCurrent->AbsoluteID(), AbsoluteId))) return;
  OpenFolder(CreateFolderFromID(AbsoluteId), false);
}

void TqzCustomShellListView::GoUp() {
  if (!FCurrent) return;
  // StripLastID shortens the list it is given, so it works on a copy and the shown folder keeps
  // its own. When it returns false the list stays where it is.
  unique_pidl Parent = CopyIDList(FCurrent->AbsoluteID());
  if (StripLastID(Parent.get())) BrowseTo(Parent.get());
}

void TqzCustomShellListView::RefreshList() {
  if (FUpdating || !FCurrent || !HandleAllocated()) return;
  // Held to the end of the method: BrowseTo, Repopulate, a nested RefreshList and the column setup
  // after a style change all stand back meanwhile.
  const scoped_flag Updating(FUpdating);
  SyncLinkedViews();
  Populate();
  if (ViewStyle() == vsReport) SetupColumns();
  if (FAutoRefresh) FollowFolderWithNotifier();
}

// A fresh item of the same folder replaces the shown one, which goes only once nothing refers to it.
void TqzCustomShellListView::RefreshKeepSelection() {
  if (!FCurrent || FUpdating) return;
  // The selection is kept by position, not by item. With row 2 of 5 selected and its item deleted,
  // the item that moves up into row 2 is selected; with row 4 selected, only rows 0 to 3 remain
  // and nothing is.
  const int Row = ItemIndex();
  ClearSelection();
  // The new folder is built from the old one's id list before OpenFolder is entered, so the old
  // folder is still alive when its id is read.
  OpenFolder(CreateFolderFromID(FCurrent->AbsoluteID()), false);
  if (Row >= 0 && Row < RowCount()) SetItemIndex(Row);
}

void TqzCustomShellListView::SyncLinkedViews() {
  for (TComponent *Link : {FShellTreeView, FShellComboBox}) {
    // The links are plain components, so one that does not implement IShellLinkedView is passed
    // over, as is an empty link.
    auto *View = dynamic_cast<IShellLinkedView *>(Link);
    if (!View) continue;
    if (FRootChanged)
      View->LinkedRootChanged(FRoot);
    else
      View->LinkedFolderOpened(*FCurrent);
  }
  // Cleared after both links were told, so each hears of the same root change.
  FRootChanged = false;
}

// A running edit is ended first, renaming the item it started on: the system would otherwise report
// it later for whatever item then sits in its row.
void TqzCustomShellListView::ClearItems() {
  // This leads to Edited, which looks for FEditedItem among the rows, so it must come before both
  // are cleared.
  if (IsEditing()) EndEditing(true);
  FEditedItem = nullptr;
  // The control is told there are no rows before they are freed, so it has no reason to ask for
  // one that is gone.
  SetItemCount(0);
  FRows.clear();
}

bool TqzCustomShellListView::Passes(TqzShellFolder &Item, const std::wstring &Path) const {
  if (Item.IsFolder(Path, true)) return true;
  const std::vector<std::wstring> Words = MaskWords(FMask);
  // With the mask "*.bmp;*.dib", "a.Bmp" gives BMP and passes, while "a.png" and a file without an
  // extension do not.
  if (Words.empty()) return true;
  return std::find(Words.begin(), Words.end(), ExtensionWord(Path)) != Words.end();
}

void TqzCustomShellListView::Populate() {
  if ((IsLoading() && !HandleAllocated()) || !FCurrent) return;
  SkinData->BeginUpdate();
  BeginUpdate();
  // Closes both update blocks in reverse order on every way out, an exception from the enumeration
  // or from OnAddFolder included.
  const scope_exit Done([this] {
    EndUpdate();
    SkinData->EndUpdate();
  });
  ClearItems();
  const wait_cursor Waiting;
  com_ptr<IEnumIDList> Items;
  IShellFolder *Folder = FCurrent->ShellFolder();
  // EnumObjects can succeed with S_FALSE and no enumerator when there is nothing to list, so the
  // result must be S_OK and the pointer is tested too.
  if (Folder && Folder->EnumObjects(WindowHandle(), ObjectTypesToFlags(FObjectTypes), Items.put()) == S_OK &&
      Items) {
    unique_pidl Id;
    ULONG Fetched = 0;
    while (Items->Next(1, Id.put(), &Fetched) == S_OK && Fetched == 1) {
      const unique_pidl Absolute = ConcatIDLists(FCurrent->AbsoluteID(), Id.get());
      // The row gets FCurrent as its parent and the id relative to it; the absolute id is built
      // just for finding the child's own shell folder.
      auto Row = std::make_unique<TqzShellFolder>(
          FCurrent.get(), GetChildShellFolder(Folder, Id.get(), WindowHandle(), Absolute.get()), Id.get());
      // The handler sees the filter's answer and may turn it either way, adding a file the mask
      // refused or dropping a folder. A refused row is freed at the end of this pass, so a handler
      // must not keep a reference to it.
      bool CanAdd = Passes(*Row, Row->PathName());
      if (OnAddFolder) OnAddFolder(this, *Row, CanAdd);
      if (CanAdd) FRows.push_back(std::move(Row));
    }
  }
  if (FSorted) SortRows();
  // Given last, once the rows are complete and in order. If the enumeration failed the count is 0
  // and the list is empty.
  SetItemCount(RowCount());
}

// Folders (zip archives may count as folders here: the shell decides) before the other items; within
// each, the folder's own order of names, whose answer is a signed 16-bit number.
void TqzCustomShellListView::SortRows() {
  IShellFolder *Folder = FCurrent->ShellFolder();
  // Whether a row is a folder is worked out once per row here instead of in each comparison. The
  // rows are moved out for the sort, leaving null pointers in FRows until it is refilled below.
  std::vector<std::pair<bool, std::unique_ptr<TqzShellFolder>>> Keyed;
  for (auto &Row : FRows)
    Keyed.emplace_back(Row->IsFolder(Row->PathName(), true), std::move(Row));
  std::stable_sort(Keyed.begin(), Keyed.end(), [Folder](const auto &A, const auto &B) {
    if (A.first != B.first) return A.first;
    const HRESULT Order = Folder->CompareIDs(0, A.second->RelativeID(), B.second->RelativeID());
    // The order sits in the low 16 bits: 0xFFFF becomes -1 and puts A first, 1 puts it after B.
    // For 0 the stable sort keeps the enumeration order.
    return static_cast<short>(HRESULT_CODE(Order)) < 0;
  });
  FRows.clear();
  for (auto &Entry : Keyed)
    FRows.push_back(std::move(Entry.second));
}

// ---------------------------------------------------------------- columns

void TqzCustomShellListView::SetupColumns() {
  if (!FCurrent || !FCurrent->ShellFolder()) return;
  BeginUpdate();
  SkinData->BeginUpdate();
  const scope_exit Done([this] {
    SkinData->EndUpdate();
    EndUpdate();
  });
  ClearColumns();
  FCurrent->SetOwnerWindow(WindowHandle());
  const TqzDetailsInterface Interfaces = FCurrent->GetDetailsInterface();
  // A folder that offers no details interface gets the built-in headings: all four for a file
  // system folder, just "Name" for another.
  if (!Interfaces) {
    AddDefaultColumns((FCurrent->Properties() & ipFileSystem) ? 4 : 1);
  } else {
    for (const TqzShellColumn &Column :
         Interfaces.Folder2 ? DefaultDetailColumns(Interfaces.Folder2) : DetailsColumns(Interfaces.Details))
      AddDetailColumn(Column);
  }
  if (SkinData->IsSkinned()) UpdateScrollBars();
}

void TqzCustomShellListView::AddDetailColumn(const TqzShellColumn &Shell) {
  static const TAlignment Alignments[] = {taLeftJustify, taRightJustify, taCenter};
  // Format values outside 0 to 2, such as those with extra flag bits set, fall back to left
  // instead of indexing past the table.
  const TAlignment Alignment =
      Shell.Format >= 0 && Shell.Format <= 2 ? Alignments[Shell.Format] : taLeftJustify;
  // The shell gives widths in characters: 20 characters in a font whose "X" is 7 pixels wide make
  // 140 pixels.
  AddColumn({Shell.Caption, Shell.Chars * CharWidth(Font), Alignment});
}

void TqzCustomShellListView::AddDefaultColumns(int Count) {
  static const std::pair<const wchar_t *, std::pair<TAlignment, int>> Defaults[] = {
      {L"Name", {taLeftJustify, 25}},
      {L"Size", {taRightJustify, 10}},
      {L"Type", {taLeftJustify, 10}},
      {L"Modified", {taLeftJustify, 14}}};
  for (int i = 0; i < Count && i < 4; ++i)
    AddColumn({Defaults[i].first, Defaults[i].second.second * CharWidth(Font), Defaults[i].second.first});
}

// ---------------------------------------------------------------- rows

void TqzCustomShellListView::OwnerDataFetch(int Index, TListItemData &Data) {
  TqzShellFolder *Item = Folders(Index);
  // For an index outside the rows Data is left as it came.
  if (!Item) return;
  Data.Caption = Item->DisplayName(FShowExt);
  Data.ImageIndex = Item->ImageIndex(ViewStyle() == vsIcon);
  // The other views show just the caption and image, so the details, which take a query to the
  // shell, are loaded for the report view alone.
  if (ViewStyle() != vsReport || !FCurrent) return;
  Item->LoadColumnDetails(*FCurrent, WindowHandle(), ColumnCount());
  // Column 0 is the caption, so SubItems[0] holds the text of column 1.
  for (int Column = 1; Column < ColumnCount(); ++Column)
    Data.SubItems.push_back(Item->DetailText(Column));
}

// From the start row to the last, then, when the search may wrap, from the first up to the start.
int TqzCustomShellListView::OwnerDataFind(const TListItemFind &Find) {
  const std::wstring Wanted = UpperCase(Find.Text);
  const int Count = RowCount();
  const int Start = std::clamp(Find.Start, 0, Count);
  // With 5 rows and a start at 3, a wrapping search visits 3, 4, 0, 1, 2 and a plain one 3 and 4.
  // With no rows there are no steps, so the remainder by Count is not reached.
  const int Steps = Find.Wrap ? Count : Count - Start;
  for (int Step = 0; Step < Steps; ++Step) {
    const int Row = (Start + Step) % Count;
    if (UpperCase(FRows[Row]->DisplayName(FShowExt)).starts_with(Wanted)) return Row;
  }
  return -1;
}

bool TqzCustomShellListView::CanEdit(int Index) {
  if (!Folders(Index) || !TsCustomListView::CanEdit(Index)) return false;
  // The item is remembered rather than its index, because sorting or refilling can put another
  // item in that row. It is set only once the base class has agreed to the edit.
  FEditedItem = Folders(Index);
  return true;
}

// Only the item the edit started on is renamed, wherever its row is now.
void TqzCustomShellListView::Edited(int Index, const std::wstring *Text) {
  TqzShellFolder *Item = std::exchange(FEditedItem, nullptr);
  // Posted, not called: a refresh here would free Item before it is renamed below. It is sent when
  // the edit ends without a new name as well.
  if (std::exchange(FRefreshPending, false)) PostMessageW(WindowHandle(), WM_REFRESH_PENDING, 0, 0);
  if (!Text || !Item) return;
  // Compares pointers without reading through Item, so a row that has left the list is recognised
  // without being touched.
  const auto Row =
      std::find_if(FRows.begin(), FRows.end(), [Item](const auto &R) { return R.get() == Item; });
  if (Row == FRows.end()) return;
  Item->Rename(*Text);
  const int Shown = static_cast<int>(Row - FRows.begin());
  UpdateItems(Shown, Shown);
}

// ---------------------------------------------------------------- input

bool TqzCustomShellListView::WantsKey(WORD Key) const {
  // Enter is claimed only when it opens the item here; TsDlgShellListView answers false to
  // NavigatesItself and leaves the key to the base class.
  return (Key == VK_RETURN && NavigatesItself()) || TsCustomListView::WantsKey(Key);
}

void TqzCustomShellListView::KeyDown(WORD &Key, TShiftState Shift) {
  TsCustomListView::KeyDown(Key, Shift);
  // F2 renames the selected item in place, as in the system's own folder windows.
  if (Key == VK_F2 && !IsEditing() && !ReadOnly() && ItemIndex() >= 0) EditCaption(ItemIndex());
  // F5 and Alt+Enter depend on AutoNavigate as well as Enter and Backspace; F2 above does not.
  if (!AutoNavigate) return;
  switch (Key) {
  case VK_BACK:
    if (!IsEditing()) GoUp();
    break;
  case VK_RETURN:
    if (Shift & ssAlt) {
      if (TqzShellFolder *Item = SelectedFolder()) InvokeVerb(*Item, "properties");
      Key = 0;
    } else if (NavigatesItself()) {
      OpenSelected();
    }
    break;
  case VK_F5:
    RefreshKeepSelection();
    break;
  }
}

void TqzCustomShellListView::OpenSelected() {
  TqzShellFolder *Item = SelectedFolder();
  if (!Item) return;
  const std::wstring Path = Item->PathName();
  if (Item->IsFolder(Path, true)) {
    // Opening a folder frees the rows, Item among them, so the id is copied first and Item is not
    // used after BrowseTo.
    const unique_pidl Id = CopyIDList(Item->AbsoluteID());
    BrowseTo(Id.get());
  } else {
    Item->ExecuteDefault();
  }
}

bool TqzCustomShellListView::ShowContextMenu(LPARAM Where) {
  TqzShellFolder *Item = SelectedFolder();
  if (!AutoContextMenus || !Item) return false;
  // The macros keep the sign, which matters on a monitor left of or above the primary one, where
  // screen coordinates are negative.
  POINT At{GET_X_LPARAM(Where), GET_Y_LPARAM(Where)};
  // Windows sends -1, -1 when the menu is asked for from the keyboard; it then opens under the
  // selected row's label. Both branches end in client coordinates.
  if (At.x == -1 && At.y == -1) {
    const RECT Row = ItemRect(ItemIndex(), LVIR_LABEL);
    At = {Row.left, Row.bottom};
  } else {
    ::ScreenToClient(WindowHandle(), &At);
  }
  InvokeContextMenu(this, *Item, At.x, At.y);
  return true;
}

void TqzCustomShellListView::WndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_INITMENUPOPUP:
  case WM_DRAWITEM:
  case WM_MEASUREITEM:
  case WM_MENUCHAR:
    // The shell fills and draws some submenus itself, and can do so only if the window that owns
    // the menu hands these messages on while the menu is open. The base class still receives them
    // afterwards.
    if (IContextMenu2 *Menu = ActiveContextMenu2()) {
      Menu->HandleMenuMsg(Message.Msg, Message.WParam, Message.LParam);
      Message.Result = 0;
    }
    break;
  case WM_CONTEXTMENU:
    if (ShowContextMenu(Message.LParam)) return;
    break;
  case WM_REFRESH_PENDING:
    RefreshKeepSelection();
    return;
  case WM_LBUTTONDBLCLK:
    // The base class handles the click before the item is opened, as opening a folder replaces the
    // rows.
    TsCustomListView::WndProc(Message);
    if (NavigatesItself()) OpenSelected();
    return;
  }
  TsCustomListView::WndProc(Message);
  // Switching to the report view needs its columns. During a RefreshList this is skipped, since
  // that method sets them up itself.
  if (Message.Msg == WM_STYLECHANGED && Message.WParam == static_cast<WPARAM>(GWL_STYLE) &&
      ViewStyle() == vsReport && !IsLoading() && !(ComponentState & csReading) && !FUpdating)
    SetupColumns();
}

// ---------------------------------------------------------------- verbs and changes on disk

void TqzCustomShellListView::BeforeVerb(const std::wstring &Verb, bool &Handled) {
  const std::wstring Name = AsciiLowerCase(Verb);
  if (Name == L"rename") {
    // The name is edited in place, so the verb is marked as handled; the new name arrives later
    // through Edited.
    EditCaption(ItemIndex());
    Handled = true;
  } else if (Name == L"open" && FCurrent) {
    FOpenDirectory.BeforeVerb(Name, FCurrent->PathName());
  }
}

void TqzCustomShellListView::AfterVerb(const std::wstring &Verb, bool Succeeded) {
  const std::wstring Name = AsciiLowerCase(Verb);
  // The kept directory comes back whatever the command did: windows read their tables relative to it.
  if (Name == L"open") FOpenDirectory.AfterVerb(Name);
  // Shows the result without waiting for a watcher, which may be off. It frees the rows, the item
  // the verb ran on included.
  if (Succeeded && (Name == L"delete" || Name == L"paste")) RefreshKeepSelection();
}

void TqzCustomShellListView::FollowFolderWithNotifier() {
  if (!FNotifier) {
    // Created without an owner, so the list frees it itself, in the destructor or when AutoRefresh
    // is turned off.
    FNotifier = NewComponent<TqzShellChangeNotifier>(nullptr);
    FNotifier->SetWatchSubTree(false);
  }
  // Runs on each refresh, so the watcher moves along with the folder shown, while its handler is
  // set once. The caller must have made sure FCurrent is not null.
  FNotifier->SetRoot(FCurrent->PathName());
  if (!FNotifier->OnChange()) FNotifier->SetOnChange([this] { FolderChanged(); });
}

// A name being typed is not ended by a change on disk: the refresh waits for the edit to end.
void TqzCustomShellListView::FolderChanged() {
  // A flag is enough: several changes during one edit lead to a single refresh after it.
  if (IsEditing())
    FRefreshPending = true;
  else
    RefreshKeepSelection();
}

// ---------------------------------------------------------------- layouts

bool TqzCustomShellListView::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                           TLayoutContext &Context) {
  // Values go through the setters, so the rules about loading and missing windows hold for layouts
  // too. A name not listed here is left to the base class.
  if (Path == L"Root")
    SetRoot(Context.String(Value));
  else if (Path == L"Mask")
    SetMask(Context.String(Value));
  else if (Path == L"ObjectTypes")
    SetObjectTypes(Context.Set(Value, {L"otFolders", L"otNonFolders", L"otHidden"}));
  else if (Path == L"ShowExt")
    SetShowExt(Context.Enum(Value, {L"seSystem", L"seShow", L"seHide"}, FShowExt));
  else if (Path == L"Sorted")
    SetSorted(Context.Boolean(Value));
  else if (Path == L"AutoNavigate")
    AutoNavigate = Context.Boolean(Value);
  else if (Path == L"AutoContextMenus")
    AutoContextMenus = Context.Boolean(Value);
  else if (Path == L"AutoRefresh")
    SetAutoRefresh(Context.Boolean(Value));
  else if (Path == L"ShellTreeView")
    Context.Reference<TComponent>(Value, [this](TComponent *View) { SetShellTreeView(View); });
  else if (Path == L"ShellComboBox")
    Context.Reference<TComponent>(Value, [this](TComponent *View) { SetShellComboBox(View); });
  else if (Path == L"OnAddFolder")
    OnAddFolder = Context.Handler<TqzAddFolderEvent>(Value);
  else
    return TsCustomListView::ApplyProperty(Path, Value, Context);
  return true;
}
