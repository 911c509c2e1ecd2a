// The kinds and buttons of message dialogs, shared by the plain message box, the skinned message
// dialog and the buttons that give their answers.
#pragma once
#include <initializer_list>

#include "ui/ModalResult.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp
};
constexpr int ButtonKindCount = mbHelp + 1;
// Bit i stands for the TMsgDlgBtn i; higher bits name no button.
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons MsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
  TMsgDlgButtons set = 0;
  for (TMsgDlgBtn button : buttons)
    set |= 1u << button;
  return set;
}
