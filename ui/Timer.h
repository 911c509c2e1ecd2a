// The timer: a component that raises OnTimer every Interval milliseconds while
// it is enabled, from the message loop of the thread that made it.
#pragma once
#include <windows.h>

#include "ui/Component.h"

class TTimer : public TComponent {
public:
  explicit TTimer(TComponent *owner);
  ~TTimer() override;
  std::wstring ClassName() const override { return L"TTimer"; }

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  // 0 stops the timer.
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned value);
  TNotifyEvent OnTimer;

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;

protected:
  virtual void Timer();

private:
  void UpdateTimer();
  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
  bool FEnabled = true;
  unsigned FInterval = 1000;
  UINT_PTR FId = 0;
};
