// The tree view: the system tree view window (SysTreeView32) over nodes that the view keeps. A node's
// text, images, children mark and place live in the node, so that they outlive the window when it is
// made again; the window shows them. A node may be filled only when it is first expanded: it shows an
// expand button while its children mark is set, and the view asks before each expansion.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/BorderStyle.h"
#include "ui/Control.h"

class TCustomImageList;
class TCustomTreeView;

class TTreeNode {
public:
  TTreeNode(TCustomTreeView &owner, TTreeNode *parent, const std::wstring &text);
  TTreeNode(const TTreeNode &) = delete;
  TTreeNode &operator=(const TTreeNode &) = delete;

  TCustomTreeView &TreeView() const { return FOwner; }
  TTreeNode *Parent() const { return FParent; }
  // The item in the view's window; none while the window is not there.
  HTREEITEM ItemId() const { return FItem; }
  int Level() const;

  const std::wstring &Text() const { return FText; }
  void SetText(const std::wstring &text);
  // Indexes into the view's image list: the image, the image while selected, the overlay (0 none).
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int index);
  int SelectedIndex() const { return FSelectedIndex; }
  void SetSelectedIndex(int index);
  int OverlayIndex() const { return FOverlayIndex; }
  void SetOverlayIndex(int index);
  // Whether the node shows an expand button, whatever children it has now.
  bool HasChildren() const { return FHasChildren; }
  void SetHasChildren(bool value);
  // Not owned; whoever sets it frees it, when the view tells it of the node's deletion.
  void *Data = nullptr;

  const std::vector<std::unique_ptr<TTreeNode>> &Children() const { return FChildren; }
  int Count() const { return static_cast<int>(FChildren.size()); }
  TTreeNode *Item(int index) const { return FChildren[index].get(); }
  // The sibling after this one; none for the last.
  TTreeNode *NextSibling() const;

  bool Expanded() const { return FExpanded; }
  // The view asks first (CanExpand); a refused expansion changes nothing.
  void Expand();
  void Collapse();
  bool Selected() const;
  void Select();
  // Starts editing the node's text in place; false when the view refused it or has no window.
  bool EditText();
  // Frees the node with its children, each told to the view first.
  void Delete();
  void DeleteChildren();

private:
  friend class TCustomTreeView;
  void UpdateItem(UINT mask);

  TCustomTreeView &FOwner;
  TTreeNode *FParent;
  std::wstring FText;
  int FImageIndex = -1, FSelectedIndex = -1, FOverlayIndex = 0;
  bool FHasChildren = false, FExpanded = false;
  HTREEITEM FItem = nullptr;
  std::vector<std::unique_ptr<TTreeNode>> FChildren;
};

using TTVExpandingEvent = std::function<void(TObject *, TTreeNode *, bool &allowExpansion)>;
using TTVChangingEvent = std::function<void(TObject *, TTreeNode *, bool &allowChange)>;
using TTVChangedEvent = std::function<void(TObject *, TTreeNode *)>;
using TTVEditingEvent = std::function<void(TObject *, TTreeNode *, bool &allowEdit)>;
using TTVEditedEvent = std::function<void(TObject *, TTreeNode *, std::wstring &text)>;
// Negative, zero or positive as the first node goes before, with or after the second.
using TTVCompare = std::function<int(const TTreeNode &, const TTreeNode &)>;

class TCustomTreeView : public TWinControl {
public:
  explicit TCustomTreeView(TComponent *owner);
  ~TCustomTreeView() override;
  std::wstring ClassName() const override { return L"TTreeView"; }
  void BeforeDestruction() override;

  // A node at the end of the parent's children (of the top level for none).
  TTreeNode *AddChild(TTreeNode *parent, const std::wstring &text);
  const std::vector<std::unique_ptr<TTreeNode>> &TopNodes() const { return FNodes; }
  TTreeNode *FirstNode() const { return FNodes.empty() ? nullptr : FNodes.front().get(); }
  // Deletes every node, each told to the view first.
  void ClearNodes();
  // The node of an item of the window.
  static TTreeNode *NodeOf(LPARAM itemParam) { return reinterpret_cast<TTreeNode *>(itemParam); }
  // Orders the parent's children (the top level for none).
  void SortChildren(TTreeNode *parent, const TTVCompare &compare);

  TTreeNode *Selected() const;
  void SetSelected(TTreeNode *node);
  // The first node shown at the top of the window.
  TTreeNode *TopItem() const;
  void SetTopItem(TTreeNode *node);
  // The node being edited is given its text or left as it was.
  void EndEditing(bool cancel);
  bool IsEditing() const;

  TCustomImageList *Images() const { return FImages; }
  void SetImages(TCustomImageList *images);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  // bsSingle shows a sunken edge; a change makes the window again.
  void SetBorderStyle(TFormBorderStyle style);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);

  TTVExpandingEvent OnExpanding;
  TTVChangedEvent OnExpanded;
  TTVChangingEvent OnChanging;
  TTVChangedEvent OnChange;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;
  TTVChangedEvent OnDeletion;

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void WndProc(TMessage &message) override;
  void Notification(TComponent *component, TOperation operation) override;

protected:
  void CreateParams(TCreateParams &params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  // The image list the window shows: the chosen one's.
  virtual HIMAGELIST ImageListHandle() const;
  // Gives the window its image list again.
  void ApplyImages();
  virtual bool CanExpand(TTreeNode *node);
  virtual void Expanded(TTreeNode *node);
  virtual bool CanChange(TTreeNode *node);
  virtual void Change(TTreeNode *node);
  virtual bool CanEdit(TTreeNode *node);
  // The edit ended with a new text; by default the handler may change it and the node takes it.
  virtual void Edit(TTreeNode *node, std::wstring &text);
  // Runs for each node as it goes, children first, while the node is still whole.
  virtual void Delete(TTreeNode *node);

private:
  friend class TTreeNode;
  void InsertItem(TTreeNode &node);
  void InsertItems(const std::vector<std::unique_ptr<TTreeNode>> &nodes);
  void ForgetItems(const std::vector<std::unique_ptr<TTreeNode>> &nodes);
  void DeleteNode(TTreeNode &node);
  void TellDeletion(TTreeNode &node);
  std::vector<std::unique_ptr<TTreeNode>> &SiblingsOf(TTreeNode *parent);
  void TreeNotify(TMessage &message);
  void ApplyColors();

  std::vector<std::unique_ptr<TTreeNode>> FNodes;
  TCustomImageList *FImages = nullptr;
  TFormBorderStyle FBorderStyle = bsSingle;
  bool FReadOnly = false;
  // The node selected when the window went, selected again in the new one.
  TTreeNode *FSavedSelection = nullptr;
  // Set while the window is made or goes and while the view is freed: its selection changes then
  // are nobody's choice.
  bool FQuiet = false;
  // Between the start of an edit that was let run and its first end.
  bool FEditing = false;
};

using TTreeView = TCustomTreeView;
