// The shell list: a skinned owner-data list view that shows the items of one shell folder, one
// TqzShellFolder per row, folders first; it opens folders (double click, Enter, Backspace goes up),
// shows the shell's context menu, renames an item in place, refreshes on F5 or, with AutoRefresh, when
// the folder changes on disk. A folder box and a tree may be linked to it: they follow the folders it
// opens. TsDlgShellListView is the open/save window's file list, whose double click and Enter are the
// window's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/controls/sListView.h"
#include "skin/shell/qzShellChangeNotifier.h"
#include "skin/shell/qzShellFolder.h"
#include "skin/shell/qzShellVerbs.h"
#include "ui/ImageList.h"

// A view linked to a shell list (the folder box, the tree): told the list's new root, and each
// folder the list opens.
class IShellLinkedView {
public:
  virtual void LinkedRootChanged(const TqzRoot &root) = 0;
  virtual void LinkedFolderOpened(TqzShellFolder &folder) = 0;

protected:
  ~IShellLinkedView() = default;
};

// A column a folder offers the report view.
struct TqzShellColumn {
  std::wstring Caption;
  int Format = LVCFMT_LEFT; // 0 left, 1 right, 2 centre
  int Chars = 0;            // the width in characters
};
// The columns of a folder's IShellFolder2, from the first on: those on by default
// (SHCOLSTATE_ONBYDEFAULT), up to the first one after them that is not. Columns without a caption
// are left out; a caption seen before ends the list.
std::vector<TqzShellColumn> DefaultDetailColumns(IShellFolder2 *Folder);
// The columns of a folder's IShellDetails, up to the first it does not give, on the same terms.
std::vector<TqzShellColumn> DetailsColumns(IShellDetails *Details);

// Has the last word on whether an enumerated item is listed.
using TqzAddFolderEvent = std::function<void(TObject *sender, TqzShellFolder &item, bool &canAdd)>;

class TqzCustomShellListView : public TsCustomListView, public IShellVerbHandler {
public:
  explicit TqzCustomShellListView(TComponent *Owner);
  ~TqzCustomShellListView() override;
  std::wstring ClassName() const override { return L"TqzCustomShellListView"; }

  // The start folder: a TqzRootFolder value's name or a path; one that names nothing raises
  // "Error Setting Path" and keeps the previous root.
  const TqzRoot &Root() const { return FRoot; }
  void SetRoot(const TqzRoot &Root);
  TqzShellObjectTypes ObjectTypes() const { return FObjectTypes; }
  void SetObjectTypes(TqzShellObjectTypes Types);
  // Extensions that listed files must have ("*.bmp;*.dib"); folders are listed whatever it says.
  const std::wstring &Mask() const { return FMask; }
  void SetMask(const std::wstring &Mask);
  TqzShowExtension ShowExt() const { return FShowExt; }
  void SetShowExt(TqzShowExtension Rule);
  // Folders first, then the shell's own order of names.
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Sorted);
  // A watcher refreshes the list when the folder changes on disk.
  bool AutoRefresh() const { return FAutoRefresh; }
  void SetAutoRefresh(bool Value);
  // Double click, Enter and Backspace open folders.
  bool AutoNavigate = true;
  // A right click shows the shell's context menu of the selected item.
  bool AutoContextMenus = true;
  TqzAddFolderEvent OnAddFolder;

  // The linked views (components offering IShellLinkedView); not owned.
  TComponent *ShellTreeView() const { return FShellTreeView; }
  void SetShellTreeView(TComponent *View);
  TComponent *ShellComboBox() const { return FShellComboBox; }
  void SetShellComboBox(TComponent *View);

  // Opens the folder of an absolute list; nothing while the list refreshes or when it shows it already.
  void BrowseTo(LPCITEMIDLIST AbsoluteId);
  void GoUp();
  // The folder shown; none before the list has a window.
  TqzShellFolder *CurrentFolder() const { return FCurrent.get(); }
  int RowCount() const { return static_cast<int>(FRows.size()); }
  // The item of a row; none outside the rows.
  TqzShellFolder *Folders(int Row) const;
  TqzShellFolder *SelectedFolder() const { return Folders(ItemIndex()); }
  // Lists the current folder again.
  void RefreshList();
  // Lists it again and selects the row that was selected, when there still is one.
  void RefreshKeepSelection();

  void BeforeVerb(const std::wstring &Verb, bool &Handled) override;
  void AfterVerb(const std::wstring &Verb, bool Succeeded) override;

  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;
  void Loaded() override;
  void Notification(TComponent *Component, TOperation Operation) override;

protected:
  void WndProc(TMessage &Message) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void KeyDown(WORD &Key, TShiftState Shift) override;
  bool WantsKey(WORD Key) const override;
  void OwnerDataFetch(int Index, TListItemData &Data) override;
  int OwnerDataFind(const TListItemFind &Find) override;
  bool CanEdit(int Index) override;
  void Edited(int Index, const std::wstring *Text) override;
  // Fills the rows from the current folder.
  virtual void Populate();
  // Whether a double click and Enter open the selected item.
  virtual bool NavigatesItself() const { return AutoNavigate; }

private:
  void OpenFolder(std::unique_ptr<TqzShellFolder> Folder, bool RootChanged);
  void ClearItems();
  bool Passes(TqzShellFolder &Item, const std::wstring &Path) const;
  void SortRows();
  void SyncLinkedViews();
  void SetupColumns();
  void AddDetailColumn(const TqzShellColumn &Column);
  void AddDefaultColumns(int Count);
  void OpenSelected();
  bool ShowContextMenu(LPARAM Where);
  void FollowFolderWithNotifier();
  void FolderChanged();
  void Repopulate();

  TqzRoot FPreviousRoot;
  TqzRoot FRoot = L"rfDesktop";
  std::unique_ptr<TqzShellFolder> FCurrent;
  bool FAutoRefresh = false;
  bool FSorted = true;
  bool FUpdating = false;
  TqzShellObjectTypes FObjectTypes = otFolders | otNonFolders;
  TCustomImageList FLargeSystemImages{nullptr};
  TCustomImageList FSmallSystemImages{nullptr};
  std::vector<std::unique_ptr<TqzShellFolder>> FRows;
  TComponent *FShellTreeView = nullptr;
  TComponent *FShellComboBox = nullptr;
  TqzShellChangeNotifier *FNotifier = nullptr;
  bool FRootChanged = false;
  TqzOpenVerbDirectory FOpenDirectory;
  std::wstring FMask;
  TqzShowExtension FShowExt = seSystem;
  // The item whose name is being edited: a refill ends the edit first, so it is never a freed row.
  TqzShellFolder *FEditedItem = nullptr;
  // A change on disk came while a name was being edited: the list is refreshed once the edit ends.
  bool FRefreshPending = false;
};

class TsShellListView : public TqzCustomShellListView {
public:
  using TqzCustomShellListView::TqzCustomShellListView;
  std::wstring ClassName() const override { return L"TsShellListView"; }
};

// The open/save window's file list: its double click only raises OnDblClick, and Enter goes to the
// window's default button.
class TsDlgShellListView : public TqzCustomShellListView {
public:
  using TqzCustomShellListView::TqzCustomShellListView;
  std::wstring ClassName() const override { return L"TsDlgShellListView"; }

protected:
  bool NavigatesItself() const override { return false; }
};
