// Confirmation, warning and error boxes of the skinned message dialog.
#pragma once

#include <string>

// True when the user answers "yes".
bool AskYesNo(const std::wstring &Text);
void ShowWarning(const std::wstring &Text);
void ShowError(const std::wstring &Text);
