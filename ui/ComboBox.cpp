#include "ui/ComboBox.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/Application.h"
#include "ui/Handles.h"
#include "ui/LayoutReader.h"

// The items live in the box and, while it exists, in its window's list too.
class TComboBoxItems : public TStrings {
public:
  explicit TComboBoxItems(TCustomComboBox &box) : FBox(box) {}
  int Count() const override { return static_cast<int>(Store().size()); }
  std::wstring Strings(int index) const override {
    CheckIndex(index, Count());
    return Store()[index];
  }
  void Insert(int index, const std::wstring &s) override {
    CheckIndex(index, Count() + 1);
    Store().insert(Store().begin() + index, s);
    if (HWND wnd = FBox.WindowHandle())
      SendMessageW(wnd, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(s.c_str()));
  }
  void Delete(int index) override {
    CheckIndex(index, Count());
    Store().erase(Store().begin() + index);
    if (HWND wnd = FBox.WindowHandle()) SendMessageW(wnd, CB_DELETESTRING, index, 0);
  }
  void Clear() override {
    Store().clear();
    FBox.FItemIndex = -1;
    if (HWND wnd = FBox.WindowHandle()) SendMessageW(wnd, CB_RESETCONTENT, 0, 0);
  }

private:
  std::vector<std::wstring> &Store() const { return FBox.FItemStore; }
  TCustomComboBox &FBox;
};

TCustomComboBox::TCustomComboBox(TComponent *owner)
    : TWinControl(owner), FItems(std::make_unique<TComboBoxItems>(*this)) {
  TabStop = true;
  ClickEvents = false;
  FWidth = 145, FHeight = 21;
}

// The inner windows must not reach a box that is being destroyed.
TCustomComboBox::~TCustomComboBox() { SubclassChildren(false); }

void TCustomComboBox::SubclassChildren(bool attach) {
  if (!FHandle) return;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(FHandle, &info);
  for (HWND child : {info.hwndItem, info.hwndList}) {
    if (!child || child == FHandle) continue;
    if (attach)
      SetWindowSubclass(child, ChildProc, 1, reinterpret_cast<DWORD_PTR>(this));
    else
      RemoveWindowSubclass(child, ChildProc, 1);
  }
}

bool TCustomComboBox::CursorInside() const {
  POINT cursor;
  RECT box;
  GetCursorPos(&cursor);
  GetWindowRect(FHandle, &box);
  return PtInRect(&box, cursor);
}

void TCustomComboBox::CreateParams(TCreateParams &params) {
  TWinControl::CreateParams(params);
  params.BaseClassName = L"COMBOBOX";
  static const DWORD styles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST};
  params.Style |= styles[FStyle] | CBS_AUTOHSCROLL | WS_VSCROLL;
}

void TCustomComboBox::CreateWnd() {
  std::wstring text = FText;
  TWinControl::CreateWnd();
  for (const std::wstring &item : FItemStore)
    SendMessageW(FHandle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  if (FItemIndex >= 0) SendMessageW(FHandle, CB_SETCURSEL, FItemIndex, 0);
  if (FStyle != csDropDownList && GetText() != text) SetTextQuietly(text);
  SubclassChildren(true);
}

void TCustomComboBox::AddItems(const std::vector<std::wstring> &items) {
  FItemStore.insert(FItemStore.end(), items.begin(), items.end());
  if (!FHandle) return;
  std::size_t chars = 0;
  for (const std::wstring &item : items)
    chars += item.size() + 1;
  SendMessageW(FHandle, WM_SETREDRAW, FALSE, 0);
  SendMessageW(FHandle, CB_INITSTORAGE, items.size(), chars * sizeof(wchar_t));
  for (const std::wstring &item : items)
    SendMessageW(FHandle, CB_INSERTSTRING, -1, reinterpret_cast<LPARAM>(item.c_str()));
  SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
}

void TCustomComboBox::DestroyWnd() {
  FItemIndex = ItemIndex();
  TWinControl::DestroyWnd();
}

void TCustomComboBox::SetStyle(TComboBoxStyle style) {
  if (style == FStyle) return;
  FStyle = style;
  RecreateWnd();
}

int TCustomComboBox::ItemIndex() const {
  if (!FHandle) return FItemIndex;
  return static_cast<int>(SendMessageW(FHandle, CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= FItems->Count()) index = -1;
  FItemIndex = index;
  if (FHandle) {
    SendMessageW(FHandle, CB_SETCURSEL, index, 0);
  } else if (index >= 0) {
    FText = FItemStore[index];
  }
}

std::wstring TCustomComboBox::GetText() const {
  if (!FHandle && FStyle == csDropDownList) return FItemIndex >= 0 ? FItemStore[FItemIndex] : L"";
  return TWinControl::GetText();
}

void TCustomComboBox::StoreText(const std::wstring &text) {
  if (FStyle == csDropDownList) {
    SetItemIndex(FItems->IndexOf(text));
    return;
  }
  FText = text;
  if (FHandle) SetTextQuietly(text);
}

void TCustomComboBox::SetTextQuietly(const std::wstring &text) {
  const scoped_increment quiet(FQuiet);
  SetWindowTextW(FHandle, text.c_str());
}

bool TCustomComboBox::DroppedDown() const {
  return FHandle && SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0);
}

void TCustomComboBox::SetDroppedDown(bool value) { SendMessageW(Handle(), CB_SHOWDROPDOWN, value, 0); }

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
  if (OnSelect) OnSelect(this);
}

void TCustomComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

// The system shows the list as tall as the box's window was made: make it
// tall enough for DropDownCount items just before it drops.
void TCustomComboBox::AdjustDropDown() {
  int count = std::max(1, std::min(FItems->Count(), DropDownCount));
  int itemHeight = static_cast<int>(SendMessageW(FHandle, CB_GETITEMHEIGHT, 0, 0));
  RECT r;
  GetWindowRect(FHandle, &r);
  SetWindowPos(FHandle, nullptr, 0, 0, r.right - r.left, (r.bottom - r.top) + itemHeight * count + 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// The list may show the chosen item before the edit does: the text is taken
// from the item.
void TCustomComboBox::SelectionChanged() {
  int index = ItemIndex();
  if (index >= 0 && FStyle != csDropDownList) SetTextQuietly(FItemStore[index]);
  Click();
  Select();
  Change();
}

void TCustomComboBox::WndProc(TMessage &message) {
  switch (message.Msg) {
  case CN_COMMAND:
    switch (HIWORD(message.WParam)) {
    case CBN_EDITCHANGE:
      if (!FQuiet) Change();
      break;
    case CBN_SELCHANGE:
      SelectionChanged();
      break;
    case CBN_DROPDOWN:
      AdjustDropDown();
      DropDown();
      break;
    case CBN_SETFOCUS:
      // A click puts the focus into the inner edit, which the box's own window never hears of.
      if (TCustomForm *form = ParentForm()) form->FocusControlChanged(this);
      break;
    }
    return;
  case WM_MOUSELEAVE:
    // Into the inner edit: still over the box.
    if (CursorInside()) return;
    break;
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
    // The inner edit and list take the box's colours.
    message.Msg += CN_BASE;
    TWinControl::WndProc(message);
    return;
  }
  TWinControl::WndProc(message);
}

void TCustomComboBox::TrackChildMouse(const TMessage &message, HWND child) {
  if (message.Msg == WM_MOUSEMOVE) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, child, 0};
    TrackMouseEvent(&track);
    SetMouseControl(this);
  } else if (message.Msg == WM_MOUSELEAVE && MouseControl() == this && !CursorInside()) {
    SetMouseControl(nullptr);
  }
}

void TCustomComboBox::ComboWndProc(TMessage &message, HWND child) {
  switch (message.Msg) {
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN: {
    WORD key = static_cast<WORD>(message.WParam);
    KeyDown(key, KeyboardShiftState());
    if (!key) return;
    message.WParam = key;
    break;
  }
  case WM_CHAR: {
    wchar_t key = static_cast<wchar_t>(message.WParam);
    KeyPress(key);
    if (!key) return;
    message.WParam = key;
    break;
  }
  case WM_KEYUP:
    if (OnKeyUp) {
      WORD key = static_cast<WORD>(message.WParam);
      OnKeyUp(this, key, KeyboardShiftState());
      if (!key) return;
    }
    break;
  case WM_MOUSEMOVE:
  case WM_MOUSELEAVE:
    TrackChildMouse(message, child);
    break;
  }
  message.Result = DefSubclassProc(child, message.Msg, message.WParam, message.LParam);
}

LRESULT CALLBACK TCustomComboBox::ChildProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data) {
  auto *box = reinterpret_cast<TCustomComboBox *>(data);
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(wnd, ChildProc, 1);
    return DefSubclassProc(wnd, msg, wParam, lParam);
  }
  TMessage m{msg, wParam, lParam, 0};
  try {
    box->ComboWndProc(m, wnd);
  } catch (...) {
    Application()->HandleException(box);
  }
  return m.Result;
}

bool TCustomComboBox::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                    TLayoutContext &context) {
  if (path == L"Style")
    SetStyle(context.Enum(value, {L"csDropDown", L"csSimple", L"csDropDownList"}, FStyle));
  else if (path == L"Items.Strings")
    FItems->Assign(value.AsStringList());
  else if (path == L"ItemIndex")
    SetItemIndex(context.Integer(value));
  else if (path == L"DropDownCount")
    DropDownCount = context.Integer(value);
  else if (path == L"OnChange")
    OnChange = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnSelect")
    OnSelect = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnDropDown")
    OnDropDown = context.Handler<TNotifyEvent>(value);
  else
    return TWinControl::ApplyProperty(path, value, context);
  return true;
}
