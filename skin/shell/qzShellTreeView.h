// The shell tree: the folders of the namespace below a root as a skinned tree, each node filled when
// it is first expanded. Selecting a node opens its folder in a linked shell list and folder box; a
// folder the list opens is shown here by expanding the chain down to it. Nodes are renamed in place,
// show the shell's context menu and, with AutoRefresh, follow changes on disk.
#pragma once

#include <memory>
#include <string>

#include "skin/controls/sTreeView.h"
#include "skin/shell/qzShellChangeNotifier.h"
#include "skin/shell/qzShellFolder.h"
#include "skin/shell/qzShellListView.h"
#include "skin/shell/qzShellVerbs.h"
#include "ui/ImageList.h"

class TqzCustomShellComboBox;

class TqzCustomShellTreeView : public TsTreeView, public IShellLinkedView, public IShellVerbHandler {
public:
  explicit TqzCustomShellTreeView(TComponent *Owner);
  ~TqzCustomShellTreeView() override;
  std::wstring ClassName() const override { return L"TqzCustomShellTreeView"; }

  // "rfDesktop" or another root folder's name, or a path; one that names nothing raises "Error
  // Setting Path" and the root stays. The linked views take the same root.
  const TqzRoot &Root() const { return FRoot; }
  void SetRoot(const TqzRoot &Value);
  // What the nodes list besides folders.
  TqzShellObjectTypes ObjectTypes() const { return FObjectTypes; }
  void SetObjectTypes(TqzShellObjectTypes Value);
  TqzShowExtension ShowExt() const { return FShowExt; }
  void SetShowExt(TqzShowExtension Rule) { FShowExt = Rule; }
  // Without an image list of its own, the tree shows the system's small icons.
  bool UseShellImages() const { return FUseShellImages; }
  void SetUseShellImages(bool Value);
  // A watcher refreshes the selected node when its folder changes on disk.
  bool AutoRefresh() const { return FAutoRefresh; }
  void SetAutoRefresh(bool Value);
  // A right click shows the shell's context menu of the selected node, unless the tree has a menu.
  bool AutoContextMenus = true;
  TqzAddFolderEvent OnAddFolder;

  // The linked views; not owned. Each is linked back to the tree.
  TqzCustomShellListView *ShellListView() const { return FShellListView; }
  void SetShellListView(TqzCustomShellListView *View);
  TqzCustomShellComboBox *ShellComboBox() const { return FShellComboBox; }
  void SetShellComboBox(TqzCustomShellComboBox *View);

  // The item of a node; none for none.
  static TqzShellFolder *FolderOf(const TTreeNode *Node);
  // The selected node's folder: its own item when it is a folder, else its parent's.
  TqzShellFolder *SelectedFolder() const;
  // The selected folder's parsing name; empty without a selection.
  std::wstring Path() const;
  // Expands the chain down to the folder the text names and selects it; a text the shell cannot
  // take raises "Error setting path: " with the text in quotes.
  void SetPath(const std::wstring &Value);
  // Expands the chain from the root down to the folder of an absolute list and selects it; nothing
  // while the tree steers its linked views or when the folder is not below the root.
  void ShowFolder(LPCITEMIDLIST AbsoluteId);
  // Fills the node again from disk, keeping which nodes below it were expanded, the selection and the
  // top node.
  void RefreshNode(TTreeNode *Node);

  void LinkedRootChanged(const TqzRoot &Root) override { SetRoot(Root); }
  void LinkedFolderOpened(TqzShellFolder &Folder) override { ShowFolder(Folder.AbsoluteID()); }
  void BeforeVerb(const std::wstring &Verb, bool &Handled) override;
  void AfterVerb(const std::wstring &Verb, bool Succeeded) override;

  void Loaded() override;
  void Notification(TComponent *Component, TOperation Operation) override;
  void WndProc(TMessage &Message) override;

protected:
  void CreateWnd() override;
  HIMAGELIST ImageListHandle() const override;
  bool CanExpand(TTreeNode *Node) override;
  void Change(TTreeNode *Node) override;
  void Edit(TTreeNode *Node, std::wstring &Text) override;
  void Delete(TTreeNode *Node) override;

private:
  void BuildRoot();
  void FillNode(TTreeNode &Node);
  TTreeNode *AddFolderNode(TTreeNode *Parent, std::unique_ptr<TqzShellFolder> Folder);
  // A file has no expand button: opening it is the list's business, and under Wine the shell says
  // that every item may have sub-folders.
  bool MayHaveChildren(TqzShellFolder &Item) const;
  bool WantsNode(TqzShellFolder &Item);
  TTreeNode *ChildOf(TTreeNode &Node, LPCITEMIDLIST AbsoluteId);
  void SteerLinkedViews(TqzShellFolder &Folder);
  bool ShowContextMenu(LPARAM Where);
  void WatchFolder(TqzShellFolder &Folder);
  void RefreshSelected();

  TqzRoot FRoot = L"rfDesktop";
  TqzRoot FPreviousRoot;
  TqzShellObjectTypes FObjectTypes = otFolders;
  TqzShowExtension FShowExt = seSystem;
  bool FUseShellImages = true;
  bool FAutoRefresh = false;
  // Set while the tree rebuilds or steers its linked views, whose answers it then ignores.
  bool FUpdating = false;
  TCustomImageList FSystemImages{nullptr};
  TqzCustomShellListView *FShellListView = nullptr;
  TqzCustomShellComboBox *FShellComboBox = nullptr;
  TqzShellChangeNotifier *FNotifier = nullptr;
  TqzOpenVerbDirectory FOpenDirectory;
  // The node a finished rename refreshes once the system has let go of the edit.
  TTreeNode *FRefreshAfterEdit = nullptr;
};

class TsShellTreeView : public TqzCustomShellTreeView {
public:
  using TqzCustomShellTreeView::TqzCustomShellTreeView;
  std::wstring ClassName() const override { return L"TsShellTreeView"; }
};
