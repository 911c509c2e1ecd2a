// The skin's own combo-box family, made straight over the system's COMBOBOX class: a list control
// with skin data and a bound label, the combo logic whose items live in the window, and the skinned
// box with its face, item drawing and type-ahead search. The image combo box and the shell's folder
// box descend from it.
#pragma once

#include "skin/controls/sControlPattern.h"
#include "ui/ComboBox.h"
#include "ui/StringList.h"

#include <memory>

// A list control: the operations every list offers, on whatever holds its items.
class TsCustomListControl : public TsLabelledControl<TWinControl> {
public:
  explicit TsCustomListControl(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsCustomListControl"; }
  void Loaded() override;

  virtual int GetCount() = 0;
  virtual int GetItemIndex() = 0;
  virtual void SetItemIndex(int Value) = 0;
  virtual void AddItem(const std::wstring &Item, TObject *Object) = 0;
  virtual void Clear() = 0;
  virtual void ClearSelection() = 0;
  virtual void CopySelection(TsCustomListControl &Destination) = 0;
  virtual void DeleteSelected() = 0;
  void MoveSelection(TsCustomListControl &Destination);
  virtual void SelectAll() = 0;

protected:
  void TakeSkinChange(TMessage &Message) override;
  bool SkinnedWndProc(TMessage &Message) override;
  void AfterInheritedWndProc(TMessage &Message) override;
};

class TsCommonCombo;

// The items of a family box: nothing is kept here, every operation is a message to the box's window.
class TsCustomComboBoxStrings : public TStrings {
public:
  explicit TsCustomComboBoxStrings(TsCommonCombo &Combo) : FCombo(Combo) {}

  int Count() const override;
  // Empty for an index the window does not have.
  std::wstring Strings(int Index) const override;
  // Raise EStringListError for an index the window does not have.
  TObject *Objects(int Index) const override;
  void SetObjects(int Index, TObject *Object) override;
  void Delete(int Index) override;
  // The box keeps its text.
  void Clear() override;
  // Stops and restarts the window's redrawing; the box is repainted when it restarts.
  void BeginUpdate();
  void EndUpdate();

protected:
  HWND Window() const;
  // The answer of an insertion, checked: EOutOfResources when the window took no string.
  static int Inserted(LRESULT Answer);
  TsCommonCombo &FCombo;
};

class TsComboBoxStrings : public TsCustomComboBoxStrings {
public:
  using TsCustomComboBoxStrings::TsCustomComboBoxStrings;
  int Add(const std::wstring &S) override;
  void Insert(int Index, const std::wstring &S) override;
};

// The combo logic: items and selection through the window, the dropped list's height, the inner
// edit and list, and the box's notifications.
class TsCommonCombo : public TsCustomListControl {
public:
  explicit TsCommonCombo(TComponent *Owner);
  ~TsCommonCombo() override;
  std::wstring ClassName() const override { return L"TsCommonCombo"; }
  void Loaded() override;

  int GetCount() override { return GetItemCount(); }
  int GetItemIndex() override;
  void SetItemIndex(int Value) override;
  void AddItem(const std::wstring &Item, TObject *Object) override;
  void Clear() override;
  void ClearSelection() override { SetItemIndex(-1); }
  void CopySelection(TsCustomListControl &Destination) override;
  void DeleteSelected() override;
  void SelectAll() override;
  int ItemIndex() { return GetItemIndex(); }

  TStrings &Items() { return *FItems; }
  void SetItems(const TStrings &Value);
  virtual int GetItemHeight() = 0;
  void SetItemHeight(int Value);
  virtual int GetItemCount() = 0;
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value) { FDropDownCount = Value; }
  // The most characters the edit takes; 0 for no limit, and a negative limit counts as none.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  bool DroppedDown() const;
  void SetDroppedDown(bool Value);
  // The inner edit or list has the focus.
  bool Focused() const override;
  // Canvas of the item drawing and of the face's text part.
  TControlCanvas &Canvas() { return FCanvas; }

  TNotifyEvent OnChange, OnSelect, OnDropDown, OnCloseUp;

protected:
  void WndProc(TMessage &Message) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  // Sizes the window for the rows the list drops with, just before it drops.
  virtual void AdjustDropDown();
  // The messages of the inner edit and list; they end in the child's own procedure.
  virtual void ComboWndProc(TMessage &Message, HWND Child);
  virtual void UpdateMargins() {}
  virtual void Change();
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();
  // Subclasses the inner edit and list the style gives the box.
  void SubclassChildren();

  std::unique_ptr<TsCustomComboBoxStrings> FItems;
  int FItemHeight = 16;
  HWND FEditHandle = nullptr, FListHandle = nullptr, FDropHandle = nullptr;
  bool FIsFocused = false;

private:
  void Notified(WORD Code);
  void SelectionChanged();
  void DroppingDown();
  static LRESULT ChildProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, void *Data);

  TControlCanvas FCanvas;
  int FMaxLength = 0;
  int FDropDownCount = 14;
  int FStoredItemIndex = -1;
  bool FAdjusting = false;
  bool FFocusChanged = false;
};

// The skinned box: window styles, the face painted from the skin at every paint, the item painters
// and type-ahead search.
class TsCommonComboBox : public TsCommonCombo {
public:
  explicit TsCommonComboBox(TComponent *Owner);
  ~TsCommonComboBox() override;
  std::wstring ClassName() const override { return L"TsCommonComboBox"; }

  int GetItemHeight() override;
  int GetItemCount() override { return FItems->Count(); }
  TComboBoxStyle Style() const { return FStyle; }
  virtual void SetStyle(TComboBoxStyle Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  // Typed keys search the items.
  bool AutoComplete = true;
  // A typed key opens the list, Tab closes it.
  bool AutoDropDown = false;
  // The drop-down button in the face; empty when the skin gives no glyph.
  TRect ButtonRect() const;

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

protected:
  void WndProc(TMessage &Message) override;
  void CreateParams(TCreateParams &Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  bool SkinnedWndProc(TMessage &Message) override;
  void UnskinnedWndProc(TMessage &Message) override;
  void PaintFace(const TsCacheInfo &CI) override;
  void KeyPress(wchar_t &Key) override;
  // Paints the whole face on DC, its text part last.
  void ShowFace(HDC DC);
  virtual void DrawItem(int Index, RECT Rect, TOwnerDrawState State);
  // A row of the dropped list, or the face's text part (State holds odComboBoxEdit), in the skin.
  virtual void DrawSkinnedItem(int Index, RECT Rect, TOwnerDrawState State) {}
  virtual void MeasureItem(int Index, int &Height);
  // Selects the first item beginning with Text; false when there is none.
  bool SelectItem(const std::wstring &Text);
  // The first item whose text begins with Text; -1 when none does.
  int FindItemBeginning(const std::wstring &Text);

  // When the last key was typed, and the text typed so far, for the search.
  DWORD FLastKeyTime = 0;
  std::wstring FFilter;

private:
  bool ListStyle() const { return FStyle >= csDropDownList; }
  bool HasEdit() const { return FStyle == csDropDown || FStyle == csSimple; }
  void DrawOwnerItem(const DRAWITEMSTRUCT &Item);
  void MeasureOwnerItem(MEASUREITEMSTRUCT &Item);
  void DeleteTyped();

  TComboBoxStyle FStyle = csDropDown;
  bool FSorted = false;
  TEditCharCase FCharCase = ecNormal;
  // The items and the selection while the window is made again.
  std::unique_ptr<TStringList> FSavedItems;
  int FSavedItemIndex = -1;
};
