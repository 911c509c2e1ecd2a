// The client window of a multiple-document parent under its skin provider: hooked through the form's
// client window chain so that it answers the skin commands, and the menu item whose commands act on a
// maximised child, put in front of the main menu while a child is maximised.
#pragma once

#include "ui/Form.h"
#include "ui/Menus.h"

class TsSkinManager;

class TsMDIForm {
public:
  // Owner (the provider) owns the child icon item; the painter of Manager draws its commands.
  TsMDIForm(TComponent *Owner, TCustomForm *Form, TsSkinManager *Manager);
  // Frees the icon item and gives the client window its own procedure back.
  ~TsMDIForm();
  TsMDIForm(const TsMDIForm &) = delete;
  TsMDIForm &operator=(const TsMDIForm &) = delete;

  TCustomForm *Form;
  // The client window runs this object's procedure, as its last answer to the is-skinned query said.
  bool ClientHooked = false;
  // "sMDICII": Restore, Minimize, a line and Close for the active child.
  TMenuItem *ChildIconItem = nullptr;

  // Puts the object's procedure into the client window's chain, once.
  void HookClient();
  // The icon item is first in the main menu exactly while the active child is maximised.
  void UpdateChildButtonsItem();
  // The total height (alTop, alBottom) or width (alLeft, alRight) of the form's visible controls so aligned.
  int AlignedSize(TAlign Align) const;

private:
  void ClientWndProc(TMessage &Message);
  void CreateChildIconItem(TComponent *Owner, TsSkinManager *Manager);
  void SendToActiveChild(WPARAM Command);
  TsSkinManager *FManager;
  TWndMethod FOldClientProc;
};
