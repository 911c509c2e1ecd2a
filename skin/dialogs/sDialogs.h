// The skinned message dialog. For now the system's message box stands in for it, with the same kinds,
// buttons and answers; the skinned window replaces it without changing its callers.
#pragma once

#include "ui/MessageDialogTypes.h"

#include <string>

// Shows the text modally and returns the modal result of the button chosen.
TModalResult SkinMessageDlg(const std::wstring &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                            int HelpCtx);
