#include "ui/FocusWatch.h"

namespace {
// Focus belongs to a thread's windows: each thread keeps its own.
thread_local HWND LastFocused = nullptr;
} // namespace

void NoteFocusMessage(HWND wnd, UINT msg, WPARAM wParam) {
  switch (msg) {
  case WM_SETFOCUS:
    LastFocused = wnd;
    break;
  case WM_KILLFOCUS:
    LastFocused = reinterpret_cast<HWND>(wParam);
    break;
  case WM_NCDESTROY:
    if (LastFocused == wnd) LastFocused = nullptr;
    break;
  }
}

bool HasFocus(HWND wnd) { return wnd && wnd == LastFocused && GetFocus() == wnd; }
