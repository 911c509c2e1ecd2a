/*
 * Runs a check box whose state lives in FState, with the system window only showing it. A user's
 * click arrives as BN_CLICKED, Toggle picks the next state, and SetState stores it, updates the
 * window and raises Click, just as a change from code does.
 */
#include "ui/CheckBox.h"

#include "ui/LayoutReader.h"

TCustomCheckBox::TCustomCheckBox(TComponent *owner) : TWinControl(owner) {
  TabStop = true;
  ClickEvents = false;
  FParentColor = true;
  FWidth = 97, FHeight = 17;
}

void TCustomCheckBox::CreateParams(TCreateParams &params) {
  TWinControl::CreateParams(params);
  params.BaseClassName = L"BUTTON";
  // BS_3STATE, unlike the automatic style, does not change the mark on a click, so Toggle alone
  // decides the next state.
  params.Style |= BS_3STATE;
  if (FAlignment == taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TCustomCheckBox::CreateWnd() {
  TWinControl::CreateWnd();
  // A new window starts unchecked and needs the stored state again, as after RecreateWnd. The
  // enum's 0, 1 and 2 match the BST_ values.
  SendMessageW(FHandle, BM_SETCHECK, FState, 0);
}

void TCustomCheckBox::SetState(TCheckBoxState state) {
  if (state == FState) return;
  FState = state;
  if (FHandle) SendMessageW(FHandle, BM_SETCHECK, state, 0);
  // Reading a layout sets the state without counting as a click.
  if (!FClicksDisabled && !IsLoading()) Click();
}

void TCustomCheckBox::Toggle() {
  switch (FState) {
  case cbUnchecked:
    SetState(AllowGrayed ? cbGrayed : cbChecked);
    break;
  case cbChecked:
    SetState(cbUnchecked);
    break;
  case cbGrayed:
    SetState(cbChecked);
    break;
  }
}

void TCustomCheckBox::SetAlignment(TAlignment alignment) {
  if (alignment == FAlignment) return;
  FAlignment = alignment;
  // CreateParams turns the alignment into a window style, so the window is built anew.
  RecreateWnd();
}

void TCustomCheckBox::WndProc(TMessage &message) {
  if (message.Msg == CN_COMMAND) {
    if (HIWORD(message.WParam) == BN_CLICKED) Toggle();
    return;
  }
  TWinControl::WndProc(message);
}

bool TCustomCheckBox::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                    TLayoutContext &context) {
  if (path == L"Checked")
    SetChecked(context.Boolean(value));
  else if (path == L"State")
    SetState(context.Enum(value, {L"cbUnchecked", L"cbChecked", L"cbGrayed"}, FState));
  else if (path == L"AllowGrayed")
    AllowGrayed = context.Boolean(value);
  else if (path == L"Alignment")
    SetAlignment(ReadAlignment(context, value));
  else
    return TWinControl::ApplyProperty(path, value, context);
  return true;
}
