// The client window of a multiple-document parent under its skin provider: hooked once through the
// form's client window chain, it shows the parent's skinned face (painted into the provider's cache
// over the client's rectangle) with its edge, carries substitute scroll bars whose ranges come from
// where the children lie, and puts the menu item whose commands act on a maximised child in front of
// the main menu while a child is maximised.
#pragma once

#include "skin/SkinTypes.h"
#include "ui/Form.h"
#include "ui/Menus.h"

#include <vector>

class TsGrip;
class TsScrollBar;
class TsSkinProvider;
struct TsClientBar;

class TsMDIForm {
public:
  // The provider's form is the multiple-document parent; the provider owns the child icon item.
  explicit TsMDIForm(TsSkinProvider &Provider);
  // Frees the icon item and the bars and gives the client window its own procedure back.
  ~TsMDIForm();
  TsMDIForm(const TsMDIForm &) = delete;
  TsMDIForm &operator=(const TsMDIForm &) = delete;

  TsSkinProvider &Provider;
  TCustomForm *Form;
  // The client window runs this object's procedure, as its last answer to the is-skinned query said.
  bool ClientHooked = false;
  // "sMDICII": Restore, Minimize, a line and Close for the active child.
  TMenuItem *ChildIconItem = nullptr;
  // Made on first need, owned by the form, hidden while not needed.
  TsScrollBar *VertBar = nullptr, *HorzBar = nullptr;
  TsGrip *Grip = nullptr;

  // Puts the object's procedure into the client window's chain, once.
  void HookClient();
  // The icon item is first in the main menu exactly while the active child is maximised; the bars
  // follow.
  void UpdateChildButtonsItem();
  // Shows, places and sets the bars (and the grip between two) that the children's places call for.
  void UpdateScrollBars();
  // A child moved, changed its size or state, came or went.
  void ChildChanged();
  // The total height (alTop, alBottom) or width (alLeft, alRight) of the form's visible controls so aligned.
  int AlignedSize(TAlign Align) const;
  // The client window's rectangle in the form's window, and so in the provider's cache.
  TRect MDIArea() const;
  // Whether the active child is maximised, which hides the client's face and bars.
  bool ChildMaximized() const;
  // A window command (SC_RESTORE, SC_MINIMIZE, SC_CLOSE) for the active child; none without one.
  void SendToActiveChild(WPARAM Command);

private:
  void ClientWndProc(TMessage &Message);
  bool HandleSkinned(TMessage &Message);
  void ClientSkinCommand(TMessage &Message);
  bool PaintMessage(TMessage &Message);
  bool FaceReady();
  void PaintClientArea(HDC DC);
  void PaintClientBorder();
  void ScrollTo(TMessage &Message);
  void CreateChildIconItem();
  TsScrollBar *MakeBar(bool Vertical);
  void PlaceBar(TsScrollBar *&Bar, bool Vertical, const TsClientBar &Wanted, bool BesideOther);
  void PlaceGrip(bool Wanted);
  std::vector<TRect> ControlsOverClient() const;
  void BarChanged(bool Vertical);
  void BarReleased();

  TWndMethod FOldClientProc;
  // The client coordinate that position 0 of each bar stands for, as last worked out.
  int FHorzOffset = 0, FVertOffset = 0;
  // Set while the bars' values are written and while a bar's position is passed to the client.
  bool FScrollSyncing = false;
  bool FWasMaximized = false;
};
