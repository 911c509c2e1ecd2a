#include "skin/dialogs/sDialogs.h"

#include "ui/Application.h"

#include <windows.h>

namespace {

UINT IconStyle(TMsgDlgType DlgType) {
  static const UINT Styles[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION, 0};
  return Styles[DlgType];
}

std::wstring Title(TMsgDlgType DlgType) {
  static const wchar_t *const Titles[] = {L"Warning", L"Error", L"Information", L"Confirm"};
  return DlgType == mtCustom ? Application()->Title : Titles[DlgType];
}

// The message box offers fixed groups of buttons; the group that holds the set's buttons is taken.
UINT ButtonStyle(TMsgDlgButtons Buttons) {
  if (Buttons & mbYes) return Buttons & mbCancel ? MB_YESNOCANCEL : MB_YESNO;
  if (Buttons & mbAbort) return MB_ABORTRETRYIGNORE;
  if (Buttons & mbRetry) return MB_RETRYCANCEL;
  if (Buttons & mbCancel) return MB_OKCANCEL;
  return MB_OK;
}

} // namespace

TModalResult SkinMessageDlg(const std::wstring &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                            int HelpCtx) {
  // The box's answers IDOK .. IDNO are the modal results mrOk .. mrNo.
  return MessageBoxW(GetActiveWindow(), Msg.c_str(), Title(DlgType).c_str(),
                     IconStyle(DlgType) | ButtonStyle(Buttons) | MB_TASKMODAL);
}
