// Subclassing windows the program does not create: every message passes the program's procedure and
// still reaches the window's own; the window gets its procedure back when the subclass is removed and
// when it is destroyed, so that a window made later on the same handle can be subclassed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/WindowSubclass.h"

namespace {

struct TSeen {
  std::vector<UINT> Messages;
};

LRESULT Record(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, void *data) {
  static_cast<TSeen *>(data)->Messages.push_back(msg);
  return CallOriginalProc(wnd, msg, wParam, lParam);
}

HWND NewEdit() {
  return CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

std::wstring TextOf(HWND wnd) {
  wchar_t text[64]{};
  GetWindowTextW(wnd, text, 64);
  return text;
}

bool Saw(const TSeen &Seen, UINT msg) {
  return std::find(Seen.Messages.begin(), Seen.Messages.end(), msg) != Seen.Messages.end();
}

TEST(WindowSubclass, MessagesPassTheProcedureAndReachTheWindowsOwn) {
  const HWND edit = NewEdit();
  const auto native = GetWindowLongPtrW(edit, GWLP_WNDPROC);
  TSeen seen;
  SubclassWindow(edit, Record, &seen);
  SetWindowTextW(edit, L"42");
  EXPECT_TRUE(Saw(seen, WM_SETTEXT));
  EXPECT_EQ(TextOf(edit), L"42");
  RemoveSubclass(edit);
  EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), native);
  seen.Messages.clear();
  SetWindowTextW(edit, L"7");
  EXPECT_TRUE(seen.Messages.empty());
  EXPECT_EQ(TextOf(edit), L"7");
  DestroyWindow(edit);
}

TEST(WindowSubclass, ADestroyedWindowIsForgottenAfterItsLastMessage) {
  const HWND edit = NewEdit();
  TSeen seen;
  SubclassWindow(edit, Record, &seen);
  DestroyWindow(edit);
  EXPECT_EQ(seen.Messages.back(), static_cast<UINT>(WM_NCDESTROY));
  // Nothing of the old window answers for the handle any more.
  EXPECT_EQ(CallOriginalProc(edit, WM_GETTEXTLENGTH, 0, 0), 0);
  const HWND next = NewEdit();
  TSeen nextSeen;
  SubclassWindow(next, Record, &nextSeen);
  SetWindowTextW(next, L"1");
  EXPECT_TRUE(Saw(nextSeen, WM_SETTEXT));
  DestroyWindow(next);
}

} // namespace
