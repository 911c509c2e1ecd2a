// A form for the standard-control tests: built from a layout text, shown, with
// handlers the layout binds by name.
#pragma once
#include <gtest/gtest.h>

#include "ui/Application.h"
#include "ui/LayoutReader.h"
#include "ui/StandardControls.h"

struct ControlsFixture : ::testing::Test {
  TForm *Form = nullptr;

  void SetUp() override {
    RegisterStandardClasses();
    RegisterStandardControlClasses();
    Form = new TForm(nullptr);
  }
  void TearDown() override {
    SetMouseControl(nullptr);
    delete Form;
    Application()->ProcessMessages();
  }
  // Reads the layout into the form and shows it, as a window of the program would.
  void Load(const char *layout) {
    ReadComponentLayoutText(Form, layout);
    Form->Show();
    Application()->ProcessMessages();
  }
  template <typename T> T &Get(const wchar_t *name) {
    auto *found = dynamic_cast<T *>(Form->FindComponent(name));
    if (!found) throw std::runtime_error("no such component");
    return *found;
  }
  // A handler for the layout that counts its calls.
  void Counter(const wchar_t *name, int &count) {
    Form->RegisterMethod(name, TNotifyEvent([&count](TObject *) { ++count; }));
  }
};
