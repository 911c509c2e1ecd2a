/*
 * Builds a skinned combo box on the system's COMBOBOX window, which itself holds the items and the
 * selection. The box's notifications and the keys of its subclassed inner edit and list become
 * virtual calls such as Select, Change and KeyPress, and KeyPress runs the type-ahead search.
 * Because the items live in the window, DestroyWnd saves them with the selection and CreateWnd
 * puts them back. Skinned painting builds the face in the skin data's cache bitmap, copies it to
 * the window and then draws the text part over it.
 */
#include "skin/controls/sCommonCombo.h"

#include "skin/controls/sComboBoxGeometry.h"
#include "skin/controls/sComboFace.h"
#include "skin/sFrames.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinTables.h"
#include "ui/ApplicationHost.h"
#include "ui/Exceptions.h"
#include "ui/FocusWatch.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/WindowSubclass.h"

#include <algorithm>

namespace {

constexpr int ComboFamilyKind = 1;
// Keys typed further apart than this start a new search text in a list-style box.
constexpr DWORD TypeAheadPause = 500;
// The face's text part lies this far inside the box.
constexpr int TextInset = 3;

// The edit's selection as the box reports it: start and end, equal when nothing is selected or the
// box has no edit.
std::pair<int, int> EditSelection(HWND Box) {
  // The answer packs the start into the low 16 bits and the end into the high 16. CB_ERR is sorted
  // out first, since unpacked it would read as 65535 and 65535.
  const LRESULT Answer = SendMessageW(Box, CB_GETEDITSEL, 0, 0);
  if (Answer == CB_ERR) return {0, 0};
  return {LOWORD(Answer), HIWORD(Answer)};
}

// The messages after which a skinned list control's face is built again.
bool ChangesFace(UINT Msg) {
  // Both SkinnedWndProc and AfterInheritedWndProc ask this, so a message added here marks the face
  // stale before the window takes it and repaints the box afterwards.
  switch (Msg) {
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
  case CM_ENTER:
  case CM_EXIT:
  case CM_MOUSEENTER:
  case CM_MOUSELEAVE:
  case WM_MOVE:
  case WM_SIZE:
  case WM_MOUSEWHEEL:
  case CM_VISIBLECHANGED:
  case CM_ENABLEDCHANGED:
  case WM_SETFONT:
    return true;
  }
  return false;
}

} // namespace

// ---------------------------------------------------------------- the list control

TsCustomListControl::TsCustomListControl(TComponent *Owner) : TsLabelledControl(Owner, ComboFamilyKind) {
  if (SkinData->SkinSection().empty()) SkinData->SetSkinSection(L"COMBOBOX");
}

void TsCustomListControl::Loaded() {
  TsLabelledControl::Loaded();
  if (SkinData->IsSkinned()) AdoptComboSectionColors(*this, *SkinData);
}

void TsCustomListControl::MoveSelection(TsCustomListControl &Destination) {
  // The copy has to come first: deleting the item also removes its text and object from the source
  // list.
  CopySelection(Destination);
  DeleteSelected();
}

void TsCustomListControl::TakeSkinChange(TMessage &Message) {
  TakeComboSkinChange(*this, *SkinData, Message);
}

// Focus, mouse, size and state changes mark the face stale; it is repainted once the window has
// taken them (AfterInheritedWndProc), as the system's own handling paints over it.
bool TsCustomListControl::SkinnedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_VSCROLL:
    return true;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
  case CM_ENTER:
  case CM_EXIT:
    SkinData->HasFocus = Message.Msg == WM_SETFOCUS || Message.Msg == CM_ENTER;
    SkinData->MouseAbove = false;
    break;
  case CM_MOUSEENTER:
  case CM_MOUSELEAVE:
    // Hovering counts only while the box has no focus; a focus change has already cleared
    // MouseAbove, so the two states are not set together here.
    if (!SkinData->HasFocus) SkinData->MouseAbove = Message.Msg == CM_MOUSEENTER;
    break;
  }
  if (!ChangesFace(Message.Msg)) return TsLabelledControl::SkinnedWndProc(Message);
  SkinData->BGChanged = true;
  return false;
}

void TsCustomListControl::AfterInheritedWndProc(TMessage &Message) {
  if (ChangesFace(Message.Msg) && HandleAllocated()) Repaint();
}

// ---------------------------------------------------------------- the items

HWND TsCustomComboBoxStrings::Window() const { return FCombo.Handle(); }

int TsCustomComboBoxStrings::Count() const {
  return static_cast<int>(SendMessageW(Window(), CB_GETCOUNT, 0, 0));
}

// The length is asked first: an item may be longer than any buffer fixed in advance.
std::wstring TsCustomComboBoxStrings::Strings(int Index) const {
  const LRESULT Length = SendMessageW(Window(), CB_GETLBTEXTLEN, Index, 0);
  if (Length == CB_ERR) return {};
  // One extra character leaves room for the terminating null that CB_GETLBTEXT writes.
  std::wstring Text(static_cast<size_t>(Length) + 1, L'\0');
  const LRESULT Copied = SendMessageW(Window(), CB_GETLBTEXT, Index, reinterpret_cast<LPARAM>(Text.data()));
  if (Copied == CB_ERR) return {};
  // The length asked for beforehand may exceed the characters really copied, so the text is cut to
  // the copied count, which also drops the terminator.
  Text.resize(std::min<size_t>(static_cast<size_t>(Copied), static_cast<size_t>(Length)));
  return Text;
}

TObject *TsCustomComboBoxStrings::Objects(int Index) const {
  const LRESULT Data = SendMessageW(Window(), CB_GETITEMDATA, Index, 0);
  if (Data == CB_ERR) throw EStringListError(L"List index out of bounds");
  return reinterpret_cast<TObject *>(Data);
}

void TsCustomComboBoxStrings::SetObjects(int Index, TObject *Object) {
  SendMessageW(Window(), CB_SETITEMDATA, Index, reinterpret_cast<LPARAM>(Object));
}

void TsCustomComboBoxStrings::Delete(int Index) { SendMessageW(Window(), CB_DELETESTRING, Index, 0); }

void TsCustomComboBoxStrings::Clear() {
  // CB_RESETCONTENT empties the edit along with the list, so the text is read before it and set
  // again after it.
  const std::wstring Text = FCombo.Text();
  SendMessageW(Window(), CB_RESETCONTENT, 0, 0);
  FCombo.SetText(Text);
  FCombo.Update();
}

// No nesting count is kept: with two BeginUpdate calls, the first EndUpdate already turns
// redrawing on again.
void TsCustomComboBoxStrings::BeginUpdate() { SendMessageW(Window(), WM_SETREDRAW, FALSE, 0); }

void TsCustomComboBoxStrings::EndUpdate() {
  SendMessageW(Window(), WM_SETREDRAW, TRUE, 0);
  FCombo.Refresh();
}

int TsCustomComboBoxStrings::Inserted(LRESULT Answer) {
  // Both failure answers, CB_ERR (-1) and CB_ERRSPACE (-2), are negative; anything from 0 up is
  // the new item's index.
  if (Answer < 0) throw EOutOfResources(L"Unable to insert a line");
  return static_cast<int>(Answer);
}

int TsComboBoxStrings::Add(const std::wstring &S) {
  // In a box with CBS_SORT the window picks the place, so the returned index need not be the last
  // one.
  return Inserted(SendMessageW(Window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(S.c_str())));
}

void TsComboBoxStrings::Insert(int Index, const std::wstring &S) {
  // CB_INSERTSTRING puts the string exactly at Index, even in a sorted box, and an Index of -1
  // appends it.
  Inserted(SendMessageW(Window(), CB_INSERTSTRING, Index, reinterpret_cast<LPARAM>(S.c_str())));
}

// ---------------------------------------------------------------- the combo logic

TsCommonCombo::TsCommonCombo(TComponent *Owner)
    : TsCustomListControl(Owner), FCanvas([this] { return Handle(); }) {
  // FItems is still null when this constructor ends; the descendant's constructor has to create it
  // before any item method is called.
  TabStop = true;
  // The window reports its clicks through notifications.
  ClickEvents = false;
  FWidth = 145, FHeight = 22;
}

// The inner windows must not reach a box that is being destroyed.
TsCommonCombo::~TsCommonCombo() {
  // The inner windows may already have gone together with the box's window, hence the IsWindow
  // test before the subclass is removed.
  for (HWND Child : {FEditHandle, FListHandle})
    if (Child && IsWindow(Child)) RemoveSubclass(Child);
}

void TsCommonCombo::Loaded() {
  TsCustomListControl::Loaded();
  // This follows the inherited Loaded because SetItemIndex merely stores the value again for as
  // long as IsLoading holds.
  if (FStoredItemIndex != -1) SetItemIndex(FStoredItemIndex);
}

int TsCommonCombo::GetItemIndex() {
  // Until loading is over and a window exists, the stored index stands in for the window's
  // selection. Both use -1 for no selection, as CB_GETCURSEL then answers CB_ERR.
  if (IsLoading() || !HandleAllocated()) return FStoredItemIndex;
  return static_cast<int>(SendMessageW(FHandle, CB_GETCURSEL, 0, 0));
}

void TsCommonCombo::SetItemIndex(int Value) {
  if (IsLoading() || !HandleAllocated()) {
    FStoredItemIndex = Value;
    return;
  }
  if (Value == GetItemIndex()) return;
  // CB_SETCURSEL sends no CBN_SELCHANGE, so a selection set from code raises neither Click nor
  // OnSelect nor OnChange.
  SendMessageW(FHandle, CB_SETCURSEL, Value, 0);
  if (SkinData->SkinManager() && SkinData->SkinManager()->IsValidSkinIndex(SkinData->SkinIndex)) Repaint();
}

void TsCommonCombo::AddItem(const std::wstring &Item, TObject *Object) { FItems->AddObject(Item, Object); }

void TsCommonCombo::Clear() {
  // The items' own Clear puts the box's text back, so the text has to be emptied separately.
  SetText(L"");
  FItems->Clear();
  FStoredItemIndex = -1;
}

void TsCommonCombo::CopySelection(TsCustomListControl &Destination) {
  const int Index = GetItemIndex();
  // Only the text and the object pointer are handed over; with nothing selected, Destination is
  // left as it was.
  if (Index != -1) Destination.AddItem(FItems->Strings(Index), FItems->Objects(Index));
}

void TsCommonCombo::DeleteSelected() {
  const int Index = GetItemIndex();
  if (Index != -1) FItems->Delete(Index);
}

// An end position of -1 stretches the selection to the end of the text.
void TsCommonCombo::SelectAll() { SendMessageW(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1)); }

void TsCommonCombo::SetItems(const TStrings &Value) {
  // The old items go before Value is read, so Value has to be a list other than this box's own
  // Items.
  FItems->Clear();
  for (int i = 0; i < Value.Count(); ++i)
    FItems->AddObject(Value.Strings(i), Value.Objects(i));
}

// The system asks for the owner-drawn heights only when the window is made.
void TsCommonCombo::SetItemHeight(int Value) {
  if (Value <= 0) return;
  FItemHeight = Value;
  if (!HandleAllocated()) return;
  // Index 0 addresses the list's rows; the height of the selection field would need -1.
  SendMessageW(FHandle, CB_SETITEMHEIGHT, 0, Value);
  RecreateWnd();
}

void TsCommonCombo::SetMaxLength(int Value) {
  // Clamping before the comparison makes -5 on an unlimited box count as no change.
  Value = std::max(Value, 0);
  if (Value == FMaxLength) return;
  FMaxLength = Value;
  if (HandleAllocated()) SendMessageW(FHandle, CB_LIMITTEXT, FMaxLength, 0);
}

bool TsCommonCombo::DroppedDown() const {
  // A box without a window counts as closed.
  return FHandle && SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TsCommonCombo::SetDroppedDown(bool Value) {
  SendMessageW(Handle(), CB_SHOWDROPDOWN, Value, 0);
  InvalidateRect(FHandle, nullptr, TRUE);
}

bool TsCommonCombo::Focused() const {
  if (!FHandle) return false;
  // The focus often sits in the inner edit or list, so the box's own handle alone would not tell.
  return HasFocus(FHandle) || HasFocus(FEditHandle) || HasFocus(FListHandle);
}

void TsCommonCombo::CreateWnd() {
  TsCustomListControl::CreateWnd();
  SendMessageW(FHandle, CB_LIMITTEXT, FMaxLength, 0);
  // The child handles start empty for each new window; the descendant's CreateWnd fills in those
  // its style has.
  FEditHandle = FListHandle = nullptr;
}

void TsCommonCombo::DestroyWnd() {
  FCanvas.FreeHandle();
  // The subclasses are removed and the handles cleared while the inner windows still exist, before
  // the inherited call destroys the box's window.
  for (HWND Child : {FEditHandle, FListHandle})
    if (Child) RemoveSubclass(Child);
  FEditHandle = FListHandle = FDropHandle = nullptr;
  TsCustomListControl::DestroyWnd();
}

void TsCommonCombo::SubclassChildren() {
  // The box passes itself as the data pointer that ChildProc casts back, so it must outlive the
  // subclass; DestroyWnd and the destructor both undo it.
  for (HWND Child : {FEditHandle, FListHandle})
    if (Child) SubclassWindow(Child, ChildProc, this);
}

void TsCommonCombo::WndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_SIZE:
    // The size change comes from AdjustDropDown, so it goes straight to the system without marking
    // the face stale or repainting it.
    if (FAdjusting) return DefaultHandler(Message);
    break;
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
  case WM_CTLCOLORSTATIC:
    // The inner edit and list take the box's colours.
    Message.Msg += CN_BASE;
    break;
  case CN_COMMAND:
    Notified(HIWORD(Message.WParam));
    return;
  case WM_GETDLGCODE:
    // The inherited answer has to be there first, as the flag is added to it. With the list open,
    // the box asks for Enter and Escape too, which a dialog would otherwise take.
    TsCustomListControl::WndProc(Message);
    if (DroppedDown()) Message.Result |= DLGC_WANTALLKEYS;
    return;
  }
  TsCustomListControl::WndProc(Message);
}

void TsCommonCombo::Notified(WORD Code) {
  switch (Code) {
  case CBN_SELCHANGE:
    SelectionChanged();
    break;
  case CBN_DBLCLK:
    if (OnDblClick) OnDblClick(this);
    break;
  case CBN_SETFOCUS:
  case CBN_KILLFOCUS:
    // FFocusChanged records that the focus moved at all and FIsFocused where it ended;
    // DroppingDown reads both after the drop-down handler has run.
    FIsFocused = SkinData->HasFocus = Code == CBN_SETFOCUS;
    FFocusChanged = true;
    // A click puts the focus into the inner edit, which the box's own window never hears of.
    if (TCustomForm *Form = ParentForm(); Form && FIsFocused) Form->FocusControlChanged(this);
    break;
  case CBN_EDITCHANGE:
    Change();
    break;
  case CBN_DROPDOWN:
    DroppingDown();
    break;
  case CBN_CLOSEUP:
    // The glyph state depends on whether the list is open, so the face is stale once it closes.
    // The repaint comes before OnCloseUp runs.
    SkinData->BGChanged = true;
    Repaint();
    CloseUp();
    break;
  }
}

// The edit shows the chosen item before the system gets round to it; a failing click handler does
// not keep the selection from being reported.
void TsCommonCombo::SelectionChanged() {
  const int Index = GetItemIndex();
  if (Index >= 0 && FEditHandle) SetText(FItems->Strings(Index));
  try {
    Click();
  } catch (...) {
  }
  Select();
}

// A handler of the drop-down that moved the focus away closes the list again.
void TsCommonCombo::DroppingDown() {
  // Cleared just before the handler, so that only a focus change during the drop-down counts.
  FFocusChanged = false;
  DropDown();
  AdjustDropDown();
  if (!FFocusChanged) return;
  // Both messages are posted rather than sent, so they are handled after this notification has
  // returned. The list is told to close only if the focus did not come back to the box.
  PostMessageW(FHandle, WM_CANCELMODE, 0, 0);
  if (!FIsFocused) PostMessageW(FHandle, CB_SHOWDROPDOWN, FALSE, 0);
}

// The system drops the list as tall as the box's window: DropDownCount rows, at least one.
void TsCommonCombo::AdjustDropDown() {
  // With 5 items and a DropDownCount of 14 there are 5 rows; an empty list, or a count of zero or
  // less, still gives one. At row height 16 and box height 22 the window becomes 16 * 5 + 22 + 2 =
  // 104 pixels high.
  const int Rows = std::max(std::min(FDropDownCount, GetItemCount()), 1);
  {
    // The flag is up only for this call, whose WM_SIZE would otherwise mark the skinned face stale
    // and repaint it.
    const scoped_flag Adjusting(FAdjusting);
    SetWindowPos(FDropHandle, nullptr, 0, 0, Width(), GetItemHeight() * Rows + Height() + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  }
  // The call above hid the window while sizing it, so it is shown again here with size, place and
  // order untouched.
  SetWindowPos(FDropHandle, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TsCommonCombo::Change() {
  // Values set while the box is loading are not reported as changes.
  if (IsLoading()) return;
  Changed();
  UpdateMargins();
  if (SkinData->IsSkinned() && FHandle) {
    const RECT Text{TextInset, TextInset, Width() - TextInset, Height() - TextInset};
    // Only the part inside the inset is redrawn, without erasing: for a box of 145 by 22 that is
    // 3, 3 to 142, 19.
    InvalidateRect(FHandle, &Text, FALSE);
  }
  if (OnChange) OnChange(this);
}

void TsCommonCombo::Select() {
  // OnSelect takes the place of Change: a box with an OnSelect handler does not raise OnChange for
  // a choice from the list.
  if (OnSelect)
    OnSelect(this);
  else
    Change();
}

void TsCommonCombo::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

void TsCommonCombo::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

void TsCommonCombo::ComboWndProc(TMessage &Message, HWND Child) {
  switch (Message.Msg) {
  case WM_GETDLGCODE:
    // The inner window answers for itself while the list is open, so that Enter and Escape arrive
    // here as WM_CHAR and can close it.
    if (DroppedDown()) {
      Message.Result = DLGC_WANTALLKEYS;
      return;
    }
    break;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    // Keys that reach the inner list go to its own procedure without KeyDown.
    if (Child != FListHandle) {
      WORD Key = static_cast<WORD>(Message.WParam);
      KeyDown(Key, KeyboardShiftState());
      // A handler that sets the key to 0 has used it up, so the child's procedure does not see it;
      // a replaced key is passed on in its new form.
      if (!Key) return;
      Message.WParam = Key;
    }
    break;
  case WM_CHAR: {
    wchar_t Key = static_cast<wchar_t>(Message.WParam);
    KeyPress(Key);
    if (!Key) return;
    // With the list open, Enter and Escape only close it. They are tested after KeyPress, so a
    // handler can still take or change them.
    if ((Key == VK_RETURN || Key == VK_ESCAPE) && DroppedDown()) {
      SetDroppedDown(false);
      return;
    }
    Message.WParam = Key;
    break;
  }
  }
  // The child's own procedure runs first on WM_SETFONT because an edit may reset its margins for
  // the new font; they are set back to 0 afterwards.
  Message.Result = CallOriginalProc(Child, Message.Msg, Message.WParam, Message.LParam);
  if (Message.Msg == WM_SETFONT && Child == FEditHandle)
    SendMessageW(Child, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

LRESULT TsCommonCombo::ChildProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, void *Data) {
  auto *Box = static_cast<TsCommonCombo *>(Data);
  // The child is going away, so its last message goes to its own procedure without involving the
  // box.
  if (Msg == WM_NCDESTROY) return CallOriginalProc(Wnd, Msg, WParam, LParam);
  TMessage M{Msg, WParam, LParam, 0};
  // An exception must not pass through the system's window call, so it is reported here and Result
  // keeps whatever value it had.
  try {
    Box->ComboWndProc(M, Wnd);
  } catch (...) {
    ApplicationHost().HandleException(Box);
  }
  return M.Result;
}

// ---------------------------------------------------------------- the skinned box

TsCommonComboBox::TsCommonComboBox(TComponent *Owner) : TsCommonCombo(Owner) {
  FItems = std::make_unique<TsComboBoxStrings>(*this);
}

TsCommonComboBox::~TsCommonComboBox() = default;

void TsCommonComboBox::CreateParams(TCreateParams &Params) {
  TsCommonCombo::CreateParams(Params);
  Params.BaseClassName = L"COMBOBOX";
  // Both tables are indexed by the enum values, so their entries have to stay in the order of
  // TComboBoxStyle and TEditCharCase.
  static const DWORD Styles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST,
                                 CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                 CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE};
  static const DWORD Cases[] = {0, CBS_UPPERCASE, CBS_LOWERCASE};
  Params.Style |= WS_VSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL | Styles[FStyle] | Cases[FCharCase];
  if (FSorted) Params.Style |= CBS_SORT;
}

// A window made again gets the items and the selection of the one it replaces; the inner edit and
// list of the styles that have them are subclassed.
void TsCommonComboBox::CreateWnd() {
  TsCommonCombo::CreateWnd();
  // In this box the list's height is governed by the COMBOBOX window itself, so that is the window
  // AdjustDropDown sizes.
  FDropHandle = FHandle;
  // Moving the list out leaves FSavedItems empty, so a later window does not receive the same
  // items again unless DestroyWnd saves them anew.
  if (const std::unique_ptr<TStringList> Saved = std::move(FSavedItems)) {
    SetItems(*Saved);
    if (FSavedItemIndex != -1) SendMessageW(FHandle, CB_SETCURSEL, FSavedItemIndex, 0);
  } else if (const int Stored = GetItemIndex(); Stored != -1 && !IsLoading()) {
    SendMessageW(FHandle, CB_SETCURSEL, Stored, 0);
  }
  if (!HasEdit()) return;
  HWND Child = GetWindow(FHandle, GW_CHILD);
  // In the simple style the first child is taken as the list and the one after it as the edit; in
  // the drop-down style the edit is the first child.
  if (FStyle == csSimple) {
    FListHandle = Child;
    Child = GetWindow(Child, GW_HWNDNEXT);
  }
  FEditHandle = Child;
  SubclassChildren();
  if (FEditHandle) SendMessageW(FEditHandle, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

void TsCommonComboBox::DestroyWnd() {
  // This must happen before the inherited call, since the items vanish with the window. Nothing is
  // saved for an empty list or for a box that is itself being destroyed.
  if (!IsDestroying() && FItems->Count() > 0) {
    FSavedItemIndex = GetItemIndex();
    FSavedItems = std::make_unique<TStringList>();
    for (int i = 0; i < FItems->Count(); ++i)
      FSavedItems->AddObject(FItems->Strings(i), FItems->Objects(i));
  }
  TsCommonCombo::DestroyWnd();
}

int TsCommonComboBox::GetItemHeight() {
  // Owner-drawn styles use the height set by the program; the other styles ask the window, which
  // derives its row height from the font.
  if (FStyle >= csOwnerDrawFixed || !HandleAllocated()) return FItemHeight;
  return static_cast<int>(SendMessageW(FHandle, CB_GETITEMHEIGHT, 0, 0));
}

void TsCommonComboBox::SetStyle(TComboBoxStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  // The style is read only in CreateParams, so an existing window is made again; DestroyWnd and
  // CreateWnd carry the items across. SetSorted and SetCharCase work the same way.
  if (HandleAllocated()) RecreateWnd();
}

void TsCommonComboBox::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TsCommonComboBox::SetCharCase(TEditCharCase Value) {
  if (Value == FCharCase) return;
  FCharCase = Value;
  if (HandleAllocated()) RecreateWnd();
}

TRect TsCommonComboBox::ButtonRect() const {
  const TsMaskData *Glyph = ComboGlyphMask(*SkinData);
  if (!Glyph) return {};
  const TPoint Size = MaskSize(*Glyph);
  return ComboGlyphButtonRect(Width(), Height(), Size.X, Size.Y);
}

void TsCommonComboBox::WndProc(TMessage &Message) {
  switch (Message.Msg) {
  case CN_DRAWITEM:
    DrawOwnerItem(*reinterpret_cast<const DRAWITEMSTRUCT *>(Message.LParam));
    Message.Result = TRUE;
    return;
  case CN_MEASUREITEM:
    MeasureOwnerItem(*reinterpret_cast<MEASUREITEMSTRUCT *>(Message.LParam));
    Message.Result = TRUE;
    return;
  }
  TsCommonCombo::WndProc(Message);
}

// The face is built again at every paint, whatever changed.
bool TsCommonComboBox::SkinnedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_PAINT:
    // A caller that supplies its own DC gets the face drawn there; otherwise paint_dc brackets the
    // drawing, so that the window's update region is validated.
    if (Message.WParam) {
      ShowFace(reinterpret_cast<HDC>(Message.WParam));
    } else {
      const paint_dc Paint(FHandle);
      ShowFace(Paint.get());
    }
    return true;
  case WM_PRINT:
    if (Message.WParam) ShowFace(reinterpret_cast<HDC>(Message.WParam));
    return true;
  case WM_ERASEBKGND:
    // The background is reported as erased without drawing it, because the face covers the whole
    // box at the next paint and erasing would flicker.
    Message.Result = 1;
    return true;
  }
  return TsCommonCombo::SkinnedWndProc(Message);
}

void TsCommonComboBox::UnskinnedWndProc(TMessage &Message) {
  if (Message.Msg == WM_ERASEBKGND && Message.WParam) {
    const RECT Client = ClientRect();
    FillSolidRect(reinterpret_cast<HDC>(Message.WParam), {0, 0, Client.right, Client.bottom}, Color());
    Message.Result = 1;
    return;
  }
  TsCommonCombo::UnskinnedWndProc(Message);
}

void TsCommonComboBox::PaintFace(const TsCacheInfo &CI) {
  const TRect Button = ButtonRect();
  // An open list wins over focus and hover: the glyph is in state 2 while dropped, 1 while active
  // and 0 at rest. Without a glyph the empty button rectangle is ignored by PaintComboFace.
  const int GlyphState = DroppedDown() ? 2 : SkinData->ControlIsActive() ? 1 : 0;
  PaintComboFace(*this, *SkinData, CI, ComboGlyphMask(*SkinData), {Button.Left, Button.Top}, GlyphState,
                 DisabledKind());
  FillCornersFromParent(*SkinData, 0);
}

// The box's colour becomes the section's hot colour, which the inner edit and list then take.
void TsCommonComboBox::ShowFace(HDC DC) {
  if (!CanPaintFace(*this, SkinData.get()) || !DC) return;
  // During an update nothing is drawn; the Updating flag is set instead.
  if (SkinData->IsUpdating()) {
    SkinData->Updating = true;
    return;
  }
  if (!SkinData->CustomColor()) SetColor(SkinData->SkinManager()->Sections[SkinData->SkinIndex].HotColor);
  const int Saved = SaveDC(DC);
  // The DC's state is put back however the function ends, also when a drawing handler throws.
  const scope_exit Restore([DC, Saved] { RestoreDC(DC, Saved); });
  RebuildFace();
  BitBlt(DC, 0, 0, Width(), Height(), SkinData->CacheBitmap->Canvas().Handle(), 0, 0, SRCCOPY);
  TOwnerDrawState State = odComboBoxEdit;
  if (SkinData->HasFocus) State |= odFocused;
  // Declared after Restore and therefore destroyed before it, so the canvas lets go of the DC
  // before its saved state returns.
  const canvas_dc Lent(Canvas(), DC);
  // The clear brush lets the text part be drawn over the face just copied without painting a
  // background over it.
  Canvas().Brush.Style = bsClear;
  DrawSkinnedItem(GetItemIndex(), {TextInset, TextInset, Width() - TextInset, Height() - TextInset}, State);
}

// Skinned, the face shows the edit part and DrawSkinnedItem the rows; plain, the rows and the edit
// part in the system's selection colours.
void TsCommonComboBox::DrawOwnerItem(const DRAWITEMSTRUCT &Item) {
  if (!Item.hDC) return;
  const canvas_dc Lent(Canvas(), Item.hDC);
  TCanvas &C = Canvas();
  C.Font.Assign(Font);
  C.Brush.Style = bsSolid;
  C.Brush.Color = Color();
  const TOwnerDrawState State = LOWORD(Item.itemState);
  // The system gives an item number of all ones when there is no item, which becomes -1 here;
  // hence the tests for Index >= 0 below.
  const int Index = static_cast<int>(Item.itemID);
  if (SkinData->IsSkinned()) {
    // The edit part is left out because ShowFace draws it. DrawSkinnedItem is empty in this class,
    // so a descendant's override paints the rows.
    if (!(State & odComboBoxEdit) && Index >= 0) DrawSkinnedItem(Index, Item.rcItem, State);
    return;
  }
  if (Index >= 0 && (State & odSelected)) {
    C.Brush.Color = clHighlight;
    C.Font.SetColor(clHighlightText);
  }
  if (Index >= 0)
    DrawItem(Index, Item.rcItem, State);
  else
    C.FillRect(Item.rcItem);
  // DrawFocusRect inverts pixels, so it comes after the item has been painted and is called once.
  if (State & odFocused) DrawFocusRect(Item.hDC, &Item.rcItem);
}

void TsCommonComboBox::MeasureOwnerItem(MEASUREITEMSTRUCT &Item) {
  int Height = FItemHeight;
  const int Index = static_cast<int>(Item.itemID);
  // Only the variable style asks per item; the fixed style and the selection field (Index -1) keep
  // FItemHeight.
  if (FStyle == csOwnerDrawVariable && Index >= 0) MeasureItem(Index, Height);
  Item.itemHeight = Height;
}

void TsCommonComboBox::DrawItem(int Index, RECT Rect, TOwnerDrawState State) {
  // A handler replaces the default drawing entirely, including the filling of the background.
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  Canvas().FillRect(Rect);
  Canvas().TextOut(Rect.left + 2, Rect.top, FItems->Strings(Index));
}

void TsCommonComboBox::MeasureItem(int Index, int &Height) {
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

// Type-ahead: in a list-style box the keys typed in quick succession make the search text, in an
// edit box the edit's text does; the first item beginning with it is chosen and, in an edit box,
// completed with its remaining characters, selected for overtyping.
void TsCommonComboBox::KeyPress(wchar_t &Key) {
  // The inherited call comes first, so a key cleared there starts no search.
  TsCommonCombo::KeyPress(Key);
  if (!AutoComplete || !Key) return;
  const DWORD Now = GetTickCount();
  if (HasEdit())
    FFilter = Text();
  else if (Now - FLastKeyTime >= TypeAheadPause)
    FFilter.clear();
  FLastKeyTime = Now;
  switch (Key) {
  case VK_ESCAPE:
    return;
  case VK_TAB:
    if (AutoDropDown && DroppedDown()) SetDroppedDown(false);
    return;
  case VK_BACK:
    DeleteTyped();
    // DeleteTyped has done the work of the key, so the window must not delete another character.
    Key = 0;
    Change();
    return;
  }
  if (AutoDropDown && !DroppedDown()) SetDroppedDown(true);
  const auto [Start, End] = EditSelection(Handle());
  // A selection in the edit is normally the completed tail, so only the text before it counts as
  // typed. With "apple" shown and 1 to 5 selected, typing p searches for "ap", not "applep".
  const std::wstring Typed =
      Start != End ? FFilter.substr(0, std::min<size_t>(Start, FFilter.size())) : FFilter;
  // On a match the key is already part of the chosen text and is swallowed; without one it goes on
  // to the window as an ordinary key.
  if (SelectItem(Typed + Key)) Key = 0;
}

// Backspace: the edit's selection goes, else the character before the caret, else the last
// character of the search text.
void TsCommonComboBox::DeleteTyped() {
  const auto [Start, End] = EditSelection(Handle());
  std::wstring Shown = Text();
  // Dropping the list selection also empties the edit, so the shortened text is set after it and
  // the caret last. Shown is captured by reference, so it must be shortened before the call.
  const auto Replace = [this, &Shown](int Caret) {
    SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetText(Shown);
    SendMessageW(FHandle, CB_SETEDITSEL, 0, MAKELPARAM(Caret, Caret));
  };
  if (HasEdit() && Start != End) {
    // With "apple" and 1 to 5 selected, this leaves "a" with the caret at 1.
    Shown.erase(Start, End - Start);
    Replace(Start);
  } else if (HasEdit() && !Shown.empty()) {
    // With the caret at the very start there is no character to remove and the text stays.
    if (Start > 0) {
      Shown.erase(Start - 1, 1);
      Replace(Start - 1);
    }
    FFilter = Text();
  } else if (!FFilter.empty()) {
    // A list-style box only shortens its search text here; the chosen item stays until the next
    // key searches again.
    FFilter.pop_back();
  }
}

// Compared here, case ignored in the user's locale: the window's own search (CB_FINDSTRING) under
// Wine ignores the case of Latin letters only, so a lowercase Cyrillic key found nothing.
int TsCommonComboBox::FindItemBeginning(const std::wstring &Text) {
  const int Length = static_cast<int>(Text.size());
  for (int i = 0; i < FItems->Count(); ++i) {
    const std::wstring Item = FItems->Strings(i);
    // Shorter items are skipped first, as the comparison reads Length characters from both. For
    // "ap" against "Apple" only "Ap" is compared.
    if (static_cast<int>(Item.size()) >= Length &&
        CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, Item.c_str(), Length, Text.c_str(), Length) ==
            CSTR_EQUAL)
      return i;
  }
  return -1;
}

bool TsCommonComboBox::SelectItem(const std::wstring &Text) {
  if (Text.empty()) {
    SetItemIndex(-1);
    Change();
    return false;
  }
  const int Index = FindItemBeginning(Text);
  if (Index < 0) return false;
  // Worked out before CB_SETCURSEL, after which the two indexes would be equal.
  const bool Moved = Index != GetItemIndex();
  SendMessageW(FHandle, CB_SETCURSEL, Index, 0);
  if (ListStyle()) {
    // The search text grows only on a match: after "ap", a key that fits no item leaves it at
    // "ap".
    FFilter = Text;
  } else {
    const std::wstring Item = FItems->Strings(Index);
    // This follows CB_SETCURSEL, which fills the edit with the item's own text. The typed letters
    // keep their case: "a" with the item "Apple" shows "apple".
    SetText(Text + Item.substr(std::min(Text.size(), Item.size())));
    SendMessageW(FHandle, CB_SETEDITSEL, 0, MAKELPARAM(Text.size(), this->Text().size()));
  }
  // Further letters that lead to the same item change the text and its selection but raise no
  // events.
  if (!Moved) return true;
  Invalidate();
  // CB_SETCURSEL notifies nobody, so the events of a choice by hand are raised here.
  Click();
  Select();
  return true;
}
