#pragma once

// The application's plain message box (one OK button), reachable from code that must not
// depend on the window system. The Win32 side installs the real box at start; tests install a
// recorder. Until one is installed, messages are dropped.

#include <string>

using TShowMessageProc = void (*)(const std::wstring &text);

extern TShowMessageProc ShowMessageProc;

void ShowMessage(const std::wstring &text);
