/*
 * Shows a control's hint in one tracking tool-tip after a pause. When the control under the mouse
 * changes, the old hint is cancelled and a timer started; when it fires, the text is copied, and
 * the tip is placed by the cursor and activated. The timer has no window and carries no pointer,
 * so its callback finds the object through GTimerOwner.
 */
#include "ui/Hint.h"

#include <commctrl.h>

#include "ui/ApplicationHost.h"
#include "ui/Control.h"

namespace {
THintWindow *GTimerOwner = nullptr;

// The one tool of the hint window, with the flags given.
TTTOOLINFOW ToolInfo(UINT flags) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = flags;
  tool.uId = 1;
  return tool;
}
} // namespace

// The climb stops at the first control with its own setting, or at a root that still follows its
// parent and so takes the application's.
bool ControlShowsHint(const TControl *control) {
  while (control && control->ParentShowHint && control->Parent())
    control = control->Parent();
  return control && (control->ParentShowHint ? ApplicationHost().ShowsHints() : control->ShowHint());
}

THintWindow::THintWindow() {
  FTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0,
                         0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  TTTOOLINFOW tool = ToolInfo(TTF_TRACK | TTF_ABSOLUTE);
  tool.lpszText = const_cast<wchar_t *>(L"");
  SendMessageW(FTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(FTip, TTM_SETMAXTIPWIDTH, 0, 400);
}

THintWindow::~THintWindow() {
  Cancel();
  if (FTip) DestroyWindow(FTip);
}

void THintWindow::MouseControlChanged(TControl *control) {
  Cancel();
  if (!control || control->Hint.empty() || !ControlShowsHint(control)) return;
  FPending = control;
  GTimerOwner = this;
  FTimer = SetTimer(nullptr, 0, ApplicationHost().HintPause(), TimerProc);
}

void CALLBACK THintWindow::TimerProc(HWND, UINT, UINT_PTR, DWORD) {
  if (GTimerOwner) GTimerOwner->ShowPending();
}

void THintWindow::ShowPending() {
  // SetTimer repeats until killed, so stopping it here makes it fire once.
  if (FTimer) KillTimer(nullptr, FTimer);
  FTimer = 0;
  if (!FPending) return;
  FText = FPending->Hint;
  TTTOOLINFOW tool = ToolInfo(TTF_TRACK | TTF_ABSOLUTE);
  tool.lpszText = FText.data();
  SendMessageW(FTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  POINT p;
  GetCursorPos(&p);
  // With the cursor at (100, 200) the tip goes to (112, 220), clear of the pointer.
  SendMessageW(FTip, TTM_TRACKPOSITION, 0, MAKELPARAM(p.x + 12, p.y + 20));
  SendMessageW(FTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  FShown = true;
}

void THintWindow::RelayMouse(const MSG &msg) {
  // A click or key drops a waiting hint as well as a shown one.
  if (msg.message != WM_MOUSEMOVE) Cancel();
}

void THintWindow::Cancel() {
  if (FTimer) KillTimer(nullptr, FTimer);
  FTimer = 0;
  FPending = nullptr;
  if (FShown) {
    TTTOOLINFOW tool = ToolInfo(0);
    SendMessageW(FTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    FShown = false;
  }
}
