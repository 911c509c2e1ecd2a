// The program's windows under each skin it ships: the internal skin of the main window's layout and
// the folder skin "Lagoon" beside the executable.
#pragma once
#include <memory>
#include <string>

#include "internal_skin.h"
#include "reference_windows_fixture.h"
#include "skin/SkinClasses.h"
#include "skin/sSkinManager.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"

// Test suites instantiate with ProgramSkins: the empty name stands for the internal skin.
struct UnderEachSkin : ReferenceWindowsFixture, ::testing::WithParamInterface<const wchar_t *> {
  std::unique_ptr<TForm> Holder;

  void SetUp() override {
    ReferenceWindowsFixture::SetUp();
    Holder = HoldMainSkinManager();
    ASSERT_TRUE(DefaultSkinManager && DefaultSkinManager->LoadedSkin->Active);
    if (*GetParam()) {
      DefaultSkinManager->SetSkinDirectory(Application()->ProgramFolder() + L"Skins");
      DefaultSkinManager->SetSkinName(GetParam());
      ASSERT_TRUE(DefaultSkinManager->LoadedSkin->Active);
    }
  }
  void TearDown() override {
    ReferenceWindowsFixture::TearDown();
    Holder.reset();
  }
};

inline const wchar_t *const ProgramSkins[] = {L"", L"Lagoon"};

inline std::string SkinTestName(const ::testing::TestParamInfo<const wchar_t *> &Info) {
  return *Info.param ? "Lagoon" : "Internal";
}

// What a window's client area shows on the screen, read back once every pending paint is done.
inline std::unique_ptr<TBitmap> ShownClient(HWND Wnd) {
  Application()->ProcessMessages();
  RedrawWindow(Wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Application()->ProcessMessages();
  RECT R;
  GetClientRect(Wnd, &R);
  auto Shot = std::make_unique<TBitmap>(R.right, R.bottom, pf24bit);
  const window_dc DC(Wnd);
  BitBlt(Shot->Canvas().Handle(), 0, 0, R.right, R.bottom, DC.get(), 0, 0, SRCCOPY);
  GdiFlush();
  return Shot;
}
