#include "ui/ComboBox.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "ui/ApplicationHost.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/LayoutReader.h"
#include "ui/WindowSubclass.h"

namespace {

// The order the user's locale gives, case ignored: negative, zero or positive.
int CompareText(const std::wstring &a, const std::wstring &b) {
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()),
                        b.c_str(), static_cast<int>(b.size())) -
         CSTR_EQUAL;
}

// What makes a box whose list is still empty fill it first: the user acting on the box (a click, a
// key, the wheel) and every item message but those that never look at the items. The focus alone
// does not: a window gives it to its first box as it opens, and nothing in the focus reads the list.
bool NeedsItems(UINT msg, WPARAM wParam) {
  switch (msg) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
  case WM_CHAR:
  case WM_MOUSEWHEEL:
    return true;
  case CB_GETEDITSEL:
  case CB_SETEDITSEL:
  case CB_LIMITTEXT:
  case CB_GETDROPPEDSTATE:
  case CB_GETDROPPEDCONTROLRECT:
    return false;
  // An item's own height, not the selection field's (-1).
  case CB_GETITEMHEIGHT:
  case CB_SETITEMHEIGHT:
    return static_cast<int>(wParam) >= 0;
  case CB_GETEXTENDEDUI:
  case CB_SETEXTENDEDUI:
  case CB_GETDROPPEDWIDTH:
  case CB_SETDROPPEDWIDTH:
  case CB_GETCOMBOBOXINFO:
    return false;
  }
  return msg >= CB_GETEDITSEL && msg <= CB_MSGMAX;
}

} // namespace

// The items live in the box and, while it exists, in its window's list too,
// in the same order: the box sorts, the window is only told where each goes.
class TComboBoxItems : public TStrings {
public:
  explicit TComboBoxItems(TCustomComboBox &box) : FBox(box) {}
  int Count() const override { return static_cast<int>(Store().size()); }
  std::wstring Strings(int index) const override {
    CheckIndex(index, Count());
    return Store()[index].String;
  }
  int Add(const std::wstring &s) override {
    int index = FBox.FSorted ? FBox.SortedIndex(FBox.InCase(s)) : Count();
    Insert(index, s);
    return index;
  }
  void Insert(int index, const std::wstring &s) override {
    CheckIndex(index, Count() + 1);
    Store().insert(Store().begin() + index, {FBox.InCase(s), nullptr});
    if (HWND wnd = Window())
      SendMessageW(wnd, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(Store()[index].String.c_str()));
  }
  void Delete(int index) override {
    CheckIndex(index, Count());
    Store().erase(Store().begin() + index);
    if (HWND wnd = Window()) SendMessageW(wnd, CB_DELETESTRING, index, 0);
  }
  void Clear() override {
    Store().clear();
    FBox.FItemIndex = -1;
    FBox.FItemsPending = false;
    if (HWND wnd = FBox.WindowHandle()) SendMessageW(wnd, CB_RESETCONTENT, 0, 0);
  }
  TObject *Objects(int index) const override {
    CheckIndex(index, Count());
    return Store()[index].Object;
  }
  void SetObjects(int index, TObject *object) override {
    CheckIndex(index, Count());
    Store()[index].Object = object;
    if (HWND wnd = Window()) SendMessageW(wnd, CB_SETITEMDATA, index, reinterpret_cast<LPARAM>(object));
  }

private:
  std::vector<TStringItem> &Store() const { return FBox.FItemStore; }
  // The window whose list mirrors the items; none while the list waits to be filled.
  HWND Window() const { return FBox.FItemsPending ? nullptr : FBox.WindowHandle(); }
  TCustomComboBox &FBox;
};

TCustomComboBox::TCustomComboBox(TComponent *owner)
    : TWinControl(owner), FItems(std::make_unique<TComboBoxItems>(*this)),
      FCanvas([this] { return Handle(); }) {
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
      SubclassWindow(child, ChildProc, this);
    else
      RemoveSubclass(child);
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
  static const DWORD styles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST,
                                 CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                 CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS};
  static const DWORD cases[] = {0, CBS_UPPERCASE, CBS_LOWERCASE};
  params.Style |= styles[FStyle] | cases[FCharCase] | CBS_AUTOHSCROLL | WS_VSCROLL;
}

void TCustomComboBox::CreateWnd() {
  std::wstring text = FText;
  TWinControl::CreateWnd();
  FItemsPending = !FItemStore.empty();
  if (FItemIndex >= 0) SendMessageW(FHandle, CB_SETCURSEL, FItemIndex, 0);
  if (FMaxLength) SendMessageW(FHandle, CB_LIMITTEXT, FMaxLength, 0);
  if (!ListOnly() && GetText() != text) SetTextQuietly(text);
  SubclassChildren(true);
}

void TCustomComboBox::AddItems(const std::vector<std::wstring> &items) {
  // A sorted box places each item where it belongs.
  if (FSorted) {
    for (const std::wstring &item : items)
      FItems->Add(item);
    return;
  }
  const std::size_t first = FItemStore.size();
  for (const std::wstring &item : items)
    FItemStore.push_back({InCase(item), nullptr});
  if (!FHandle || FItemsPending) return;
  if (first == 0)
    FItemsPending = true;
  else
    SendStoredItems(first);
}

// The text is set again after the items, as the system picks the list's current item from the
// text when it is set; the edit keeps its selection.
void TCustomComboBox::SendPendingItems() {
  if (!FHandle || !std::exchange(FItemsPending, false)) return;
  SendStoredItems(0);
  SendItemObjects();
  if (ListOnly()) return;
  const auto selection = static_cast<DWORD>(SendMessageW(FHandle, CB_GETEDITSEL, 0, 0));
  SetTextQuietly(GetText());
  SendMessageW(FHandle, CB_SETEDITSEL, 0, selection);
}

void TCustomComboBox::DefaultHandler(TMessage &message) {
  if (FItemsPending && NeedsItems(message.Msg, message.WParam)) SendPendingItems();
  TWinControl::DefaultHandler(message);
}

// The stored items from the first on, in one go: storage reserved and redraw off, since a box
// given one item at a time grows and repaints its list for each.
void TCustomComboBox::SendStoredItems(std::size_t first) {
  if (first >= FItemStore.size()) return;
  std::size_t chars = 0;
  for (std::size_t i = first; i < FItemStore.size(); ++i)
    chars += FItemStore[i].String.size() + 1;
  SendMessageW(FHandle, WM_SETREDRAW, FALSE, 0);
  SendMessageW(FHandle, CB_INITSTORAGE, FItemStore.size() - first, chars * sizeof(wchar_t));
  for (std::size_t i = first; i < FItemStore.size(); ++i)
    SendMessageW(FHandle, CB_INSERTSTRING, -1, reinterpret_cast<LPARAM>(FItemStore[i].String.c_str()));
  SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
}

void TCustomComboBox::SendItemObjects() {
  for (size_t i = 0; i < FItemStore.size(); ++i)
    if (FItemStore[i].Object)
      SendMessageW(FHandle, CB_SETITEMDATA, i, reinterpret_cast<LPARAM>(FItemStore[i].Object));
}

void TCustomComboBox::DestroyWnd() {
  FItemIndex = ItemIndex();
  FItemsPending = false;
  FCanvas.FreeHandle();
  TWinControl::DestroyWnd();
}

int TCustomComboBox::ItemHeight() const {
  if (OwnerDrawn() || !FHandle) return FItemHeight;
  return static_cast<int>(SendMessageW(FHandle, CB_GETITEMHEIGHT, 0, 0));
}

// The system asks for the heights only when the window is made.
void TCustomComboBox::SetItemHeight(int height) {
  if (height <= 0 || height == FItemHeight) return;
  FItemHeight = height;
  if (OwnerDrawn()) RecreateWnd();
}

void TCustomComboBox::SetSorted(bool sorted) {
  if (sorted == FSorted) return;
  FSorted = sorted;
  if (!sorted) return;
  std::stable_sort(FItemStore.begin(), FItemStore.end(), [](const TStringItem &a, const TStringItem &b) {
    return CompareText(a.String, b.String) < 0;
  });
  RecreateWnd();
}

void TCustomComboBox::SetCharCase(TEditCharCase charCase) {
  if (charCase == FCharCase) return;
  FCharCase = charCase;
  for (TStringItem &item : FItemStore)
    item.String = InCase(item.String);
  FText = InCase(FText);
  RecreateWnd();
}

void TCustomComboBox::SetMaxLength(int length) {
  FMaxLength = std::max(0, length);
  if (FHandle) SendMessageW(FHandle, CB_LIMITTEXT, FMaxLength, 0);
}

std::wstring TCustomComboBox::InCase(std::wstring text) const {
  if (FCharCase == ecUpperCase) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  if (FCharCase == ecLowerCase) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// After the items equal to it, so that equal items keep the order they came in.
int TCustomComboBox::SortedIndex(const std::wstring &s) const {
  auto place = std::upper_bound(
      FItemStore.begin(), FItemStore.end(), s,
      [](const std::wstring &value, const TStringItem &item) { return CompareText(value, item.String) < 0; });
  return static_cast<int>(place - FItemStore.begin());
}

void TCustomComboBox::SetStyle(TComboBoxStyle style) {
  if (style == FStyle) return;
  FStyle = style;
  RecreateWnd();
}

int TCustomComboBox::ItemIndex() const {
  if (!FHandle) return FItemIndex;
  // Choosing an item fills the list first: a list never filled has had nothing chosen in it.
  if (FItemsPending) return -1;
  return static_cast<int>(SendMessageW(FHandle, CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= FItems->Count()) index = -1;
  FItemIndex = index;
  if (FHandle) {
    SendMessageW(FHandle, CB_SETCURSEL, index, 0);
  } else if (index >= 0) {
    FText = FItemStore[index].String;
  }
}

std::wstring TCustomComboBox::GetText() const {
  if (!FHandle && ListOnly()) return FItemIndex >= 0 ? FItemStore[FItemIndex].String : L"";
  return TWinControl::GetText();
}

void TCustomComboBox::StoreText(const std::wstring &text) {
  if (ListOnly()) {
    SetItemIndex(FItems->IndexOf(text));
    return;
  }
  FText = InCase(text);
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

void TCustomComboBox::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::DrawItem(int index, RECT rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  FCanvas.FillRect(rect);
  FCanvas.TextOut(rect.left + 2, rect.top, FItemStore[index].String);
}

void TCustomComboBox::MeasureItem(int index, int &height) {
  if (OnMeasureItem) OnMeasureItem(this, index, height);
}

// The canvas is lent the item's DC for the paint only.
void TCustomComboBox::DrawListItem(const DRAWITEMSTRUCT &item) {
  const TOwnerDrawState state = LOWORD(item.itemState);
  canvas_dc lent(FCanvas, item.hDC);
  FCanvas.Font.Assign(Font);
  FCanvas.Brush.Color = Color();
  if (state & odSelected) {
    FCanvas.Brush.Color = clHighlight;
    FCanvas.Font.SetColor(clHighlightText);
  }
  const int index = static_cast<int>(item.itemID);
  if (index >= 0 && index < FItems->Count())
    DrawItem(index, item.rcItem, state);
  else
    FCanvas.FillRect(item.rcItem);
  if (state & odFocused) DrawFocusRect(item.hDC, &item.rcItem);
}

// The selection field (index -1) and a fixed box's items are all ItemHeight high.
void TCustomComboBox::MeasureListItem(MEASUREITEMSTRUCT &item) {
  int height = FItemHeight;
  const int index = static_cast<int>(item.itemID);
  if (FStyle == csOwnerDrawVariable && index >= 0) MeasureItem(index, height);
  item.itemHeight = height;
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
  if (index >= 0 && !ListOnly()) SetTextQuietly(FItemStore[index].String);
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
    case CBN_CLOSEUP:
      CloseUp();
      break;
    case CBN_SETFOCUS:
      // A click puts the focus into the inner edit, which the box's own window never hears of.
      if (TCustomForm *form = ParentForm()) form->FocusControlChanged(this);
      break;
    }
    return;
  case CN_DRAWITEM:
    DrawListItem(*reinterpret_cast<DRAWITEMSTRUCT *>(message.LParam));
    message.Result = TRUE;
    return;
  case CN_MEASUREITEM:
    MeasureListItem(*reinterpret_cast<MEASUREITEMSTRUCT *>(message.LParam));
    message.Result = TRUE;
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
  case WM_KILLFOCUS:
    message.Result = CallOriginalProc(child, message.Msg, message.WParam, message.LParam);
    // The system makes a combo box's edit show its selection without the focus too: a field the focus
    // has left shows none, as a plain edit does. The box's own passing of the focus to its edit is
    // no leaving.
    if (const HWND to = reinterpret_cast<HWND>(message.WParam); to == FHandle || IsChild(FHandle, to)) return;
    if (COMBOBOXINFO info{sizeof info}; GetComboBoxInfo(FHandle, &info) && info.hwndItem == child)
      SendMessageW(child, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    return;
  }
  message.Result = CallOriginalProc(child, message.Msg, message.WParam, message.LParam);
}

LRESULT TCustomComboBox::ChildProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, void *data) {
  auto *box = static_cast<TCustomComboBox *>(data);
  if (msg == WM_NCDESTROY) return CallOriginalProc(wnd, msg, wParam, lParam);
  TMessage m{msg, wParam, lParam, 0};
  try {
    if (box->FItemsPending && NeedsItems(msg, wParam)) box->SendPendingItems();
    box->ComboWndProc(m, wnd);
  } catch (...) {
    ApplicationHost().HandleException(box);
  }
  return m.Result;
}

bool TCustomComboBox::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                    TLayoutContext &context) {
  if (path == L"Style")
    SetStyle(context.Enum(
        value, {L"csDropDown", L"csSimple", L"csDropDownList", L"csOwnerDrawFixed", L"csOwnerDrawVariable"},
        FStyle));
  else if (path == L"ItemHeight")
    SetItemHeight(context.Integer(value));
  else if (path == L"Sorted")
    SetSorted(context.Boolean(value));
  else if (path == L"CharCase")
    SetCharCase(context.Enum(value, {L"ecNormal", L"ecUpperCase", L"ecLowerCase"}, FCharCase));
  else if (path == L"MaxLength")
    SetMaxLength(context.Integer(value));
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
  else if (path == L"OnCloseUp")
    OnCloseUp = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnDrawItem")
    OnDrawItem = context.Handler<TDrawItemEvent>(value);
  else if (path == L"OnMeasureItem")
    OnMeasureItem = context.Handler<TMeasureItemEvent>(value);
  else
    return TWinControl::ApplyProperty(path, value, context);
  return true;
}
