// Menus: items in a tree, turned into system menus on demand. A built menu follows its items: a
// changed state is written into it in place, a changed structure rebuilds it and tells the window
// that shows it (CM_MENUCHANGED).
#pragma once
#include "ui/OwnerDrawState.h"
#include <windows.h>

#include <functional>
#include <vector>

#include "ui/Component.h"
#include "ui/ControlHost.h"
#include "ui/Graphics.h"
#include "ui/Handles.h"
#include "ui/Message.h"

// Destroys one menu but not the submenus it shows: each item owns its own.
void DestroyOwnMenu(HMENU menu);
using unique_own_menu = unique_handle<HMENU, DestroyOwnMenu>;

// A key with its modifiers, as menus show it after their caption.
using TShortCut = WORD;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
constexpr TShortCut ShortCut(WORD key, TShortCut modifiers) {
  return static_cast<TShortCut>(key | modifiers);
}
// "Ctrl+S", "Alt+F4", "Shift+Del"; empty for no key.
std::wstring ShortCutToText(TShortCut shortCut);


class TMenu;

using TMenuMeasureItemEvent = std::function<void(TObject *, TCanvas &, int &width, int &height)>;
using TMenuDrawItemEvent = std::function<void(TObject *, TCanvas &, RECT, bool selected)>;
using TAdvancedMenuDrawItemEvent = std::function<void(TObject *, TCanvas &, RECT, TOwnerDrawState)>;

class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent *owner);
  ~TMenuItem() override;
  std::wstring ClassName() const override { return L"TMenuItem"; }

  const std::wstring &Caption() const { return FCaption; }
  void SetCaption(const std::wstring &caption);
  bool Checked() const { return FChecked; }
  void SetChecked(bool checked);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  // Shown in bold; the system's default item of its menu.
  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut shortCut);

  TNotifyEvent OnClick;
  TMenuMeasureItemEvent OnMeasureItem;
  TMenuDrawItemEvent OnDrawItem;
  TAdvancedMenuDrawItemEvent OnAdvancedDrawItem;
  virtual void Click();

  UINT Command() const { return FCommand; }
  TMenuItem *Parent() const { return FParent; }
  const std::vector<TMenuItem *> &Items() const { return FItems; }
  int Count() const { return static_cast<int>(FItems.size()); }
  int IndexOf(const TMenuItem *item) const;
  void Add(TMenuItem *item);
  void Insert(int index, TMenuItem *item);
  void Remove(TMenuItem *item);
  bool IsLine() const { return FCaption == L"-"; }
  TMenuItem *FindByCommand(UINT command);
  // The item that shows a key, among this and the enabled, visible items below it.
  TMenuItem *FindByShortCut(TShortCut shortCut);
  // The system menu of this item's children, built on first use.
  HMENU Handle();
  // The menu this item belongs to, through its root.
  TMenu *Menu() const;

  // Owner-drawn items: the size and the painting of this item.
  virtual void MeasureItem(TCanvas &canvas, int &width, int &height);
  virtual void AdvancedDrawItem(TCanvas &canvas, RECT rect, TOwnerDrawState state);

  bool AdoptChild(TComponent *child) override;
  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;

private:
  friend class TMenu;
  friend class TMainMenu;
  friend bool MenuInitPopup(HMENU menu);
  void FillMenu(HMENU menu);
  MENUITEMINFOW ItemInfo(std::wstring &text);
  // The state shown changed: written into the built menu that holds this item.
  void StateChanged();
  // Items were added, removed, shown or hidden: the built menus up to the root are dropped.
  void StructureChanged();
  std::wstring FCaption;
  bool FChecked = false, FEnabled = true, FVisible = true, FDefault = false;
  TShortCut FShortCut = 0;
  TMenuItem *FParent = nullptr;
  std::vector<TMenuItem *> FItems;
  UINT FCommand;
  unique_own_menu FHandle;
  TMenu *FMenu = nullptr; // set on the root item only
  bool FMenuBar = false;  // the root of a main menu builds a bar, not a popup
};

class TMenu : public TComponent {
public:
  explicit TMenu(TComponent *owner);
  TMenuItem *Items() const { return FItems; }
  bool DispatchCommand(UINT command);
  // Clicks the enabled, visible item that shows this key; false when none does.
  bool IsShortCut(TShortCut shortCut);
  bool AdoptChild(TComponent *child) override;
  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  HMENU Handle() { return FItems->Handle(); }
  // Items are measured and painted by their events instead of the system.
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool value);

protected:
  friend class TMenuItem;
  // The built menu was dropped; a menu shown by a window builds it again.
  virtual void MenuChanged() {}
  // The state of an item on the built menu changed.
  virtual void ItemChanged() {}
  TMenuItem *FItems;
  bool FOwnerDraw = false;
};

class TMainMenu : public TMenu {
public:
  explicit TMainMenu(TComponent *owner);
  std::wstring ClassName() const override { return L"TMainMenu"; }
  // The window that shows this menu as its bar; told of each change by CM_MENUCHANGED.
  void SetWindow(HWND window) { FWindow = window; }
  HWND Window() const { return FWindow; }

protected:
  void MenuChanged() override;
  void ItemChanged() override;

private:
  HWND FWindow = nullptr;
};

class TPopupMenu : public TMenu, public TContextPopup {
public:
  explicit TPopupMenu(TComponent *owner) : TMenu(owner) {}
  std::wstring ClassName() const override { return L"TPopupMenu"; }
  // Runs OnPopup, then shows the menu at a screen point and runs the chosen item.
  void Popup(int x, int y);
  void PopupFor(TComponent *component, int x, int y) override;
  // The control whose context menu is being shown.
  TComponent *PopupComponent = nullptr;
  TNotifyEvent OnPopup;
  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
};

// What a window that shows menus does with their messages (the form, the pop-up's own window):
// each answers whether the message concerned one of our menus.
bool MenuMeasureItem(MEASUREITEMSTRUCT &measure);
bool MenuDrawItem(const DRAWITEMSTRUCT &draw);
// A submenu is opening: its item's OnClick runs, as for a command item.
bool MenuInitPopup(HMENU menu);
