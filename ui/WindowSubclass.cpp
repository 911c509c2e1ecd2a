/*
 * Puts SubclassedProc in front of a window's own procedure and keeps the original, the callback
 * and its data in a table by handle. A message passes NoteFocusMessage, then the callback, which
 * reaches the original through CallOriginalProc.
 */
#include "ui/WindowSubclass.h"

#include "ui/FocusWatch.h"

#include <unordered_map>

namespace {

struct TSubclass {
  WNDPROC Original;
  TSubclassProc Proc;
  void *Data;
};

std::unordered_map<HWND, TSubclass> &Subclasses() {
  static std::unordered_map<HWND, TSubclass> subclasses;
  return subclasses;
}

LRESULT CALLBACK SubclassedProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto found = Subclasses().find(wnd);
  if (found == Subclasses().end()) return DefWindowProcW(wnd, msg, wParam, lParam);
  // Copied because the callback may call RemoveSubclass, which erases the entry.
  const TSubclass subclass = found->second;
  NoteFocusMessage(wnd, msg, wParam);
  const LRESULT result = subclass.Proc(wnd, msg, wParam, lParam, subclass.Data);
  if (msg == WM_NCDESTROY) {
    RemoveSubclass(wnd);
    // Needed when RemoveSubclass kept the entry with PassOn because another procedure sits on top;
    // otherwise it is already gone and this does nothing.
    Subclasses().erase(wnd);
  }
  return result;
}

LRESULT PassOn(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, void *) {
  return CallOriginalProc(wnd, msg, wParam, lParam);
}

} // namespace

void SubclassWindow(HWND wnd, TSubclassProc proc, void *data) {
  // A second swap would store SubclassedProc as its own original and recurse without end.
  if (!wnd || Subclasses().contains(wnd)) return;
  const auto original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassedProc)));
  if (original) Subclasses()[wnd] = {original, proc, data};
}

// A procedure put in after ours stays until the window goes: it still calls ours, which then passes
// every message straight on.
void RemoveSubclass(HWND wnd) {
  const auto found = Subclasses().find(wnd);
  if (found == Subclasses().end()) return;
  // Restoring the original here would cut the later procedure out of the chain.
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(wnd, GWLP_WNDPROC)) != SubclassedProc) {
    found->second.Proc = PassOn;
    return;
  }
  const WNDPROC original = found->second.Original;
  Subclasses().erase(found);
  SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
}

LRESULT CallOriginalProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto found = Subclasses().find(wnd);
  if (found == Subclasses().end()) return DefWindowProcW(wnd, msg, wParam, lParam);
  // A stored procedure can be a special handle instead of an address, which CallWindowProcW
  // resolves.
  return CallWindowProcW(found->second.Original, wnd, msg, wParam, lParam);
}
