/*
 * Hands a text to the function in ShowMessageProc, if one is set.
 */
#include "ui/MessageHook.h"

TShowMessageProc ShowMessageProc = nullptr;

void ShowMessage(const std::wstring &text) {
  if (ShowMessageProc) ShowMessageProc(text);
}
