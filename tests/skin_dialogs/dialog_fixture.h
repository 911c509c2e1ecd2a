// The dialogs' tests run under the program's own skin, read from the skin tests' folder twin of the
// internal skin; a modal window is answered by a key pressed once it is shown.
#pragma once

#include "skin/sSkinManager.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

struct SkinnedDialogs : ::testing::Test {
  TErrorCatcher Errors;
  TsSkinManager Manager{nullptr};

  void SetUp() override {
    Manager.SetSkinDirectory(RepoPath(L"tests\\skin\\data"));
    Manager.SetSkinName(L"Emberline");
    ASSERT_TRUE(Manager.LoadedSkin->Active);
  }
  void TearDown() override { EXPECT_TRUE(Errors.Messages.empty()); }
};

// The window of this thread shown with that caption, enabled, or none.
inline HWND ShownWindowCaptioned(const std::wstring &Caption) {
  struct TSearch {
    const std::wstring &Caption;
    HWND Found = nullptr;
  } Search{Caption};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND Wnd, LPARAM Data) {
        auto &S = *reinterpret_cast<TSearch *>(Data);
        wchar_t Text[256] = L"";
        GetWindowTextW(Wnd, Text, 256);
        if (IsWindowVisible(Wnd) && IsWindowEnabled(Wnd) && S.Caption == Text) S.Found = Wnd;
        return S.Found ? FALSE : TRUE;
      },
      reinterpret_cast<LPARAM>(&Search));
  return Search.Found;
}

// Once a window with that caption is shown (by a modal loop started after this call), Inspect sees it
// and the key goes to its focused control as if typed.
inline void PressWhenShown(const std::wstring &Caption, WPARAM Key, std::function<void(HWND)> Inspect = nullptr) {
  static std::wstring Awaited;
  static WPARAM AwaitedKey;
  static std::function<void(HWND)> AwaitedInspect;
  Awaited = Caption;
  AwaitedKey = Key;
  AwaitedInspect = std::move(Inspect);
  SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR Timer, DWORD) {
    const HWND Wnd = ShownWindowCaptioned(Awaited);
    if (!Wnd || (GetForegroundWindow() != Wnd && GetActiveWindow() != Wnd)) return;
    KillTimer(nullptr, Timer);
    if (AwaitedInspect) AwaitedInspect(Wnd);
    const HWND Target = GetFocus() ? GetFocus() : Wnd;
    PostMessageW(Target, WM_KEYDOWN, AwaitedKey, 1);
    PostMessageW(Target, WM_KEYUP, AwaitedKey, 0xC0000001);
  });
}
