/*
 * Keeps a tree of nodes in memory and mirrors it into a system tree view window that may be
 * absent, destroyed or made again at any time. Setters store into the node first and then send one
 * message if the node has an item, so work done without a window is shown once CreateWnd inserts
 * everything. In the other direction, notifications reach TreeNotify, which finds the node through
 * the item's lParam and calls the virtual hooks, and these raise the events. Because the window
 * holds raw node addresses, items must leave it before their nodes are freed.
 */
#include "ui/TreeView.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "ui/Handles.h"
#include "ui/ImageList.h"
#include "ui/LayoutReader.h"

namespace {

// Fills every field from the node, but the window reads just those named in the mask. The text
// pointer leads into the node's own string, so the result must be sent before the node's text
// changes or the node goes.
TVITEMW ItemOf(const TTreeNode &node, UINT mask) {
  TVITEMW item{};
  item.mask = mask | TVIF_HANDLE;
  item.hItem = node.ItemId();
  item.pszText = const_cast<wchar_t *>(node.Text().c_str());
  item.iImage = node.ImageIndex();
  item.iSelectedImage = node.SelectedIndex();
  item.cChildren = node.HasChildren() ? 1 : 0;
  item.lParam = reinterpret_cast<LPARAM>(&node);
  // The window tells of an expansion it made once before only when asked to by the user, so a node
  // that is not expanded is not marked as expanded once either: emptied, it is filled again when
  // expanded.
  const UINT expanded = node.Expanded() ? TVIS_EXPANDED | TVIS_EXPANDEDONCE : 0;
  // The overlay index is shifted into its own state bits: overlay 2 on an expanded node gives
  // 0x200 | 0x20 | 0x40 = 0x260. The state mask leaves the other bits, such as the selection, as
  // the window has them.
  item.state = INDEXTOOVERLAYMASK(node.OverlayIndex()) | expanded;
  item.stateMask = TVIS_OVERLAYMASK | TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  return item;
}

// Orders two items by the places SortChildren worked out, keyed by node address: places 0 and 2
// give -2, so the first goes before. A node that is not in the map would make at() throw, so the
// map must hold all the children being sorted.
int CALLBACK CompareByPlace(LPARAM first, LPARAM second, LPARAM places) {
  const auto &order = *reinterpret_cast<const std::unordered_map<LPARAM, int> *>(places);
  return order.at(first) - order.at(second);
}

} // namespace

TTreeNode::TTreeNode(TCustomTreeView &owner, TTreeNode *parent, const std::wstring &text)
    : FOwner(owner), FParent(parent), FText(text) {}

// Counts the ancestors: 0 for a top-level node, 2 for a child of its child.
int TTreeNode::Level() const {
  int level = 0;
  for (const TTreeNode *p = FParent; p; p = p->FParent)
    ++level;
  return level;
}

// Sends the fields named in the mask to the window. Without an item there is nothing to send: the
// value is already in the node, and InsertItem passes it on later.
void TTreeNode::UpdateItem(UINT mask) {
  if (!FItem || !FOwner.HandleAllocated()) return;
  TVITEMW item = ItemOf(*this, mask);
  FOwner.Perform(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void TTreeNode::SetText(const std::wstring &text) {
  FText = text;
  UpdateItem(TVIF_TEXT);
}

void TTreeNode::SetImageIndex(int index) {
  FImageIndex = index;
  UpdateItem(TVIF_IMAGE);
}

void TTreeNode::SetSelectedIndex(int index) {
  FSelectedIndex = index;
  UpdateItem(TVIF_SELECTEDIMAGE);
}

void TTreeNode::SetOverlayIndex(int index) {
  FOverlayIndex = index;
  UpdateItem(TVIF_STATE);
}

void TTreeNode::SetHasChildren(bool value) {
  FHasChildren = value;
  UpdateItem(TVIF_CHILDREN);
}

TTreeNode *TTreeNode::NextSibling() const {
  const auto &siblings = FOwner.SiblingsOf(FParent);
  const auto it =
      std::find_if(siblings.begin(), siblings.end(), [this](const auto &n) { return n.get() == this; });
  return it == siblings.end() || it + 1 == siblings.end() ? nullptr : (it + 1)->get();
}

// With a window, the question to CanExpand comes by way of TVN_ITEMEXPANDING; without one it is
// asked here directly, and the result is kept for when the window is made.
void TTreeNode::Expand() {
  if (FItem && FOwner.HandleAllocated()) {
    // An expansion the window made once before is not told again: its state is read back.
    FOwner.Perform(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(FItem));
    // Takes what the window really did, so a refused first expansion leaves the node collapsed
    // here too.
    FExpanded = FOwner.Perform(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(FItem), TVIS_EXPANDED) & TVIS_EXPANDED;
    return;
  }
  if (FOwner.CanExpand(this)) FExpanded = true;
}

// The flag is cleared here rather than left to a notification, so it is right with or without a
// window. Nobody is asked before a collapse.
void TTreeNode::Collapse() {
  FExpanded = false;
  if (FItem && FOwner.HandleAllocated())
    FOwner.Perform(TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(FItem));
}

bool TTreeNode::Selected() const { return FOwner.Selected() == this; }

void TTreeNode::Select() { FOwner.SetSelected(this); }

bool TTreeNode::EditText() {
  // The tree view edits a label only while it has the focus, so the focus is moved before the
  // request.
  if (!FItem || !FOwner.HandleAllocated()) return false;
  ::SetFocus(FOwner.WindowHandle());
  return FOwner.Perform(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(FItem)) != 0;
}

// The node is destroyed by this call, so nothing may use it afterwards.
void TTreeNode::Delete() { FOwner.DeleteNode(*this); }

// Each Delete removes the node from FChildren, which is what ends the loop. Clearing the children
// mark also takes the expand button away; a caller that wants to fill the node again on expansion
// must set the mark anew.
void TTreeNode::DeleteChildren() {
  while (!FChildren.empty())
    FChildren.back()->Delete();
  FExpanded = false;
  FHasChildren = false;
  UpdateItem(TVIF_CHILDREN | TVIF_STATE);
}

TCustomTreeView::TCustomTreeView(TComponent *owner) : TWinControl(owner) {
  FWidth = 121;
  FHeight = 97;
  TabStop = true;
  FColor = clWindow;
}

TCustomTreeView::~TCustomTreeView() = default;

// The nodes go while the view is whole, so that a derived view hears of each.
void TCustomTreeView::BeforeDestruction() {
  {
    // Silences the selection changes only: Delete still runs for each node.
    const scoped_flag quiet(FQuiet);
    ClearNodes();
  }
  TWinControl::BeforeDestruction();
}

void TCustomTreeView::CreateParams(TCreateParams &params) {
  TWinControl::CreateParams(params);
  // Registers the system's tree view class, which must exist before a window can be based on it.
  INITCOMMONCONTROLSEX init{sizeof init, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&init);
  params.BaseClassName = WC_TREEVIEWW;
  params.Style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
  if (!FReadOnly) params.Style |= TVS_EDITLABELS;
  if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

// A window made again shows the nodes as they were, expanded and selected, without telling anyone.
void TCustomTreeView::CreateWnd() {
  TWinControl::CreateWnd();
  const scoped_flag quiet(FQuiet);
  Perform(TVM_SETUNICODEFORMAT, TRUE, 0);
  ApplyImages();
  ApplyColors();
  // Items come before the selection, since selecting needs the node's item handle. The saved
  // selection is emptied as it is used, because from here on the window itself holds it.
  InsertItems(FNodes);
  if (TTreeNode *selected = std::exchange(FSavedSelection, nullptr)) SetSelected(selected);
}

void TCustomTreeView::DestroyWnd() {
  // The window is asked for its selection while it still exists; the item handles are forgotten
  // only once it is gone.
  FSavedSelection = Selected();
  {
    const scoped_flag quiet(FQuiet);
    TWinControl::DestroyWnd();
  }
  ForgetItems(FNodes);
}

// The parent's item must already be there, as its handle places the new one. Adding at the end
// keeps the window in the order of the vector.
void TCustomTreeView::InsertItem(TTreeNode &node) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = node.FParent ? node.FParent->FItem : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item =
      ItemOf(node, TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM | TVIF_STATE);
  // A new item has no handle yet, so the flag that ItemOf sets is taken out again.
  insert.item.mask &= ~TVIF_HANDLE;
  node.FItem = reinterpret_cast<HTREEITEM>(Perform(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

// Each node goes in before its children, so that they find their parent's item.
void TCustomTreeView::InsertItems(const std::vector<std::unique_ptr<TTreeNode>> &nodes) {
  for (const auto &node : nodes) {
    InsertItem(*node);
    InsertItems(node->FChildren);
  }
}

void TCustomTreeView::ForgetItems(const std::vector<std::unique_ptr<TTreeNode>> &nodes) {
  for (const auto &node : nodes) {
    node->FItem = nullptr;
    ForgetItems(node->FChildren);
  }
}

std::vector<std::unique_ptr<TTreeNode>> &TCustomTreeView::SiblingsOf(TTreeNode *parent) {
  return parent ? parent->FChildren : FNodes;
}

TTreeNode *TCustomTreeView::AddChild(TTreeNode *parent, const std::wstring &text) {
  auto &siblings = SiblingsOf(parent);
  // The vector holds pointers, so a node keeps its address when the vector grows; the window
  // relies on that address as the item's lParam.
  siblings.push_back(std::make_unique<TTreeNode>(*this, parent, text));
  TTreeNode &node = *siblings.back();
  if (parent && !parent->FHasChildren) parent->SetHasChildren(true);
  // A node whose parent has no item yet waits for CreateWnd, which inserts the whole tree.
  if (HandleAllocated() && (!parent || parent->FItem)) InsertItem(node);
  return &node;
}

// Reports a subtree without freeing anything: for A with children B and C the order is B, C, A. A
// handler must not add or remove nodes of that subtree, as the loop is walking their vector.
void TCustomTreeView::TellDeletion(TTreeNode &node) {
  for (const auto &child : node.FChildren)
    TellDeletion(*child);
  // Without a window this pointer is the selection, and it must not outlive its node.
  if (FSavedSelection == &node) FSavedSelection = nullptr;
  Delete(&node);
}

// The item goes before the node is freed, because removing a selected item sends notifications
// that carry node addresses. The window drops the child items along with it. The parent's children
// mark stays as it was, even after its last child.
void TCustomTreeView::DeleteNode(TTreeNode &node) {
  TellDeletion(node);
  if (node.FItem && HandleAllocated()) Perform(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node.FItem));
  auto &siblings = SiblingsOf(node.FParent);
  std::erase_if(siblings, [&node](const auto &n) { return n.get() == &node; });
}

// One deletion of the window's items: one by one, each deleted selection would move to the next.
void TCustomTreeView::ClearNodes() {
  for (const auto &node : FNodes)
    TellDeletion(*node);
  if (HandleAllocated()) Perform(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  // Freed last, since the window may still name these nodes while its items go.
  FNodes.clear();
}

// Sorts the nodes first, with equal ones keeping their order, and then makes the window follow the
// resulting places instead of calling compare again. Without items to move, the new order shows
// when they are inserted.
void TCustomTreeView::SortChildren(TTreeNode *parent, const TTVCompare &compare) {
  auto &siblings = SiblingsOf(parent);
  std::stable_sort(siblings.begin(), siblings.end(),
                   [&compare](const auto &a, const auto &b) { return compare(*a, *b) < 0; });
  if (!HandleAllocated() || (parent && !parent->FItem)) return;
  std::unordered_map<LPARAM, int> places;
  for (int i = 0; i < static_cast<int>(siblings.size()); ++i)
    places[reinterpret_cast<LPARAM>(siblings[i].get())] = i;
  // The map may live on the stack, as the message returns only when the sort is done.
  TVSORTCB sort{parent ? parent->FItem : TVI_ROOT, CompareByPlace, reinterpret_cast<LPARAM>(&places)};
  Perform(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

namespace {

// Gets from an item handle back to its node through the lParam stored at insertion; null for no
// handle or a failed query.
TTreeNode *NodeOfItem(TCustomTreeView &view, HTREEITEM handle) {
  if (!handle) return nullptr;
  TVITEMW item{};
  item.mask = TVIF_HANDLE | TVIF_PARAM;
  item.hItem = handle;
  if (!view.Perform(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return TCustomTreeView::NodeOf(item.lParam);
}

} // namespace

TTreeNode *TCustomTreeView::Selected() const {
  if (!HandleAllocated()) return FSavedSelection;
  auto &self = const_cast<TCustomTreeView &>(*this);
  return NodeOfItem(self, reinterpret_cast<HTREEITEM>(self.Perform(TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

// Without a window the choice is only remembered, and CreateWnd applies it. With one, the window
// sends its usual notifications, so CanChange may refuse the node. Null clears the selection.
void TCustomTreeView::SetSelected(TTreeNode *node) {
  if (!HandleAllocated()) {
    FSavedSelection = node;
    return;
  }
  Perform(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node ? node->FItem : nullptr));
}

TTreeNode *TCustomTreeView::TopItem() const {
  if (!HandleAllocated()) return nullptr;
  auto &self = const_cast<TCustomTreeView &>(*this);
  return NodeOfItem(self, reinterpret_cast<HTREEITEM>(self.Perform(TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)));
}

void TCustomTreeView::SetTopItem(TTreeNode *node) {
  if (node && node->FItem && HandleAllocated())
    Perform(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(node->FItem));
}

void TCustomTreeView::EndEditing(bool cancel) {
  if (HandleAllocated()) Perform(TVM_ENDEDITLABELNOW, cancel, 0);
}

bool TCustomTreeView::IsEditing() const {
  return HandleAllocated() && SendMessageW(FHandle, TVM_GETEDITCONTROL, 0, 0) != 0;
}

void TCustomTreeView::SetImages(TCustomImageList *images) {
  // The old list is released from notification before the new one is watched, so that Notification
  // hears when the current list is freed.
  if (FImages) RemoveFreeNotification(FImages);
  FImages = images;
  if (FImages) FreeNotification(FImages);
  ApplyImages();
}

HIMAGELIST TCustomTreeView::ImageListHandle() const { return FImages ? FImages->Handle() : nullptr; }

void TCustomTreeView::ApplyImages() {
  if (HandleAllocated()) Perform(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(ImageListHandle()));
}

void TCustomTreeView::ApplyColors() {
  if (!HandleAllocated()) return;
  Perform(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
  Perform(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Font.Color())));
}

void TCustomTreeView::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  // The edge is set at creation. The nodes keep their state across the change, and DestroyWnd and
  // CreateWnd carry the selection over.
  RecreateWnd();
}

void TCustomTreeView::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  if (!HandleAllocated()) return;
  // Label editing is a style bit that can change on a live window, so no new window is needed.
  const LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_STYLE);
  SetWindowLongPtrW(FHandle, GWL_STYLE, value ? style & ~TVS_EDITLABELS : style | TVS_EDITLABELS);
}

bool TCustomTreeView::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                    TLayoutContext &context) {
  if (path == L"BorderStyle")
    SetBorderStyle(context.Enum(value, {L"bsNone", L"bsSingle"}, FBorderStyle));
  else if (path == L"ReadOnly")
    SetReadOnly(context.Boolean(value));
  else if (path == L"Images")
    context.Reference<TCustomImageList>(value, [this](TCustomImageList *images) { SetImages(images); });
  else
    return TWinControl::ApplyProperty(path, value, context);
  return true;
}

void TCustomTreeView::Notification(TComponent *component, TOperation operation) {
  TWinControl::Notification(component, operation);
  // The pointer is cleared first, so that ApplyImages gives the window no list instead of asking
  // the one that is going.
  if (operation == opRemove && component == FImages) {
    FImages = nullptr;
    ApplyImages();
  }
}

void TCustomTreeView::WndProc(TMessage &message) {
  if (message.Msg == CN_NOTIFY) return TreeNotify(message);
  TWinControl::WndProc(message);
  // Runs after the base class has handled the change, and copies the colours to the window, which
  // keeps its own.
  if (message.Msg == CM_COLORCHANGED || message.Msg == CM_FONTCHANGED) ApplyColors();
}

void TCustomTreeView::TreeNotify(TMessage &message) {
  // Three readings of the same address: the notification code decides which of them may be used.
  const auto *header = reinterpret_cast<const NMHDR *>(message.LParam);
  const auto *tree = reinterpret_cast<const NMTREEVIEWW *>(message.LParam);
  const auto *display = reinterpret_cast<const NMTVDISPINFOW *>(message.LParam);
  switch (header->code) {
  case TVN_ITEMEXPANDINGW:
    // TVE_EXPAND is 2 and TVE_COLLAPSE is 1, so a collapse lacks the bit and is never asked about.
    // A result of TRUE stops the expansion.
    if ((tree->action & TVE_EXPAND) && !CanExpand(NodeOf(tree->itemNew.lParam))) message.Result = TRUE;
    return;
  case TVN_ITEMEXPANDEDW:
    if (TTreeNode *node = NodeOf(tree->itemNew.lParam)) {
      // The new state tells the direction, so the flag follows a collapse as well.
      node->FExpanded = tree->itemNew.state & TVIS_EXPANDED;
      Expanded(node);
    }
    return;
  case TVN_SELCHANGINGW:
    // The node is null when the selection is being cleared, so hooks and handlers must accept
    // that.
    if (!FQuiet && !CanChange(NodeOf(tree->itemNew.lParam))) message.Result = TRUE;
    return;
  case TVN_SELCHANGEDW:
    if (!FQuiet) Change(NodeOf(tree->itemNew.lParam));
    return;
  case TVN_BEGINLABELEDITW:
    FEditing = CanEdit(NodeOf(display->item.lParam));
    // Here TRUE cancels the edit, hence the reversed answer.
    message.Result = !FEditing;
    return;
  case TVN_ENDLABELEDITW:
    // The system ends an edit a second time as its edit window goes, with that window's text even
    // when the first end gave the edit up: only the first end of an edit counts.
    if (!std::exchange(FEditing, false)) return;
    // No text means that the edit was given up, and the node keeps what it had.
    if (display->item.pszText) {
      std::wstring text = display->item.pszText;
      Edit(NodeOf(display->item.lParam), text);
    }
    // FALSE keeps the window from storing the typed text itself. If the user types "new " and the
    // handler trims it to "new", SetText has already sent "new", and TRUE would put "new " back.
    message.Result = FALSE;
    return;
  default:
    TWinControl::WndProc(message);
  }
}

// Allowed unless a handler says otherwise. As with the other hooks below, an override that does
// not call this one keeps the event from being raised.
bool TCustomTreeView::CanExpand(TTreeNode *node) {
  bool allow = true;
  if (OnExpanding) OnExpanding(this, node, allow);
  return allow;
}

void TCustomTreeView::Expanded(TTreeNode *node) {
  if (OnExpanded) OnExpanded(this, node);
}

bool TCustomTreeView::CanChange(TTreeNode *node) {
  bool allow = true;
  if (OnChanging) OnChanging(this, node, allow);
  return allow;
}

void TCustomTreeView::Change(TTreeNode *node) {
  if (OnChange) OnChange(this, node);
}

bool TCustomTreeView::CanEdit(TTreeNode *node) {
  // A read-only view or a missing node refuses before the handler is asked, so a handler can only
  // narrow the answer.
  bool allow = !FReadOnly && node;
  if (allow && OnEditing) OnEditing(this, node, allow);
  return allow;
}

void TCustomTreeView::Edit(TTreeNode *node, std::wstring &text) {
  if (!node) return;
  if (OnEdited) OnEdited(this, node, text);
  // Stored after the handler has run, so its changes to the text count. The handler must not
  // delete the node, which is still used here.
  node->SetText(text);
}

void TCustomTreeView::Delete(TTreeNode *node) {
  if (OnDeletion) OnDeletion(this, node);
}
