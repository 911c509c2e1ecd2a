// The combo box: a superclass of the system COMBOBOX control, an edit (or a
// fixed text) with a list of items.
#pragma once
#include "ui/OwnerDrawState.h"
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/StringList.h"

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };


using TDrawItemEvent = std::function<void(TWinControl *control, int index, RECT rect, TOwnerDrawState state)>;
using TMeasureItemEvent = std::function<void(TWinControl *control, int index, int &height)>;

class TCustomComboBox : public TWinControl {
public:
  explicit TCustomComboBox(TComponent *owner);
  ~TCustomComboBox() override;
  std::wstring ClassName() const override { return L"TCustomComboBox"; }

  // csDropDown: an edit with a list that drops down; csSimple: an edit over a
  // list always shown; csDropDownList: a text chosen from the list only; the
  // owner-drawn styles are chosen from the list only too, and DrawItem paints
  // each item, all ItemHeight high (fixed) or each as OnMeasureItem says.
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle style);
  // Each item may carry an object (not owned), handed to the window as the item's data.
  TStrings &Items() { return *FItems; }
  // Appends many items at once: the list reserves room for them and is not redrawn item by item.
  void AddItems(const std::vector<std::wstring> &items);
  int ItemHeight() const;
  void SetItemHeight(int height);
  // Items kept in alphabetical order, whatever order they are added in.
  bool Sorted() const { return FSorted; }
  void SetSorted(bool sorted);
  // Typed text and items in one case.
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase charCase);
  // The most characters the edit takes; 0 for no limit.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int length);
  // Valid inside DrawItem; elsewhere it paints on the box's window.
  TControlCanvas &Canvas() { return FCanvas; }
  // -1 when no item is selected; setting it changes the text but raises no events.
  int ItemIndex() const;
  void SetItemIndex(int index);
  // Items shown at once by the dropped-down list.
  int DropDownCount = 8;
  bool DroppedDown() const;
  void SetDroppedDown(bool value);

  // The text changed: typed, or an item chosen. Text set by code raises nothing.
  TNotifyEvent OnChange;
  // An item was chosen from the list.
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  // The dropped-down list closed, whether an item was chosen or not.
  TNotifyEvent OnCloseUp;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void WndProc(TMessage &message) override;
  void DefaultHandler(TMessage &message) override;

protected:
  std::wstring GetText() const override;
  void StoreText(const std::wstring &text) override;
  void CreateParams(TCreateParams &params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  virtual void Change();
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();
  // Paints an item of an owner-drawn box on Canvas, whose brush and font are set for the item's
  // state: OnDrawItem when there is one, else the item's text on the item's background.
  virtual void DrawItem(int index, RECT rect, TOwnerDrawState state);
  // The height of an item of a csOwnerDrawVariable box, ItemHeight unless OnMeasureItem changes it.
  virtual void MeasureItem(int index, int &height);
  // The procedure of the edit and list windows inside the box: their keys
  // reach KeyDown and KeyPress (and OnKeyPress may change or drop a typed
  // character), and the mouse over them counts as over the box.
  virtual void ComboWndProc(TMessage &message, HWND child);

private:
  friend class TComboBoxItems;
  void SelectionChanged();
  void AdjustDropDown();
  void TrackChildMouse(const TMessage &message, HWND child);
  void SubclassChildren(bool attach);
  bool CursorInside() const;
  void SetTextQuietly(const std::wstring &text);
  bool ListOnly() const { return FStyle >= csDropDownList; }
  bool OwnerDrawn() const { return FStyle >= csOwnerDrawFixed; }
  std::wstring InCase(std::wstring text) const;
  int SortedIndex(const std::wstring &s) const;
  void SendStoredItems(std::size_t first);
  void SendPendingItems();
  void SendItemObjects();
  void DrawListItem(const DRAWITEMSTRUCT &item);
  void MeasureListItem(MEASUREITEMSTRUCT &item);
  static LRESULT ChildProc(HWND, UINT, WPARAM, LPARAM, void *);
  std::unique_ptr<TStrings> FItems;
  std::vector<TStringItem> FItemStore;
  TControlCanvas FCanvas;
  TComboBoxStyle FStyle = csDropDown;
  int FItemHeight = 16;
  bool FSorted = false;
  TEditCharCase FCharCase = ecNormal;
  int FMaxLength = 0;
  int FItemIndex = -1; // while there is no window
  int FQuiet = 0;      // text being set by code: its edit notifications are not the user's
  // The window's list is still empty while the box holds items: a native box takes a tenth of a
  // millisecond per item under Wine, so the list is filled only when something first needs it.
  bool FItemsPending = false;
};

class TComboBox : public TCustomComboBox {
public:
  using TCustomComboBox::TCustomComboBox;
  std::wstring ClassName() const override { return L"TComboBox"; }
};
