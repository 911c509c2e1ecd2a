/*
 * Each function shows one modal skinned message box and returns once it closes; only AskYesNo
 * reports the answer.
 */
#include "skin/dialogs/sConfirmations.h"

#include "skin/dialogs/sDialogs.h"

bool AskYesNo(const std::wstring &Text) {
  return SkinMessageDlg(Text, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), 0) == mrYes;
}

void ShowWarning(const std::wstring &Text) { SkinMessageDlg(Text, mtWarning, MsgDlgButtons({mbOK}), 0); }

void ShowError(const std::wstring &Text) { SkinMessageDlg(Text, mtError, MsgDlgButtons({mbOK}), 0); }
