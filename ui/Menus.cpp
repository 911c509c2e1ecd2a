#include "ui/Menus.h"

#include <algorithm>

#include "ui/LayoutReader.h"

namespace {
UINT GNextCommand = 100;
}

void DestroyOwnMenu(HMENU menu) {
  while (GetMenuItemCount(menu) > 0) RemoveMenu(menu, 0, MF_BYPOSITION);
  DestroyMenu(menu);
}

TMenuItem::TMenuItem(TComponent *owner) : TComponent(owner), FCommand(GNextCommand++) {}

TMenuItem::~TMenuItem() {
  ComponentState |= csDestroying;
  for (TMenuItem *item : FItems) item->FParent = nullptr;
  if (FParent) FParent->Remove(this);
}

void TMenuItem::Click() {
  if (Enabled && OnClick) OnClick(this);
}

void TMenuItem::Add(TMenuItem *item) {
  if (item->FParent) item->FParent->Remove(item);
  item->FParent = this;
  FItems.push_back(item);
  Changed();
}

void TMenuItem::Remove(TMenuItem *item) {
  std::erase(FItems, item);
  item->FParent = nullptr;
  Changed();
}

void TMenuItem::Changed() {
  FHandle.reset();
  if (FParent) FParent->Changed();
}

TMenuItem *TMenuItem::FindByCommand(UINT command) {
  if (FCommand == command) return this;
  for (TMenuItem *item : FItems)
    if (TMenuItem *found = item->FindByCommand(command)) return found;
  return nullptr;
}

void TMenuItem::FillMenu(HMENU menu) {
  for (TMenuItem *item : FItems) {
    if (!item->Visible) continue;
    if (item->IsLine()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING | (item->Enabled ? 0 : MF_GRAYED) | (item->Checked ? MF_CHECKED : 0);
    if (item->Count() > 0)
      AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(item->Handle()), item->Caption.c_str());
    else
      AppendMenuW(menu, flags, item->FCommand, item->Caption.c_str());
  }
}

HMENU TMenuItem::Handle() {
  if (!FHandle) {
    FHandle.reset(CreatePopupMenu());
    FillMenu(FHandle.get());
  }
  return FHandle.get();
}

bool TMenuItem::AdoptChild(TComponent *child) {
  auto *item = dynamic_cast<TMenuItem *>(child);
  if (!item) return false;
  Add(item);
  return true;
}

bool TMenuItem::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  if (path == L"Caption") Caption = context.String(value);
  else if (path == L"Checked") Checked = context.Boolean(value);
  else if (path == L"Enabled") Enabled = context.Boolean(value);
  else if (path == L"Visible") Visible = context.Boolean(value);
  else if (path == L"OnClick") OnClick = context.Handler<TNotifyEvent>(value);
  else return false;
  return true;
}

TMenu::TMenu(TComponent *owner) : TComponent(owner), FItems(new TMenuItem(this)) {}

bool TMenu::DispatchCommand(UINT command) {
  TMenuItem *item = FItems->FindByCommand(command);
  if (!item || item == FItems) return false;
  item->Click();
  return true;
}

bool TMenu::AdoptChild(TComponent *child) { return FItems->AdoptChild(child); }

HMENU TMainMenu::Handle() {
  if (!FHandle) {
    FHandle.reset(CreateMenu());
    FItems->FillMenu(FHandle.get());
  }
  return FHandle.get();
}

void TMainMenu::Rebuild() {
  FHandle.reset();
  Handle();
}

void TPopupMenu::Popup(int x, int y, HWND owner) {
  UINT command = TrackPopupMenu(Handle(), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
  if (command) DispatchCommand(command);
}
