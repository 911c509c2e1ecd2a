// The list view: a superclass of the system list view (SysListView32). It holds no items of its own: in
// owner-data mode it asks for each row's caption, image and column texts as the rows are shown, and for
// the row a typed prefix names. Columns (report view), label editing, single or multiple selection and
// two image lists that stay their owners' (the list never destroys them) come with it.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/BorderStyle.h"
#include "ui/Control.h"
#include "ui/CustomDraw.h"
#include "ui/PlacementKinds.h"

class TCustomImageList;
class TCustomListView;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

struct TListColumn {
  std::wstring Caption;
  int Width = 50;
  TAlignment Alignment = taLeftJustify;
  int ImageIndex = -1; // from the small images; -1 for none
};

// What the list shows of one row; SubItems are the texts of columns 1 on.
struct TListItemData {
  std::wstring Caption;
  int ImageIndex = -1;
  std::vector<std::wstring> SubItems;
};

// A search the list asks for when the user types the start of a caption.
struct TListItemFind {
  std::wstring Text;
  bool Partial = false; // the caption need only begin with Text
  bool Wrap = false;    // go on from the first row up to Start
  int Start = 0;
};

using TLVOwnerDataEvent = std::function<void(TObject *sender, int index, TListItemData &data)>;
using TLVOwnerDataFindEvent = std::function<void(TObject *sender, const TListItemFind &find, int &index)>;
using TLVEditingEvent = std::function<void(TObject *sender, int index, bool &allowEdit)>;
using TLVEditedEvent = std::function<void(TObject *sender, int index, std::wstring &text)>;
using TLVColumnClickEvent = std::function<void(TObject *sender, int column)>;
using TLVSelectItemEvent = std::function<void(TObject *sender, int index, bool selected)>;
// Painting on the list's Canvas; clearing defaultDraw keeps the system from painting that stage.
using TLVAdvancedCustomDrawEvent =
    std::function<void(TCustomListView *sender, const RECT &rect, TCustomDrawStage stage, bool &defaultDraw)>;

class TCustomListView : public TWinControl {
public:
  explicit TCustomListView(TComponent *owner);
  std::wstring ClassName() const override { return L"TCustomListView"; }

  TViewStyle ViewStyle() const { return FViewStyle; }
  // Changes the window's style in place, so that the window hears WM_STYLECHANGED.
  void SetViewStyle(TViewStyle style);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle style);

  // Columns of the report view.
  int ColumnCount() const { return static_cast<int>(FColumns.size()); }
  const TListColumn &Column(int index) const { return FColumns.at(index); }
  void AddColumn(const TListColumn &column);
  void ClearColumns();
  // Whether a click on a column's header is reported (and the header's sections look pressable).
  bool ColumnClick() const { return FColumnClick; }
  void SetColumnClick(bool value);
  // Whether the user may drag the columns into another order.
  bool ColumnReorder() const { return FColumnReorder; }
  void SetColumnReorder(bool value);

  // The rows are asked for as they are shown (OwnerDataFetch); set before the window is made.
  bool OwnerData() const { return FOwnerData; }
  void SetOwnerData(bool value);
  int ItemCount() const { return FItemCount; }
  void SetItemCount(int count);

  // No label editing when set.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool value);
  // The selection is hidden while the list has no focus.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);

  // Images of the small views and of the icon view; not owned, and never destroyed by the list.
  TCustomImageList *SmallImages() const { return FSmallImages; }
  void SetSmallImages(TCustomImageList *images);
  TCustomImageList *LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList *images);

  // The first selected row, -1 for none; setting it selects and focuses that row alone and shows it.
  int ItemIndex() const;
  void SetItemIndex(int index);
  int SelCount() const;
  bool Selected(int index) const;
  void ClearSelection();
  // The row's rectangle of the LVIR_ kind, in client coordinates; empty for a row not laid out.
  RECT ItemRect(int index, int code = LVIR_BOUNDS) const;
  // By pixels, except where the system counts otherwise (columns in the list view, rows in the report).
  void Scroll(int dx, int dy);
  void Arrange();
  // Asks the rows from first to last again and repaints them.
  void UpdateItems(int first, int last);
  // Two in a row are painted once, when the last bracket closes.
  void BeginUpdate();
  void EndUpdate();

  // Starts editing a row's caption; false when the edit does not start.
  bool EditCaption(int index);
  bool IsEditing() const;
  // The row whose caption is being edited; -1 when none is.
  int EditingIndex() const { return FEditingIndex; }
  // Ends a running edit: taking the typed text, or dropping it.
  void EndEditing(bool keepText);

  // Valid inside OnAdvancedCustomDraw; elsewhere it paints on the list's window.
  TControlCanvas &Canvas() { return FCanvas; }

  TLVOwnerDataEvent OnData;
  TLVOwnerDataFindEvent OnDataFind;
  TLVEditingEvent OnEditing;
  TLVEditedEvent OnEdited;
  TLVColumnClickEvent OnColumnClick;
  TLVSelectItemEvent OnSelectItem;
  TLVAdvancedCustomDrawEvent OnAdvancedCustomDraw;

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void WndProc(TMessage &message) override;

protected:
  void CreateParams(TCreateParams &params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  // Gives the window the list's colours again (a painter may have changed them).
  void SendColors();
  // A row's data: OnData by default.
  virtual void OwnerDataFetch(int index, TListItemData &data);
  // The row a search names, -1 for none: OnDataFind by default.
  virtual int OwnerDataFind(const TListItemFind &find);
  // Whether a row's caption may be edited: OnEditing by default.
  virtual bool CanEdit(int index);
  // An edit ended; text is null when it was dropped. OnEdited by default.
  virtual void Edited(int index, const std::wstring *text);
  // The advanced custom-draw event; false when the system must not paint that stage.
  virtual bool CustomDraw(const RECT &rect, TCustomDrawStage stage);

private:
  DWORD ViewStyleBits() const;
  void ChangeStyle(DWORD mask, DWORD bits);
  void SendColumn(int index, UINT message);
  void SendImageLists();
  void GiveDisplayInfo(NMLVDISPINFOW &info);
  LRESULT FindItem(const NMLVFINDITEMW &find);
  LRESULT PaintStage(NMLVCUSTOMDRAW &draw);
  bool Notify(TMessage &message);

  TViewStyle FViewStyle = vsIcon;
  TFormBorderStyle FBorderStyle = bsSingle;
  std::vector<TListColumn> FColumns;
  bool FColumnClick = true, FColumnReorder = false;
  bool FOwnerData = false;
  int FItemCount = 0;
  bool FReadOnly = false, FMultiSelect = false, FHideSelection = true;
  TCustomImageList *FSmallImages = nullptr;
  TCustomImageList *FLargeImages = nullptr;
  int FEditingIndex = -1;
  int FUpdateCount = 0;
  TControlCanvas FCanvas;
  TListItemData FFetched; // the last row asked for: the system reads its texts after the notice
  int FFetchedIndex = -1;
};

class TListView : public TCustomListView {
public:
  using TCustomListView::TCustomListView;
  std::wstring ClassName() const override { return L"TListView"; }
};
