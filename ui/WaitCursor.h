// The hourglass for a long operation of the program: shown while any wait_cursor lives, the cursor
// before the first one back when the last one goes, on every path (a throwing operation included).
#pragma once
#include <windows.h>

class wait_cursor {
public:
  wait_cursor() {
    if (Depth()++ == 0) Saved() = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  }
  ~wait_cursor() {
    if (--Depth() == 0) SetCursor(Saved());
  }
  wait_cursor(const wait_cursor &) = delete;
  wait_cursor &operator=(const wait_cursor &) = delete;

private:
  static int &Depth() {
    static int depth = 0;
    return depth;
  }
  static HCURSOR &Saved() {
    static HCURSOR saved = nullptr;
    return saved;
  }
};
