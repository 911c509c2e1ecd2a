// Waiting on a state in window tests: the thread's messages are handled until the condition holds.
// The bound is generous, for a machine under load; a test that waits on a state never meets it
// when nothing is wrong.
#pragma once
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "ui/Application.h"

inline bool PumpUntil(const std::function<bool()> &Condition,
                      std::chrono::seconds Bound = std::chrono::seconds(60)) {
  const auto Until = std::chrono::steady_clock::now() + Bound;
  while (!Condition()) {
    if (std::chrono::steady_clock::now() > Until) return false;
    Application()->ProcessMessages();
    Sleep(5);
  }
  return true;
}

// Handles messages until none waits for the thread, paints included; timers are left out, as a
// running fade's timer keeps coming.
inline bool PumpUntilIdle() {
  return PumpUntil([] {
    Application()->ProcessMessages();
    return HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_TIMER)) == 0;
  });
}

// What keeps the thread from being idle: the queue's status bits and the first message waiting, with
// the class of its window, for the report of a wait that never ended.
inline std::string WaitingMessage() {
  const DWORD status = GetQueueStatus(QS_ALLINPUT);
  std::string text = "queue status " + std::to_string(HIWORD(status));
  MSG msg{};
  if (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD)) {
    char name[64] = "";
    if (msg.hwnd) GetClassNameA(msg.hwnd, name, sizeof name);
    text += ", message " + std::to_string(msg.message) + " to a window of class \"" + name + "\"";
  }
  return text;
}
