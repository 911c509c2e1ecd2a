#include "skin/dialogs/sConfirmations.h"

#include "skin/dialogs/sDialogs.h"

bool AskYesNo(const std::wstring &Text) {
  return SkinMessageDlg(Text, mtConfirmation, mbYes | mbNo, 0) == mrYes;
}

void ShowWarning(const std::wstring &Text) { SkinMessageDlg(Text, mtWarning, mbOK, 0); }

void ShowError(const std::wstring &Text) { SkinMessageDlg(Text, mtError, mbOK, 0); }
