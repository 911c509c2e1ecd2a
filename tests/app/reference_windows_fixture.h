// A bare multiple-document frame as the application's main window, so that the reference windows
// open as its children the way they do in the program.
#pragma once
#include <gtest/gtest.h>

#include "ui/LayoutParts.h"
#include "skin/controls/sControlClasses.h"
#include "ui/Application.h"
#include "ui/CommonControls.h"
#include "ui/LayoutReader.h"
#include "ui/StandardControls.h"

struct ReferenceWindowsFixture : ::testing::Test {
  TForm *Frame = nullptr;

  void SetUp() override {
    RegisterStandardClasses();
    RegisterStandardControlClasses();
    RegisterCommonControlClasses();
    RegisterSkinControlClasses();
    Frame = new TForm(nullptr);
    Frame->FormStyle = fsMDIForm;
    Frame->SetBounds(0, 0, 1200, 900);
    Application()->SetMainForm(Frame);
    Frame->Show();
  }
  void TearDown() override {
    while (TCustomForm *child = Frame->MDIChildren(0))
      delete child;
    delete Frame;
    Application()->ProcessMessages();
  }
  template <typename T> T &Part(TComponent *form, const wchar_t *name) { return *LayoutPart<T>(form, name); }
};
