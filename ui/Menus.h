// Menus: items in a tree, turned into system menus on demand.
#pragma once
#include <windows.h>

#include <vector>

#include "ui/Component.h"
#include "ui/Handles.h"

// Destroys one menu but not the submenus it shows: each item owns its own.
void DestroyOwnMenu(HMENU menu);
using unique_own_menu = unique_handle<HMENU, DestroyOwnMenu>;

class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent *owner);
  ~TMenuItem() override;
  std::wstring ClassName() const override { return L"TMenuItem"; }

  std::wstring Caption;
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
  TNotifyEvent OnClick;
  virtual void Click();

  UINT Command() const { return FCommand; }
  TMenuItem *Parent() const { return FParent; }
  const std::vector<TMenuItem *> &Items() const { return FItems; }
  int Count() const { return static_cast<int>(FItems.size()); }
  void Add(TMenuItem *item);
  void Remove(TMenuItem *item);
  bool IsLine() const { return Caption == L"-"; }
  TMenuItem *FindByCommand(UINT command);
  // The popup of this item's children, built on first use.
  HMENU Handle();
  // Fills a system menu with the visible children.
  void FillMenu(HMENU menu);
  void Changed();

  bool AdoptChild(TComponent *child) override;
  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;

private:
  TMenuItem *FParent = nullptr;
  std::vector<TMenuItem *> FItems;
  UINT FCommand;
  unique_own_menu FHandle;
};

class TMenu : public TComponent {
public:
  explicit TMenu(TComponent *owner);
  TMenuItem *Items() const { return FItems; }
  bool DispatchCommand(UINT command);
  bool AdoptChild(TComponent *child) override;
  virtual HMENU Handle() = 0;

protected:
  TMenuItem *FItems;
};

class TMainMenu : public TMenu {
public:
  explicit TMainMenu(TComponent *owner) : TMenu(owner) {}
  std::wstring ClassName() const override { return L"TMainMenu"; }
  HMENU Handle() override;
  // Rebuilds the menu bar after items changed.
  void Rebuild();

private:
  unique_own_menu FHandle;
};

class TPopupMenu : public TMenu {
public:
  explicit TPopupMenu(TComponent *owner) : TMenu(owner) {}
  std::wstring ClassName() const override { return L"TPopupMenu"; }
  HMENU Handle() override { return FItems->Handle(); }
  void Popup(int x, int y, HWND owner);
};
