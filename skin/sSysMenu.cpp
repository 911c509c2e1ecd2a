#include "skin/sSysMenu.h"

#include "skin/sSkinManager.h"
#include "skin/sUtils.h"

namespace {

const std::wstring SkinSelectName = L"SkinSelectItem";

bool Has(unsigned Icons, TBorderIcon Icon) { return (Icons & Icon) != 0; }

// A minimise or maximise command: always offered on a minimised window, else on a sizeable one, or a
// single-bordered one with its own icon, that has a system menu.
bool OffersSizing(TFormBorderStyle Style, TWindowState State, unsigned Icons, TBorderIcon Own) {
  if (State == wsMinimized) return true;
  return ((Style == bsSingle && Has(Icons, Own)) || Style == bsSizeable) && Has(Icons, biSystemMenu);
}

// Drops the skins submenu shown last time, with the line under it.
void RemoveSkinsMenu(TMenuItem &Root) {
  if (Root.Items().empty() || Root.Items().front()->Name() != SkinSelectName) return;
  delete Root.Items().front();
  if (!Root.Items().empty() && Root.Items().front()->IsLine()) delete Root.Items().front();
}

TMenuItem *NewItem(TMenu &Menu, const std::wstring &Name, const std::wstring &Caption) {
  auto *Item = new TMenuItem(&Menu);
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
