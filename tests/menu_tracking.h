// For tests that open a menu: the system tracks it modally, so a check runs on a timer while the
// menu is shown, and the menu is closed after it.
#pragma once
#include <windows.h>

#include <functional>
#include <utility>

inline std::function<void()> &MenuOpenCheck() {
  static std::function<void()> check;
  return check;
}

inline void CALLBACK CloseMenuTimer(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (std::function<void()> check = std::exchange(MenuOpenCheck(), nullptr)) check();
  EndMenu();
}

// The next menu that opens runs the check, then closes.
inline void WhileOpen(std::function<void()> check) {
  MenuOpenCheck() = std::move(check);
  SetTimer(nullptr, 0, 100, CloseMenuTimer);
}
