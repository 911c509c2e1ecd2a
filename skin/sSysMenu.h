// The skinned system menu of a form: the window commands that the form's border style and its
// provider's border icons allow, and at its top the choice among the skins there are.
#pragma once

#include "ui/Form.h"
#include "ui/Menus.h"

#include <string>
#include <vector>

class TsSkinManager;
class TsSkinableMenus;

// A skin a user can choose, with a check on the current one.
struct TsSkinChoice {
  std::wstring Name;
  bool Current = false;
  bool operator==(const TsSkinChoice &) const = default;
};

// The internal and the folder skins of the manager, sorted without regard to case; the one whose name
// is exactly the manager's skin name is the current one.
std::vector<TsSkinChoice> AvailableSkins(const TsSkinManager &Manager);

// Whether a window command is offered, and whether it can be chosen now.
struct TsCommandState {
  bool Visible = false;
  bool Enabled = false;
  bool operator==(const TsCommandState &) const = default;
};

// The six window commands in menu order.
struct TsWindowCommands {
  TsCommandState Restore, Move, Size, Minimize, Maximize, Close;
  bool operator==(const TsWindowCommands &) const = default;
};

// What a form of that border style in that state offers with those border icons (TBorderIcon bits).
TsWindowCommands WindowCommands(TFormBorderStyle Style, TWindowState State, unsigned BorderIcons);

// The skins submenu ("SkinSelectItem", then a line) at the top of Menu, made anew: the one shown last
// time goes. Nothing is added while there is no skin to choose. Choosing an item loads its skin.
void RebuildSkinsMenu(TMenu &Menu, TsSkinManager &Manager);

// The system menu that a skinned form shows in place of the system's own; its commands go to MenuForm.
class TsSystemMenu : public TPopupMenu {
public:
  // The window commands are created once and handed to the painter for owner drawing.
  TsSystemMenu(TComponent *Owner, TsSkinableMenus *Painter);
  std::wstring ClassName() const override { return L"TsSystemMenu"; }

  TCustomForm *MenuForm = nullptr;
  TMenuItem *ItemRestore, *ItemMove, *ItemSize, *ItemMinimize, *ItemMaximize, *ItemClose;

  // Shows and enables the commands that MenuForm's border style and state allow with these border icons.
  void UpdateItems(unsigned BorderIcons);
  // The skins submenu is made anew when asked for, the whole menu handed to the painter, and the menu
  // shown at a screen point.
  void ShowAt(int X, int Y, TsSkinManager *Manager, bool MakeSkinMenu);

private:
  TMenuItem *AddCommand(const std::wstring &Name, const std::wstring &Caption, WPARAM Command);
  void SendCommand(WPARAM Command);
  TsSkinableMenus *FPainter;
  unsigned FBorderIcons = 0;
};
