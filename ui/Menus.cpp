/*
 * Turns a tree of items into system menus when a handle is first asked for, and keeps built menus
 * in step with their items. A setter that finds a real change goes either to StateChanged, which
 * patches one entry in place, or to StructureChanged, which drops the built menus up to the root.
 * Chosen commands come back by number: DispatchCommand finds the item in its own tree and clicks
 * it. Measuring and painting messages look the number up in GItems instead, since they arrive
 * without knowing the tree.
 */
#include "ui/Menus.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "ui/LayoutReader.h"
#include "ui/Screen.h"

namespace {

// Numbers rise by one per item and are not given back when an item dies, so a late message for a
// dead item finds no entry in GItems. Starting above zero matters to Popup, where 0 means nothing
// was chosen.
UINT GNextCommand = 100;
// Every live item by its command: owner-drawn items carry the command as their item data, so a
// window can tell our items from a stale or foreign pointer.
std::unordered_map<UINT, TMenuItem *> GItems;

// The item data is used as a key and not cast to a pointer, so an unknown value gives null.
TMenuItem *ItemOfCommand(ULONG_PTR command) {
  auto found = GItems.find(static_cast<UINT>(command));
  return found == GItems.end() ? nullptr : found->second;
}

// Names the keys a menu can show; any other key gives an empty string, which ShortCutToText takes
// as no short cut.
std::wstring KeyName(WORD key) {
  static const std::pair<WORD, const wchar_t *> names[] = {
      {VK_BACK, L"BkSp"},   {VK_TAB, L"Tab"},    {VK_RETURN, L"Enter"}, {VK_ESCAPE, L"Esc"},
      {VK_SPACE, L"Space"}, {VK_PRIOR, L"PgUp"}, {VK_NEXT, L"PgDn"},    {VK_END, L"End"},
      {VK_HOME, L"Home"},   {VK_LEFT, L"Left"},  {VK_UP, L"Up"},        {VK_RIGHT, L"Right"},
      {VK_DOWN, L"Down"},   {VK_INSERT, L"Ins"}, {VK_DELETE, L"Del"}};
  for (auto [code, name] : names)
    if (code == key) return name;
  // The virtual-key codes of digits and capital letters equal their character codes, so the key is
  // its own name. VK_F5 is four above VK_F1 and gives "F5" below.
  if ((key >= L'0' && key <= L'9') || (key >= L'A' && key <= L'Z')) return std::wstring(1, key);
  if (key >= VK_F1 && key <= VK_F24) return L"F" + std::to_wstring(key - VK_F1 + 1);
  return {};
}

// Gives the item's own flags in owner-draw form; MenuDrawItem joins them to the state the system
// reports.
TOwnerDrawState ItemDrawState(const TMenuItem &item) {
  return (item.Enabled() ? 0 : odDisabled | odGrayed) | (item.Checked() ? odChecked : 0) |
         (item.Default() ? odDefault : 0);
}

} // namespace

// The low byte is the key and the high bits are the modifiers: 0x6053 holds 0x2000, 0x4000 and the
// key 0x53, and gives "Shift+Ctrl+S". A key without a name gives an empty text even when modifiers
// are set.
std::wstring ShortCutToText(TShortCut shortCut) {
  std::wstring name = KeyName(shortCut & 0xFF);
  if (name.empty()) return {};
  std::wstring text;
  if (shortCut & scShift) text += L"Shift+";
  if (shortCut & scCtrl) text += L"Ctrl+";
  if (shortCut & scAlt) text += L"Alt+";
  return text + name;
}

// DestroyMenu also destroys the submenus still attached, which belong to other items. RemoveMenu
// detaches them unharmed first; taking position 0 works until the menu is empty because the rest
// move up.
void DestroyOwnMenu(HMENU menu) {
  while (GetMenuItemCount(menu) > 0)
    RemoveMenu(menu, 0, MF_BYPOSITION);
  DestroyMenu(menu);
}

TMenuItem::TMenuItem(TComponent *owner) : TComponent(owner), FCommand(GNextCommand++) {
  GItems[FCommand] = this;
}

TMenuItem::~TMenuItem() {
  ComponentState |= csDestroying;
  GItems.erase(FCommand);
  // The children are unlinked, not deleted. Without this, a child destroyed later would call
  // Remove on a parent that no longer exists.
  for (TMenuItem *item : FItems)
    item->FParent = nullptr;
  if (FParent) FParent->Remove(this);
}

void TMenuItem::Click() {
  if (FEnabled && OnClick) OnClick(this);
}

// Going from "Open" to "Close" patches the built entry, while going from "Open" to "-" drops the
// built menu.
void TMenuItem::SetCaption(const std::wstring &caption) {
  if (caption == FCaption) return;
  // A line and a text item are built differently.
  const bool wasLine = IsLine();
  FCaption = caption;
  wasLine != IsLine() ? StructureChanged() : StateChanged();
}

// std::exchange returns the old value, so setting the same value again touches no menu. The
// setters below work the same way.
void TMenuItem::SetChecked(bool checked) {
  if (std::exchange(FChecked, checked) != checked) StateChanged();
}

void TMenuItem::SetEnabled(bool enabled) {
  if (std::exchange(FEnabled, enabled) != enabled) StateChanged();
}

// A hidden item has no entry in the built menu, so there is nothing to patch and the menu has to
// be built anew.
void TMenuItem::SetVisible(bool visible) {
  if (std::exchange(FVisible, visible) != visible) StructureChanged();
}

void TMenuItem::SetDefault(bool value) {
  if (std::exchange(FDefault, value) != value) StateChanged();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
  if (std::exchange(FShortCut, shortCut) != shortCut) StateChanged();
}

int TMenuItem::IndexOf(const TMenuItem *item) const {
  auto found = std::find(FItems.begin(), FItems.end(), item);
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TMenuItem::Add(TMenuItem *item) { Insert(Count(), item); }

// An item has one parent at most, so it leaves the old one first. The index is clamped after that
// because the list may have just shrunk: adding A again to A, B, C asks for index 3, which becomes
// 2 and gives B, C, A.
void TMenuItem::Insert(int index, TMenuItem *item) {
  if (item->FParent) item->FParent->Remove(item);
  index = std::clamp(index, 0, Count());
  item->FParent = this;
  FItems.insert(FItems.begin() + index, item);
  StructureChanged();
}

// Cuts the link in both directions but leaves the item alive.
void TMenuItem::Remove(TMenuItem *item) {
  std::erase(FItems, item);
  item->FParent = nullptr;
  StructureChanged();
}

// Gives null for an item whose root belongs to no menu, so callers test the result.
TMenu *TMenuItem::Menu() const {
  const TMenuItem *root = this;
  while (root->FParent)
    root = root->FParent;
  return root->FMenu;
}

// A built parent holds the handle of its submenu, so dropping one level means dropping those above
// it too. Built submenus of siblings stay, and FillMenu attaches them again. A menu under
// destruction is not told.
void TMenuItem::StructureChanged() {
  for (TMenuItem *item = this; item; item = item->FParent)
    item->FHandle.reset();
  if (IsDestroying()) return;
  if (TMenu *menu = Menu(); menu && !menu->IsDestroying()) menu->MenuChanged();
}

void TMenuItem::StateChanged() {
  // With no built parent menu there is nothing to patch; FillMenu reads the current state when it
  // builds.
  if (!FParent || !FParent->FHandle || !FVisible) return;
  // The built menu holds the visible items only.
  const auto end = FParent->FItems.begin() + FParent->IndexOf(this);
  // Counts the visible items before this one: with A shown, B hidden and C shown, C has index 2 in
  // the tree but position 1 in the system menu.
  const auto position = std::count_if(FParent->FItems.begin(), end, [](TMenuItem *i) { return i->FVisible; });
  std::wstring text;
  MENUITEMINFOW info = ItemInfo(text);
  SetMenuItemInfoW(FParent->FHandle.get(), static_cast<UINT>(position), TRUE, &info);
  if (TMenu *menu = Menu()) menu->ItemChanged();
}

// Describes the item for both building and patching. The result points into the caller's text,
// which must outlive its use. The submenu field is not in the mask, so a patch leaves an attached
// submenu alone.
MENUITEMINFOW TMenuItem::ItemInfo(std::wstring &text) {
  TMenu *menu = Menu();
  const bool ownerDraw = menu && menu->OwnerDraw();
  text = FCaption;
  // The tab makes the system put the short cut in a column of its own.
  if (FShortCut && !FMenuBar) text += L"\t" + ShortCutToText(FShortCut);
  MENUITEMINFOW info{sizeof info};
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_DATA;
  info.fType = (IsLine() ? MFT_SEPARATOR : 0) | (ownerDraw ? MFT_OWNERDRAW : 0);
  info.fState =
      (FEnabled ? MFS_ENABLED : MFS_GRAYED) | (FChecked ? MFS_CHECKED : 0) | (FDefault ? MFS_DEFAULT : 0);
  info.wID = FCommand;
  info.dwItemData = FCommand;
  info.dwTypeData = text.data();
  return info;
}

// Searches depth first, this item included. Disabled items are found as well; Click is what
// refuses them.
TMenuItem *TMenuItem::FindByCommand(UINT command) {
  if (FCommand == command) return this;
  for (TMenuItem *item : FItems)
    if (TMenuItem *found = item->FindByCommand(command)) return found;
  return nullptr;
}

// A hidden or disabled item closes off its whole branch. Zero would match an item without a short
// cut, so TMenu::IsShortCut filters it out beforehand.
TMenuItem *TMenuItem::FindByShortCut(TShortCut shortCut) {
  if (!FVisible || !FEnabled) return nullptr;
  if (FShortCut == shortCut) return this;
  for (TMenuItem *item : FItems)
    if (TMenuItem *found = item->FindByShortCut(shortCut)) return found;
  return nullptr;
}

// Asking for the child's Handle builds the levels below as needed. The child keeps ownership of
// that handle; the parent menu merely shows it.
void TMenuItem::FillMenu(HMENU menu) {
  for (TMenuItem *item : FItems) {
    if (!item->FVisible) continue;
    std::wstring text;
    MENUITEMINFOW info = item->ItemInfo(text);
    if (item->Count() > 0) {
      info.fMask |= MIIM_SUBMENU;
      info.hSubMenu = item->Handle();
    }
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
  }
}

// The handle stays owned by the item and is destroyed by the next change of structure, so callers
// must neither destroy nor keep it.
HMENU TMenuItem::Handle() {
  if (!FHandle) {
    FHandle.reset(FMenuBar ? CreateMenu() : CreatePopupMenu());
    FillMenu(FHandle.get());
  }
  return FHandle.get();
}

// A handler replaces the built-in measuring. Otherwise the width covers caption, gap and short
// cut, plus a check mark's width on both sides outside a bar, matching the margins
// AdvancedDrawItem leaves.
void TMenuItem::MeasureItem(TCanvas &canvas, int &width, int &height) {
  if (OnMeasureItem) {
    OnMeasureItem(this, canvas, width, height);
    return;
  }
  std::wstring text = FCaption;
  if (FShortCut) text += L"    " + ShortCutToText(FShortCut);
  SIZE size = canvas.TextExtent(IsLine() ? L" " : text);
  width = size.cx + (FParent && FParent->FMenuBar ? 0 : 2 * GetSystemMetrics(SM_CXMENUCHECK));
  height =
      IsLine() ? GetSystemMetrics(SM_CYMENU) / 2 : std::max<int>(size.cy + 4, GetSystemMetrics(SM_CYMENU));
}

// The most detailed handler wins: OnAdvancedDrawItem, then OnDrawItem, which learns just whether
// the item is selected, then the built-in painting.
void TMenuItem::AdvancedDrawItem(TCanvas &canvas, RECT rect, TOwnerDrawState state) {
  if (OnAdvancedDrawItem) {
    OnAdvancedDrawItem(this, canvas, rect, state);
    return;
  }
  if (OnDrawItem) {
    OnDrawItem(this, canvas, rect, (state & odSelected) != 0);
    return;
  }
  const bool selected = state & odSelected;
  canvas.Brush.Color = selected ? clHighlight : clMenu;
  canvas.FillRect(rect);
  if (IsLine()) {
    // The etched edge is two pixels high, so it starts one above the middle: a row from 0 to 10
    // gets it at 4 and 5.
    RECT line{rect.left, (rect.top + rect.bottom) / 2 - 1, rect.right, rect.bottom};
    DrawEdge(canvas.Handle(), &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  // Disabled comes before selected, so a disabled item stays grey under the highlight.
  canvas.Font.SetColor(state & odDisabled ? clGrayText : selected ? clHighlightText : clMenuText);
  canvas.RequireTools();
  SetBkMode(canvas.Handle(), TRANSPARENT);
  RECT text = rect;
  text.left += FParent && FParent->FMenuBar ? 0 : GetSystemMetrics(SM_CXMENUCHECK);
  text.right -= GetSystemMetrics(SM_CXMENUCHECK);
  const UINT format = DT_SINGLELINE | DT_VCENTER | (FParent && FParent->FMenuBar ? DT_CENTER : 0);
  DrawTextW(canvas.Handle(), FCaption.c_str(), -1, &text, format);
  // The short cut shares the caption's rectangle, aligned to its right end; MeasureItem made room
  // for both.
  if (FShortCut) DrawTextW(canvas.Handle(), ShortCutToText(FShortCut).c_str(), -1, &text, format | DT_RIGHT);
}

// Refuses a component that is not a menu item; TMenu hands its own children to the root through
// here.
bool TMenuItem::AdoptChild(TComponent *child) {
  auto *item = dynamic_cast<TMenuItem *>(child);
  if (!item) return false;
  Add(item);
  return true;
}

// Goes through the setters, so a value applied late still reaches a menu already built.
bool TMenuItem::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  if (path == L"Caption")
    SetCaption(context.String(value));
  else if (path == L"Checked")
    SetChecked(context.Boolean(value));
  else if (path == L"Enabled")
    SetEnabled(context.Boolean(value));
  else if (path == L"Visible")
    SetVisible(context.Boolean(value));
  else if (path == L"Default")
    SetDefault(context.Boolean(value));
  else if (path == L"ShortCut")
    SetShortCut(static_cast<TShortCut>(context.Integer(value)));
  else if (path == L"OnClick")
    OnClick = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnMeasureItem")
    OnMeasureItem = context.Handler<TMenuMeasureItemEvent>(value);
  else if (path == L"OnDrawItem")
    OnDrawItem = context.Handler<TMenuDrawItemEvent>(value);
  else if (path == L"OnAdvancedDrawItem")
    OnAdvancedDrawItem = context.Handler<TAdvancedMenuDrawItemEvent>(value);
  else
    return false;
  return true;
}

// The root stands for the menu itself. It has a command number like other items, which is why the
// searches below rule it out as a result.
TMenu::TMenu(TComponent *owner) : TComponent(owner), FItems(NewComponent<TMenuItem>(this)) {
  FItems->FMenu = this;
}

// True means that the command belongs to this menu, not that a handler ran: a disabled item is
// found but its Click does nothing.
bool TMenu::DispatchCommand(UINT command) {
  TMenuItem *item = FItems->FindByCommand(command);
  if (!item || item == FItems) return false;
  item->Click();
  return true;
}

bool TMenu::IsShortCut(TShortCut shortCut) {
  TMenuItem *item = shortCut ? FItems->FindByShortCut(shortCut) : nullptr;
  if (!item || item == FItems) return false;
  item->Click();
  return true;
}

bool TMenu::AdoptChild(TComponent *child) { return FItems->AdoptChild(child); }

bool TMenu::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  if (path != L"OwnerDraw") return false;
  SetOwnerDraw(context.Boolean(value));
  return true;
}

// The drawing kind is written into the entries at all levels, whereas StructureChanged works
// upwards. So the whole tree is dropped here, and ItemInfo writes the new kind on the next build.
void TMenu::SetOwnerDraw(bool value) {
  if (std::exchange(FOwnerDraw, value) == value) return;
  // Every built menu below drops its items' drawing kind.
  std::function<void(TMenuItem *)> drop = [&](TMenuItem *item) {
    item->FHandle.reset();
    for (TMenuItem *child : item->FItems)
      drop(child);
  };
  drop(FItems);
  MenuChanged();
}

TMainMenu::TMainMenu(TComponent *owner) : TMenu(owner) { FItems->FMenuBar = true; }

void TMainMenu::MenuChanged() {
  // SendMessageW returns after the window has handled the change. The window may have gone before
  // the menu, hence the IsWindow test.
  if (FWindow && IsWindow(FWindow)) SendMessageW(FWindow, CM_MENUCHANGED, 0, reinterpret_cast<LPARAM>(this));
}

void TMainMenu::ItemChanged() {
  // Changing an entry does not repaint a bar already on screen, so the window is asked to redraw
  // it.
  if (FWindow && IsWindow(FWindow)) DrawMenuBar(FWindow);
}

void TPopupMenu::Popup(int x, int y) {
  // Runs before Handle, so items the handler adds, hides or checks are already right in the menu
  // shown.
  if (OnPopup) OnPopup(this);
  // The active window hears the menu's messages (an owner-drawn item's size and painting).
  HWND owner = GetActiveWindow();
  // TPM_RETURNCMD hands the choice back as the result, with 0 for a menu closed without one.
  UINT command = TrackPopupMenu(Handle(), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
  if (command) DispatchCommand(command);
}

void TPopupMenu::PopupFor(TComponent *component, int x, int y) {
  // Set before Popup so that OnPopup and the item handlers can ask which component the menu is
  // for.
  PopupComponent = component;
  Popup(x, y);
}

bool TPopupMenu::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  if (path != L"OnPopup") return TMenu::ApplyProperty(path, value, context);
  OnPopup = context.Handler<TNotifyEvent>(value);
  return true;
}

// The message brings no device context, so the screen's is lent to a temporary canvas with the
// font MenuDrawItem also uses.
bool MenuMeasureItem(MEASUREITEMSTRUCT &measure) {
  TMenuItem *item = measure.CtlType == ODT_MENU ? ItemOfCommand(measure.itemData) : nullptr;
  if (!item) return false;
  window_dc screen(nullptr);
  TCanvas canvas;
  canvas_dc lend(canvas, screen.get());
  canvas.Font.Assign(Screen().MenuFont);
  int width = static_cast<int>(measure.itemWidth), height = static_cast<int>(measure.itemHeight);
  item->MeasureItem(canvas, width, height);
  // A negative size from a handler would turn into a huge unsigned one, so it becomes 0.
  measure.itemWidth = static_cast<UINT>(std::max(width, 0));
  measure.itemHeight = static_cast<UINT>(std::max(height, 0));
  return true;
}

// An item that is not ours is left untouched and answered with false, so the caller can pass the
// message on.
bool MenuDrawItem(const DRAWITEMSTRUCT &draw) {
  TMenuItem *item = draw.CtlType == ODT_MENU ? ItemOfCommand(draw.itemData) : nullptr;
  if (!item) return false;
  TCanvas canvas;
  canvas_dc lend(canvas, draw.hDC);
  canvas.Font.Assign(Screen().MenuFont);
  item->AdvancedDrawItem(canvas, draw.rcItem, draw.itemState | ItemDrawState(*item));
  return true;
}

bool MenuInitPopup(HMENU menu) {
  // The system names the opening menu by handle alone, so the live items are searched for it.
  // FHandle is compared directly because Handle would build menus during the search.
  auto opening = std::find_if(GItems.begin(), GItems.end(),
                              [menu](auto &entry) { return entry.second->FHandle.get() == menu; });
  // The root of a pop-up menu has run OnPopup before it was shown.
  if (opening == GItems.end() || !opening->second->Parent()) return false;
  opening->second->Click();
  return true;
}
