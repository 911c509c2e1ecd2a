// A shown form skinned by its provider with the program's own skin, read from the skin tests' folder
// twin of the internal skin.
#pragma once

#include "skin/forms/sSkinProvider.h"
#include "skin/sSkinManager.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Form.h"

#include <gtest/gtest.h>

struct SkinnedForm : ::testing::Test {
  TErrorCatcher Errors;
  TsSkinManager Manager{nullptr};
  TForm *Form = nullptr;
  TsSkinProvider *Provider = nullptr;

  void SetUp() override {
    Manager.SetSkinDirectory(RepoPath(L"tests\\skin\\data"));
    Manager.SetSkinName(L"Emberline");
    ASSERT_TRUE(Manager.LoadedSkin->Active);
    Form = new TForm(Application());
    Form->SetCaption(L"Окно");
    Form->SetBounds(40, 40, 320, 200);
    Provider = Create<TsSkinProvider>(Form);
    Form->Show();
  }
  void TearDown() override {
    Free(Form);
    EXPECT_TRUE(Errors.Messages.empty());
  }

  HWND Wnd() const { return Form->WindowHandle(); }
  LRESULT Command(WORD Command, WORD Parameter = 0, const TsSkinManager *From = nullptr) {
    return Form->Perform(SkinCommandMessage, SkinCommandWParam(Command, Parameter),
                         reinterpret_cast<LPARAM>(From ? From : &Manager));
  }
  // The system's own buttons that the window's style asks for.
  DWORD OwnButtons() const {
    return GetWindowLongW(Wnd(), GWL_STYLE) & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  }
};
