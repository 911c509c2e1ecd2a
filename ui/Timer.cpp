/*
 * Raises timed events through system timers that have no window. The setters and the destructor go
 * through UpdateTimer, which kills the running timer and starts another if the settings ask for
 * one. The system hands TimerProc only an id, and the shared map leads from it to the object.
 */
#include "ui/Timer.h"

#include <map>

#include "ui/ApplicationHost.h"
#include "ui/LayoutReader.h"

namespace {

// System timers without a window are told apart by their ids.
std::map<UINT_PTR, TTimer *> &RunningTimers() {
  static std::map<UINT_PTR, TTimer *> timers;
  return timers;
}

} // namespace

TTimer::TTimer(TComponent *owner) : TComponent(owner) {}

TTimer::~TTimer() {
  FEnabled = false;
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (FId) {
    KillTimer(nullptr, FId);
    RunningTimers().erase(FId);
    FId = 0;
  }
  if (!FEnabled || FInterval == 0) return;
  // Without a window the system chooses the id itself, so the returned one must be kept.
  FId = SetTimer(nullptr, 0, FInterval, TimerProc);
  if (!FId) throw EOutOfResources(L"Not enough timers available");
  RunningTimers()[FId] = this;
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  auto found = RunningTimers().find(id);
  // A tick queued before KillTimer can still arrive; its id is then unknown.
  if (found == RunningTimers().end()) return;
  TTimer *timer = found->second;
  try {
    timer->Timer();
  } catch (...) {
    ApplicationHost().HandleException(timer);
  }
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

void TTimer::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned value) {
  if (value == FInterval) return;
  FInterval = value;
  UpdateTimer();
}

bool TTimer::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  if (path == L"Enabled")
    SetEnabled(context.Boolean(value));
  else if (path == L"Interval")
    SetInterval(static_cast<unsigned>(context.Integer(value)));
  else if (path == L"OnTimer")
    OnTimer = context.Handler<TNotifyEvent>(value);
  else
    return TComponent::ApplyProperty(path, value, context);
  return true;
}
