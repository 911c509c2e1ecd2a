/*
 * Chains a procedure into the form's client window to answer skin commands, and builds a menu item
 * whose commands go to the active child. HookClient asks the window whether the procedure is
 * already there before adding it, and the answer comes back through ClientHooked. Messages other
 * than skin commands pass to the procedure saved at hooking.
 */
#include "skin/sMDIForm.h"

#include "skin/sMessages.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinMenus.h"

namespace {

TMenuItem *NewCommand(TComponent *Owner, const std::wstring &Name, const std::wstring &Caption) {
  auto *Item = new TMenuItem(Owner);
  Item->SetName(Name);
  Item->SetCaption(Caption);
  return Item;
}

} // namespace

TsMDIForm::TsMDIForm(TComponent *Owner, TCustomForm *Form, TsSkinManager *Manager)
    : Form(Form), FManager(Manager) {
  CreateChildIconItem(Owner, Manager);
  HookClient();
}

TsMDIForm::~TsMDIForm() {
  delete ChildIconItem;
  // The saved procedure is empty if hooking never took place, and then there is nothing to give
  // back.
  if (FOldClientProc) Form->ClientWindowProc = FOldClientProc;
}

void TsMDIForm::CreateChildIconItem(TComponent *Owner, TsSkinManager *Manager) {
  ChildIconItem = NewCommand(Owner, ChildIconItemName, L"");
  const std::pair<const wchar_t *, const wchar_t *> Names[] = {{L"ItemMDIRestore", L"Restore"},
                                                               {L"ItemMDIMinimize", L"Minimize"},
                                                               {L"", L"-"},
                                                               {L"ItemMDIClose", L"Close"}};
  // Runs parallel to Names, so both must keep the same order and length. The 0 belongs to the
  // line, which gets no click handler.
  const WPARAM Commands[] = {SC_RESTORE, SC_MINIMIZE, 0, SC_CLOSE};
  // The commands go with the icon item, however often the provider makes one.
  for (std::size_t i = 0; i < std::size(Names); ++i) {
    TMenuItem *Item = NewCommand(ChildIconItem, Names[i].first, Names[i].second);
    if (const WPARAM Command = Commands[i])
      Item->OnClick = [this, Command](TObject *) { SendToActiveChild(Command); };
    ChildIconItem->Add(Item);
  }
  // Ctrl+F4 goes to whichever item was added last, so Close must stay at the end.
  ChildIconItem->Items().back()->SetShortCut(ShortCut(VK_F4, scCtrl));
  if (!Manager) return;
  for (TMenuItem *Item : ChildIconItem->Items())
    if (!Item->IsLine()) Manager->SkinableMenus->InitItem(*Item, true);
  Manager->SkinableMenus->InitItem(*ChildIconItem, true);
}

void TsMDIForm::SendToActiveChild(WPARAM Command) {
  // The child is looked up at the click, so the command reaches the one active then; with none,
  // nothing is sent.
  if (TCustomForm *Child = Form->ActiveMDIChild())
    SendMessageW(Child->WindowHandle(), WM_SYSCOMMAND, Command, 0);
}

void TsMDIForm::HookClient() {
  // Without a client window nothing is hooked, and a later call can try again.
  if (ClientHooked || !Form->ClientHandle()) return;
  // The procedure, when it is already in the chain, says so by setting the flag.
  SendSkinCommandToHandle(Form->ClientHandle(), SkinCommandQuerySkinned);
  // Hooking twice would save this object's own procedure as the old one, and passing a message on
  // would then never end.
  if (ClientHooked) return;
  FOldClientProc = Form->ClientWindowProc;
  Form->ClientWindowProc = [this](TMessage &Message) { ClientWndProc(Message); };
}

void TsMDIForm::ClientWndProc(TMessage &Message) {
  // Skin commands stop here, including those not handled below; the old procedure doesn't see
  // them.
  if (Message.Msg != SkinCommandMessage) return FOldClientProc(Message);
  const WORD Command = SkinCommandOf(Message);
  if (Command == SkinCommandQuerySkinned) {
    ClientHooked = true;
    Message.LParam = 1;
  } else if (Command == SkinCommandRemoveSkin && Message.LParam == reinterpret_cast<LPARAM>(FManager)) {
    // Only removal of this object's own manager counts. The procedure stays in the chain, and the
    // next HookClient finds it there by the query.
    ClientHooked = false;
    RedrawWindow(Form->ClientHandle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void TsMDIForm::UpdateChildButtonsItem() {
  TMainMenu *Menu = Form->Menu();
  if (!Menu) return;
  const TCustomForm *Child = Form->ActiveMDIChild();
  const bool Maximised = Child && Child->WindowState() == wsMaximized;
  const std::vector<TMenuItem *> &Items = Menu->Items()->Items();
  // Comparing with the present menu makes repeated calls harmless: the item is inserted or removed
  // only when the state has changed.
  const bool Shown = !Items.empty() && Items.front() == ChildIconItem;
  if (Maximised && !Shown)
    Menu->Items()->Insert(0, ChildIconItem);
  else if (!Maximised && Shown)
    Menu->Items()->Remove(ChildIconItem);
}

// Two visible alTop controls 30 and 25 high give 55. Alignments other than the four edges give 0.
int TsMDIForm::AlignedSize(TAlign Align) const {
  const bool Rows = Align == alTop || Align == alBottom, Columns = Align == alLeft || Align == alRight;
  int Size = 0;
  for (const TControl *Control : Form->Controls())
    if (Control->Visible() && Control->Align() == Align)
      Size += Rows ? Control->Height() : Columns ? Control->Width() : 0;
  return Size;
}
