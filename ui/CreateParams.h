// What a window is created with: the parameters a control fills in before its window is made.
#pragma once
#include <windows.h>

#include <string>

struct TCreateParams {
  std::wstring Caption;
  DWORD Style = 0, ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  LPVOID Param = nullptr;
  std::wstring WinClassName;  // our own class or superclass name
  std::wstring BaseClassName; // the system class it descends from; empty for our own
  UINT ClassStyle = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  WNDPROC DefaultProc = nullptr; // for our own classes: DefWindowProcW unless given
  HMENU Menu = nullptr;
};
