// The folder box above a shell list: the folders of the namespace's first level under the root (for
// the desktop also the drives of My Computer) and the chain of folders down to the current one, each
// with its small system icon and indented by its depth. Choosing a folder opens it in the linked
// list; the list's navigation shows the new folder here.
#pragma once

#include "skin/controls/sComboBoxEx.h"
#include "skin/shell/qzShellFolder.h"
#include "skin/shell/qzShellListView.h"

#include <functional>
#include <memory>
#include <vector>

// Told of each child folder as it is added: its position and its image index, which it may change.
using TqzGetImageIndexEvent = std::function<void(TObject *Sender, int Index, int &ImageIndex)>;

class TqzCustomShellComboBox : public TsCustomComboBoxEx, public IShellLinkedView {
public:
  explicit TqzCustomShellComboBox(TComponent *Owner);
  ~TqzCustomShellComboBox() override;
  std::wstring ClassName() const override { return L"TqzCustomShellComboBox"; }
  void Loaded() override;

  // "rfDesktop" or another root folder's name, or a path; an unusable one raises "Error Setting
  // Path" and the root stays.
  const TqzRoot &Root() const { return FRoot; }
  void SetRoot(const TqzRoot &Value);
  // What the first level lists besides folders.
  TqzShellObjectTypes ObjectTypes() const { return FObjectTypes; }
  void SetObjectTypes(TqzShellObjectTypes Value);
  // The items show the system's small icons.
  bool UseShellImages() const { return FUseShellImages; }
  void SetUseShellImages(bool Value);
  // The linked list opens each folder chosen here; linking gives it the box's root and links it back.
  // Not owned.
  TqzCustomShellListView *ShellListView() const { return FShellListView; }
  void SetShellListView(TqzCustomShellListView *View);
  // The linked tree (a component offering IShellLinkedView) follows each folder chosen here and gets
  // the box's root; it links itself back. Not owned.
  TComponent *ShellTreeView() const { return FShellTreeView; }
  void SetShellTreeView(TComponent *View);

  // The selected folder's parsing name with a trailing backslash; empty without a selection.
  std::wstring Path();
  // Shows the chain down to the folder the text names ("." for the program's folder); a text the
  // shell cannot take raises "Error setting path: " with the text in quotes.
  void SetPath(const std::wstring &Value);
  // The folder of an item, the index clamped to the last item; none in an empty box.
  TqzShellFolder *Folders(int Index);
  // Shows the chain down to a folder the linked views navigated to, and reports the change.
  void ShowFolder(LPCITEMIDLIST AbsoluteId);
  // Rebuilding, steering the linked views or being steered by them, or still loading.
  bool IsBusy() const { return FUpdating || FLoading; }
  // Loading holds the box's updates back: from construction until Loaded, and while a window that
  // holds it is set up before it is shown.
  void SetLoading(bool Value) { FLoading = Value; }

  TqzGetImageIndexEvent OnGetImageIndex;

  // A linked view changed its root, or opened a folder.
  void LinkedRootChanged(const TqzRoot &Root) override { SetRoot(Root); }
  void LinkedFolderOpened(TqzShellFolder &Folder) override { ShowFolder(Folder.AbsoluteID()); }

  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

protected:
  void Notification(TComponent *Component, TOperation Operation) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  // The items under the root: its children, and for the desktop those of My Computer too.
  virtual void FillItems();
  void Change() override;
  void Click() override;
  void CloseUp() override;

private:
  void CreateItems();
  void ClearItems();
  void Rebuild();
  void AddChildren(int Index, TqzShellFolder &Folder);
  void InsertItem(int Index, std::unique_ptr<TqzShellFolder> Folder, int SelectedImage);
  int IndexOfID(LPCITEMIDLIST AbsoluteId);
  void SetPathFromID(LPCITEMIDLIST AbsoluteId);
  int ItemImage(const TqzShellFolder &Folder) const;
  void ApplyShellImages();
  void OpenInLinkedViews(TqzShellFolder &Folder);

  TqzRoot FRoot = L"rfDesktop";
  TqzRoot FPreviousRoot;
  std::unique_ptr<TqzShellFolder> FRootFolder;
  // The items' folders, which their Data points to.
  std::vector<std::unique_ptr<TqzShellFolder>> FFolders;
  TqzShellObjectTypes FObjectTypes = otFolders;
  bool FUseShellImages = true;
  bool FUpdating = false;
  bool FLoading = true;
  TqzCustomShellListView *FShellListView = nullptr;
  TComponent *FShellTreeView = nullptr;
};

class TsShellComboBox : public TqzCustomShellComboBox {
public:
  using TqzCustomShellComboBox::TqzCustomShellComboBox;
  std::wstring ClassName() const override { return L"TsShellComboBox"; }
};
