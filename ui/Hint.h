// Hints: the tool-tip shown after the mouse rests on a control that has one.
#pragma once
#include <windows.h>

#include <string>

class TControl;

// Whether a control shows hints: its own ShowHint, or its parent's when it follows the parent.
bool ControlShowsHint(const TControl *control);

class THintWindow {
public:
  THintWindow();
  ~THintWindow();
  THintWindow(const THintWindow &) = delete;
  THintWindow &operator=(const THintWindow &) = delete;

  void MouseControlChanged(TControl *control);
  void RelayMouse(const MSG &msg);
  void Cancel();
  bool Visible() const { return FShown; }

private:
  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);
  void ShowPending();
  HWND FTip = nullptr;
  TControl *FPending = nullptr;
  UINT_PTR FTimer = 0;
  bool FShown = false;
  std::wstring FText;
};
