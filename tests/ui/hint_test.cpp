// A control's hint when the mouse comes back to it after a modal window, opened by clicking the
// control, was closed: the window opened under the still pointer or beside it, the main window
// disabled meanwhile, as the chart's save window does.
#include <windows.h>

#include <commctrl.h>

#include "tests/pump_until.h"
#include "tests/resource_counts.h"
#include "tests/ui/controls_fixture.h"
#include "ui/SpeedButton.h"

namespace {

bool HintShown() {
  bool shown = false;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND wnd, LPARAM out) {
        wchar_t name[32] = L"";
        GetClassNameW(wnd, name, 32);
        if (IsWindowVisible(wnd) && lstrcmpiW(name, TOOLTIPS_CLASSW) == 0)
          *reinterpret_cast<bool *>(out) = true;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  return shown;
}

// Real input, as the user's: the system routes it and tracks the mouse leaving.
void SendMouse(DWORD flags, POINT p = {}) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
}
void MoveMouse(POINT p) { SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, p); }

const POINT Away{5, 1000};

// The modal window closes itself once its loop runs.
TForm *GClosing = nullptr;
void CALLBACK CloseModal(HWND, UINT, UINT_PTR, DWORD) {
  if (GClosing && IsWindowVisible(GClosing->Handle())) GClosing->ModalResult = mrCancel;
}

struct THintCase {
  const char *Name;
  bool UnderPointer; // the modal window covers the control
};

struct HintAfterModal : ControlsFixture, testing::WithParamInterface<THintCase> {};

TEST_P(HintAfterModal, ShowsWhenTheMouseComesBackToTheControl) {
  Load(R"(
    F: TForm {
      Left = 100 Top = 100 Width = 400 Height = 300 BorderStyle = bsSingle
      Bar: TPanel {
        Left = 0 Top = 0 Width = 380 Height = 60
        Save: TSpeedButton { Left = 10 Top = 10 Width = 40 Height = 40 Hint = "Сохранить" ShowHint = true }
      }
    })");
  auto &save = Get<TSpeedButton>(L"Save");
  const POINT onSave = save.ClientToScreen({save.Width() / 2, save.Height() / 2});
  MoveMouse(Away);
  ASSERT_TRUE(PumpUntil([] { return !HintShown(); }));
  MoveMouse(onSave);
  ASSERT_TRUE(PumpUntil(HintShown)) << "no hint before the modal window";

  int closed = 0;
  save.OnClick = [&](TObject *) {
    TForm dialog(nullptr);
    const POINT at = GetParam().UnderPointer ? POINT{onSave.x - 20, onSave.y - 20} : POINT{700, 500};
    dialog.SetBounds(at.x, at.y, 300, 200);
    GClosing = &dialog;
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, CloseModal);
    dialog.ShowModal();
    KillTimer(nullptr, timer);
    GClosing = nullptr;
    ++closed;
  };
  const auto clickAndClose = [&] {
    const int before = closed;
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    return PumpUntil([&] { return closed == before + 1; });
  };
  ASSERT_TRUE(clickAndClose());
  ASSERT_TRUE(PumpUntil([] { return !HintShown(); }));

  // Away and straight back, as a quick hand does: the system's own check for the mouse leaving never
  // runs in between.
  MoveMouse(Away);
  MoveMouse(onSave);
  EXPECT_TRUE(PumpUntil(HintShown, std::chrono::seconds(20))) << "no hint when the mouse came back";

  const TCountsAround counts = CountsAround([&] { ASSERT_TRUE(clickAndClose()); }, 2);
  EXPECT_EQ(counts.After, counts.Before) << "the modal window's round gives back what it took";
}

INSTANTIATE_TEST_SUITE_P(ModalWindows, HintAfterModal,
                         testing::Values(THintCase{"OpenedUnderThePointer", true},
                                         THintCase{"OpenedBesideIt", false}),
                         [](const testing::TestParamInfo<THintCase> &info) { return info.param.Name; });

} // namespace
