// A tiny synthetic skin for the skinned-control tests: a few plain sections and a three-state glyph
// strip whose states are pure red, green and blue, so that a test can tell from one pixel which face
// and which state a control painted.
#pragma once

#include "skin/sSkinManager.h"
#include "ui/Bitmap.h"

#include <memory>

constexpr TColor TinyRed = 0x0000FF, TinyGreen = 0x00FF00, TinyBlue = 0xFF0000;
constexpr TColor ComboFaceColor = 0x00C0F0C0;
constexpr TColor ComboFontColor = 0x00400000;
constexpr TColor EditFaceColor = 0x00F0E0D0, EditHotFontColor = 0x00003080;
constexpr TColor GlobalColor = 0x00E0E0E0, GlobalHotColor = 0x00F0FFF8;
constexpr int TinyGlyphSize = 12;

inline TsGeneralData TinySection(const wchar_t *Name, TColor Color, TColor FontColor) {
  TsGeneralData Data;
  Data.Name = Name;
  Data.Color = Color;
  Data.HotColor = Color;
  Data.FontColor = {FontColor, -1, -1, -1, -1};
  Data.HotFontColor = Data.FontColor;
  return Data;
}

// A manager with the tiny skin active; while no other manager exists it is the default one.
struct TTinySkin {
  TsSkinManager Manager{nullptr};

  TTinySkin() {
    Manager.Sections = {TinySection(L"GLOBALINFO", GlobalColor, 0), TinySection(L"EDIT", EditFaceColor, 0),
                        TinySection(L"COMBOBOX", ComboFaceColor, ComboFontColor)};
    Manager.Sections[0].HotColor = GlobalHotColor;
    Manager.Sections[1].HotFontColor[0] = EditHotFontColor;
    Manager.MasterBitmap = std::make_unique<TBitmap>(3 * TinyGlyphSize, TinyGlyphSize, pf24bit);
    const TColor States[] = {TinyRed, TinyGreen, TinyBlue};
    for (int i = 0; i < 3; ++i) {
      TCanvas &Canvas = Manager.MasterBitmap->Canvas();
      Canvas.Brush.Color = States[i];
      Canvas.FillRect({i * TinyGlyphSize, 0, (i + 1) * TinyGlyphSize, TinyGlyphSize});
    }
    TsMaskData Glyph;
    Glyph.SectionName = L"COMBOBOX";
    Glyph.PropertyName = L"GLYPHMASK";
    Glyph.R = {0, 0, 3 * TinyGlyphSize, TinyGlyphSize};
    Glyph.ImageCount = 3;
    Glyph.Manager = &Manager;
    Manager.Masks.push_back(std::move(Glyph));
    Manager.UpdateFixedIndexes();
    Manager.LoadedSkin->Active = true;
  }
  ~TTinySkin() { Manager.LoadedSkin->Active = false; }
};
