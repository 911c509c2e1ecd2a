#include "skin/dialogs/sDialogs.h"

#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <windows.h>

namespace {

std::wstring Title(TMsgDlgType DlgType) {
  static const wchar_t *const Titles[] = {L"Warning", L"Error", L"Information", L"Confirm"};
  return DlgType == mtCustom ? Application()->Title() : Titles[DlgType];
}

} // namespace

TModalResult SkinMessageDlg(const std::wstring &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                            int HelpCtx) {
  // The box's answers IDOK .. IDNO are the modal results mrOk .. mrNo.
  return MessageBoxW(GetActiveWindow(), Msg.c_str(), Title(DlgType).c_str(),
                     MessageBoxStyle(DlgType, Buttons) | MB_TASKMODAL);
}
