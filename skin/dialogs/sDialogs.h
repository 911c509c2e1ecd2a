// The skinned message dialog. For now the system's message box stands in for it, with the same kinds,
// buttons and answers; the skinned window replaces it without changing its callers.
#pragma once

#include "ui/ModalResult.h"

#include <string>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// A set of buttons: bit i stands for button kind i.
enum TMsgDlgBtn : unsigned {
  mbYes = 1 << 0,
  mbNo = 1 << 1,
  mbOK = 1 << 2,
  mbCancel = 1 << 3,
  mbAbort = 1 << 4,
  mbRetry = 1 << 5,
  mbIgnore = 1 << 6,
  mbAll = 1 << 7,
  mbNoToAll = 1 << 8,
  mbYesToAll = 1 << 9,
  mbHelp = 1 << 10,
};
using TMsgDlgButtons = unsigned;

// Shows the text modally and returns the modal result of the button chosen.
TModalResult SkinMessageDlg(const std::wstring &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                            int HelpCtx);
