// The combo box: a superclass of the system COMBOBOX control, an edit (or a
// fixed text) with a list of items.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/StringList.h"

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TCustomComboBox : public TWinControl {
public:
  explicit TCustomComboBox(TComponent *owner);
  ~TCustomComboBox() override;
  std::wstring ClassName() const override { return L"TCustomComboBox"; }

  // csDropDown: an edit with a list that drops down; csSimple: an edit over a
  // list always shown; csDropDownList: a text chosen from the list only.
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle style);
  TStrings &Items() { return *FItems; }
  // Appends many items at once: the list reserves room for them and is not redrawn item by item.
  void AddItems(const std::vector<std::wstring> &items);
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

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void WndProc(TMessage &message) override;

protected:
  std::wstring GetText() const override;
  void StoreText(const std::wstring &text) override;
  void CreateParams(TCreateParams &params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  virtual void Change();
  virtual void Select();
  virtual void DropDown();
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
  static LRESULT CALLBACK ChildProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  std::unique_ptr<TStrings> FItems;
  std::vector<std::wstring> FItemStore;
  TComboBoxStyle FStyle = csDropDown;
  int FItemIndex = -1; // while there is no window
  int FQuiet = 0;      // text being set by code: its edit notifications are not the user's
};

class TComboBox : public TCustomComboBox {
public:
  using TCustomComboBox::TCustomComboBox;
  std::wstring ClassName() const override { return L"TComboBox"; }
};
