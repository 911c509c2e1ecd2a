#include "skin/sSysMenu.h"

#include "skin/sSkinManager.h"
#include "skin/sSkinMenus.h"
#include "skin/sUtils.h"
#include "ui/Application.h"

namespace {

const std::wstring SkinSelectName = L"SkinSelectItem";

bool Has(unsigned Icons, TBorderIcon Icon) { return (Icons & Icon) != 0; }

// A minimise or maximise command: always offered on a minimised window, else on a sizeable one, or a
// single-bordered one with its own icon, that has a system menu.
bool OffersSizing(TFormBorderStyle Style, TWindowState State, unsigned Icons, TBorderIcon Own) {
  if (State == wsMinimized) return true;
  return ((Style == bsSingle && Has(Icons, Own)) || Style == bsSizeable) && Has(Icons, biSystemMenu);
}

// Drops the skins submenu shown last time, its skins and the line under it. The skins belong to the
// menu, not to the submenu, so freeing the submenu alone would keep them until the form dies.
void RemoveSkinsMenu(TMenuItem &Root) {
  if (Root.Items().empty() || Root.Items().front()->Name() != SkinSelectName) return;
  TMenuItem *Select = Root.Items().front();
  while (!Select->Items().empty())
    Free(Select->Items().back());
  Free(Select);
  if (!Root.Items().empty() && Root.Items().front()->IsLine()) Free(Root.Items().front());
}

TMenuItem *NewItem(TMenu &Menu, const std::wstring &Name, const std::wstring &Caption) {
  auto *Item = NewComponent<TMenuItem>(&Menu);
  Item->SetName(Name);
  Item->SetCaption(Caption);
  return Item;
}

} // namespace

std::vector<TsSkinChoice> AvailableSkins(const TsSkinManager &Manager) {
  std::vector<std::wstring> Names;
  std::wstring First;
  Manager.GetSkinNames(Names, First);
  std::vector<TsSkinChoice> Choices;
  for (const std::wstring &Name : Names)
    Choices.push_back({Name, Name == Manager.SkinName()});
  return Choices;
}

TsWindowCommands WindowCommands(TFormBorderStyle Style, TWindowState State, unsigned Icons) {
  const bool SystemMenu = Has(Icons, biSystemMenu);
  const bool Sizable = Style == bsSingle || Style == bsSizeable || Style == bsSizeToolWin;
  TsWindowCommands C;
  C.Restore = {(Style == bsSingle || Style == bsSizeable) && SystemMenu,
               (Has(Icons, biMaximize) && State != wsNormal) || State == wsMinimized};
  C.Move = {true, State != wsMaximized};
  C.Size = {Sizable, Style != bsSingle && State != wsMinimized};
  C.Minimize = {OffersSizing(Style, State, Icons, biMinimize),
                Has(Icons, biMinimize) && State != wsMinimized};
  C.Maximize = {OffersSizing(Style, State, Icons, biMaximize),
                Has(Icons, biMaximize) && State != wsMaximized && Sizable};
  C.Close = {SystemMenu, true};
  return C;
}

void RebuildSkinsMenu(TMenu &Menu, TsSkinManager &Manager) {
  TMenuItem &Root = *Menu.Items();
  RemoveSkinsMenu(Root);
  const std::vector<TsSkinChoice> Skins = AvailableSkins(Manager);
  if (Skins.empty()) return;
  TMenuItem *Select = NewItem(Menu, SkinSelectName, L"Available skins");
  for (std::size_t i = 0; i < Skins.size(); ++i) {
    TMenuItem *Skin = NewItem(Menu, SkinSelectName + std::to_wstring(i), Skins[i].Name);
    Skin->SetChecked(Skins[i].Current);
    // A name may hold '&', which a caption shows as an underline: the skin is asked for without it.
    Skin->OnClick = [&Manager](TObject *Sender) {
      Manager.SetSkinName(DeleteChars(static_cast<TMenuItem *>(Sender)->Caption(), L'&'));
    };
    Select->Add(Skin);
  }
  Root.Insert(0, Select);
  Root.Insert(1, NewItem(Menu, L"", L"-"));
}

TsSystemMenu::TsSystemMenu(TComponent *Owner, TsSkinableMenus *Painter)
    : TPopupMenu(Owner), FPainter(Painter) {
  ItemRestore = AddCommand(L"ItemRestore", L"Restore", SC_RESTORE);
  ItemMove = AddCommand(L"ItemMove", L"Move", SC_MOVE);
  ItemSize = AddCommand(L"ItemSize", L"Size", SC_SIZE);
  ItemMinimize = AddCommand(L"ItemMinimize", L"Minimize", SC_MINIMIZE);
  ItemMaximize = AddCommand(L"ItemMaximize", L"Maximize", SC_MAXIMIZE);
  Items()->Add(NewItem(*this, L"", L"-"));
  ItemClose = AddCommand(L"ItemClose", L"Close", SC_CLOSE);
  ItemClose->SetShortCut(ShortCut(VK_F4, scAlt));
  // The state a command leaves is shown at once by the menu's items.
  ItemRestore->OnClick = [this](TObject *) {
    SendCommand(SC_RESTORE);
    UpdateItems(FBorderIcons);
  };
  // The main form's minimise command minimises the whole application.
  ItemMinimize->OnClick = [this](TObject *) {
    if (!MenuForm || MenuForm != Application()->MainForm()) return SendCommand(SC_MINIMIZE);
    Application()->Minimize();
    UpdateItems(FBorderIcons);
  };
  ItemMaximize->OnClick = [this](TObject *) {
    if (MenuForm && MenuForm->FormStyle != fsMDIChild) MenuForm->SetWindowState(wsMaximized);
    SendCommand(SC_MAXIMIZE);
    UpdateItems(FBorderIcons);
  };
}

TMenuItem *TsSystemMenu::AddCommand(const std::wstring &Name, const std::wstring &Caption, WPARAM Command) {
  TMenuItem *Item = NewItem(*this, Name, Caption);
  Item->OnClick = [this, Command](TObject *) { SendCommand(Command); };
  Items()->Add(Item);
  if (FPainter) FPainter->InitItem(*Item, true);
  return Item;
}

// The form hears the command as it would from the system's own menu. Closing may free the form, and
// this menu with it: nothing is touched afterwards.
void TsSystemMenu::SendCommand(WPARAM Command) {
  if (MenuForm && MenuForm->HandleAllocated())
    SendMessageW(MenuForm->WindowHandle(), WM_SYSCOMMAND, Command, 0);
}

void TsSystemMenu::UpdateItems(unsigned BorderIcons) {
  FBorderIcons = BorderIcons;
  if (!MenuForm) return;
  const TsWindowCommands C = WindowCommands(MenuForm->BorderStyle(), MenuForm->WindowState(), BorderIcons);
  const std::pair<TMenuItem *, TsCommandState> States[] = {
      {ItemRestore, C.Restore},   {ItemMove, C.Move},         {ItemSize, C.Size},
      {ItemMinimize, C.Minimize}, {ItemMaximize, C.Maximize}, {ItemClose, C.Close}};
  for (const auto &[Item, State] : States) {
    Item->SetVisible(State.Visible);
    Item->SetEnabled(State.Enabled);
  }
}

void TsSystemMenu::ShowAt(int X, int Y, TsSkinManager *Manager, bool MakeSkinMenu) {
  if (Manager && MakeSkinMenu) {
    RebuildSkinsMenu(*this, *Manager);
    if (FPainter) FPainter->InitPopupMenu(*this, true);
  }
  Popup(X, Y);
}
