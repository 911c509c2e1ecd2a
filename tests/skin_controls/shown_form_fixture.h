// A shown form and a skin manager of its own with a small active skin of plain-coloured sections, for
// the skinned-control tests; pictures of controls read back through their own painting.
#pragma once

#include <gtest/gtest.h>

#include "skin/sSkinManager.h"
#include "tests/resource_counts.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Form.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

inline TsGeneralData PlainSection(const wchar_t *Name, TColor Color, TColor HotColor) {
  TsGeneralData Data;
  Data.Name = Name;
  Data.Color = Color;
  Data.HotColor = HotColor;
  Data.FontColor[0] = 0x00102030;
  Data.HotFontColor[0] = 0x00102030;
  return Data;
}

struct ShownSkinnedForm : ::testing::Test {
  TsSkinManager Manager{nullptr};
  TForm *Form = nullptr;

  void SetUp() override {
    Manager.LoadedSkin->Active = true;
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 320);
    Form->Show();
  }
  void TearDown() override {
    SetMouseControl(nullptr);
    delete Form;
    Application()->ProcessMessages();
    Manager.LoadedSkin->Active = false;
  }
  void UseSections(std::vector<TsGeneralData> Sections) {
    Manager.Sections = std::move(Sections);
    Manager.UpdateFixedIndexes();
  }
  // Pumps messages until Done answers yes or a minute has gone; false then.
  static bool WaitFor(const std::function<bool()> &Done) {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!Done()) {
      if (std::chrono::steady_clock::now() > Deadline) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      Application()->ProcessMessages();
    }
    return true;
  }
  // What the control paints when asked to paint into a bitmap of its size.
  static std::unique_ptr<TBitmap> Picture(TWinControl &Control) {
    auto Shot = std::make_unique<TBitmap>(Control.Width(), Control.Height(), pf24bit);
    Control.Perform(WM_PAINT, reinterpret_cast<WPARAM>(Shot->Canvas().Handle()), 0);
    return Shot;
  }
  static TColor At(TBitmap &Shot, int X, int Y) { return static_cast<TColor>(Shot.Canvas().Pixel(X, Y)); }
};
