// A form whose skinned controls use a manager of their own with a tiny active skin, and their faces
// painted into real bitmaps.
#pragma once

#include <gtest/gtest.h>

#include "skin/sCommonData.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Bitmap.h"
#include "ui/Form.h"

#include <memory>
#include <vector>

struct SkinnedControls : ::testing::Test {
  TsSkinManager Manager{nullptr};
  TForm *Form = new TForm(nullptr);

  void SetUp() override {
    Manager.Sections = Sections();
    Manager.LoadedSkin->Active = true;
    Form->SetBounds(0, 0, 400, 300);
  }
  void TearDown() override {
    delete Form;
    Manager.LoadedSkin->Active = false;
    SharedParentColor = KeyColor;
  }
  std::vector<TsGeneralData> Sections() const {
    // OUTER has a gradient, so that what lies on it is built on a copy of its face.
    TsGeneralData Outer = SkinSection(L"OUTER", MakeRGB(0, 0, 200));
    Outer.GradientPercent = 100;
    Outer.GradientData = L"blue";
    Outer.GradientArray = {{MakeRGB(0, 0, 200), MakeRGB(0, 0, 200), 100, gmVertical}};
    std::vector<TsGeneralData> All{Outer,
                                   SkinSection(L"PANEL", MakeRGB(40, 80, 120)),
                                   SkinSection(L"GLASS", MakeRGB(250, 250, 250), 50),
                                   SkinSection(L"GROUPBOX", MakeRGB(220, 220, 180)),
                                   SkinSection(L"CHECKBOX", MakeRGB(0, 160, 0)),
                                   SkinSection(L"WHITE", MakeRGB(255, 255, 255))};
    for (TsGeneralData &Data : All)
      Data.FontColor[0] = 0; // black text
    return All;
  }
  TsGeneralData &Section(const wchar_t *Name) { return Manager.Sections[Manager.GetSkinIndex(Name)]; }

  // A skinned control of the form, on Parent (the form when nil), of that section.
  template <class T> T *Add(const wchar_t *SectionName, RECT Bounds, TWinControl *Parent = nullptr) {
    auto *Control = NewComponent<T>(Form);
    Control->SetParent(Parent ? Parent : Form);
    Control->SetBounds(Bounds.left, Bounds.top, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top);
    Control->SkinData->SetSkinManager(&Manager);
    Control->SkinData->SetSkinSection(SectionName);
    Control->Loaded();
    // As in a shown window: a window made during the first paint would mark the face stale again.
    Control->HandleNeeded();
    return Control;
  }
};

// What a control paints when asked to paint into a bitmap of its size, first filled with Fill.
inline std::unique_ptr<TBitmap> Painted(TControl *Control, TColor Fill = MakeRGB(0, 255, 0)) {
  auto Bitmap = std::make_unique<TBitmap>(Control->Width(), Control->Height(), pf24bit);
  FillSolidRect(Bitmap->Canvas().Handle(), {0, 0, Control->Width(), Control->Height()}, Fill);
  Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Bitmap->Canvas().Handle()));
  return Bitmap;
}

inline TColor PixelOf(TBitmap &Bitmap, int X, int Y) {
  return static_cast<TColor>(Bitmap.Canvas().Pixel(X, Y));
}
