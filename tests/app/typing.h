// Keys as the user types them into a field's edit window: over the selected old text, one
// character message each, so that every typing rule runs between two keys.
#pragma once
#include <windows.h>

#include <string>

#include "ui/Application.h"

inline void TypeKeys(HWND edit, const std::wstring &keys) {
  SendMessageW(edit, EM_SETSEL, 0, -1);
  for (wchar_t key : keys)
    SendMessageW(edit, WM_CHAR, key, 1);
  Application()->ProcessMessages();
}
