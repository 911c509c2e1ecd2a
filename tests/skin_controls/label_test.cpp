// Skinned labels: the skin's font colour, the blended text of a disabled label, the colour given back
// when the skin goes; and the bound label placed beside its control and forgotten with its label.
#include "skin/controls/sEdit.h"
#include "skin/controls/sLabel.h"
#include "skin/controls/sMemo.h"
#include "skin/controls/sPanel.h"
#include "tests/skin_controls/skin_controls_fixture.h"

#include <functional>
#include <utility>

namespace {

// Paints labels on a white skinned panel and reads exact pixel colours back, then checks where
// bound labels stand beside their controls. The labels made here are given no skin manager, so
// they find their skin through the default one; SetUp therefore asserts that the fixture's manager
// is the default, and a failure there keeps the test body from running. A test that wants the
// skin's font colour adds the global section before it makes its labels, and compares fonts only
// after a paint.
struct SkinnedLabel : SkinnedControls {
  TsPanel *White = nullptr;
  void SetUp() override {
    SkinnedControls::SetUp();
    ASSERT_EQ(DefaultSkinManager, &Manager);
    White = Add<TsPanel>(L"WHITE", {0, 0, 300, 200});
  }
  void UseGlobalFontColor(TColor Color) {
    Manager.Sections.push_back(SkinSection(L"GLOBALINFO", MakeRGB(200, 200, 200)));
    Manager.Sections.back().FontColor[0] = Color;
    // Called once the section stands in the list, since indexes taken before the push could not
    // point to it.
    Manager.UpdateFixedIndexes();
  }
  TsLabel *Label(const std::wstring &Caption = L"WWW") {
    auto *Label = NewComponent<TsLabel>(Form);
    Label->SetParent(White);
    Label->Font.SetColor(MakeRGB(0, 0, 0));
    Label->SetCaption(Caption);
    Label->Loaded();
    return Label;
  }
};

// Whether any pixel of the bitmap has exactly that colour.
bool Shows(TBitmap &Bitmap, TColor Color) {
  // Only an exact match counts: the edge pixels of a glyph, blended with what lies behind them, do
  // not make its colour shown.
  for (int Y = 0; Y < Bitmap.Height(); ++Y)
    for (int X = 0; X < Bitmap.Width(); ++X)
      if (PixelOf(Bitmap, X, Y) == Color) return true;
  return false;
}

TEST_F(SkinnedLabel, DisabledLabelIsDrawnOnceInFortyPerCentOfItsColourOverTheParents) {
  TsLabel *Text = Label();
  Text->SetEnabled(false);
  const auto Face = Painted(Text);
  // Black at 40 per cent over the white panel leaves 60 per cent of the white: 255 * 0.6 = 153 in
  // each channel.
  EXPECT_TRUE(Shows(*Face, MakeRGB(153, 153, 153)));
  EXPECT_FALSE(Shows(*Face, static_cast<TColor>(GetSysColor(COLOR_BTNHIGHLIGHT)))) << "no embossed copy";
}

TEST_F(SkinnedLabel, LabelsTakeTheSkinsFontColourUnlessTheyKeepTheirOwn) {
  UseGlobalFontColor(MakeRGB(0, 0, 160));
  TsLabel *Skinned = Label();
  TsLabel *Own = Label();
  Own->UseSkinColor = false;
  EXPECT_TRUE(Shows(*Painted(Skinned), MakeRGB(0, 0, 160)));
  EXPECT_EQ(Skinned->Font.Color(), MakeRGB(0, 0, 160));
  EXPECT_TRUE(Shows(*Painted(Own), MakeRGB(0, 0, 0)));
  EXPECT_EQ(Own->Font.Color(), MakeRGB(0, 0, 0));
}

TEST_F(SkinnedLabel, RemovingTheDefaultSkinGivesEveryLabelTheWindowTextColour) {
  UseGlobalFontColor(MakeRGB(0, 0, 160));
  TsLabel *Text = Label();
  Painted(Text);
  TsSkinManager Other{nullptr};
  Text->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
                reinterpret_cast<LPARAM>(&Other));
  EXPECT_EQ(Text->Font.Color(), MakeRGB(0, 0, 160));
  Text->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
                reinterpret_cast<LPARAM>(&Manager));
  // The label ends with the system's text colour, not with the black that Label() gave it before
  // the skin came.
  EXPECT_EQ(Text->Font.Color(), clWindowText);
}

TEST_F(SkinnedLabel, BoundLabelStandsWhereItsLayoutPutsIt) {
  auto *Control = Add<TsPanel>(L"PANEL", {100, 50, 180, 71}, White);
  Control->SetName(L"Field");
  TsBoundLabel Bound(Control->SkinData.get());
  Bound.SetIndent(5);
  Bound.SetActive(true);
  TsEditLabel *Label = Bound.EditLabel();
  ASSERT_NE(Label, nullptr);
  EXPECT_EQ(Label->Caption(), L"Field");
  EXPECT_EQ(Label->Parent(), White);
  const int W = Label->Width(), H = Label->Height();
  struct Case {
    TsCaptionLayout Layout;
    int Left, Top;
  };
  // The control is 80 wide and 21 high at 100, 50. On the left, a fixed gap of 4 is added to the
  // indent of 5; above, the indent alone separates the two. With a label 13 high, the left layout
  // gives a top of 50 + 8 / 2 - 1 = 53 and the upper ones 50 - 13 - 5 = 32.
  const Case Cases[] = {
      {sclLeft, 100 - W - 4 - 5, 50 + (21 - H) / 2 - 1},
      {sclTopLeft, 100, 50 - H - 5},
      {sclTopCenter, 100 + (80 - W) / 2, 50 - H - 5},
      {sclTopRight, 180 - W, 50 - H - 5},
  };
  for (const Case &C : Cases) {
    Bound.SetLayout(C.Layout);
    EXPECT_EQ(Label->Left(), C.Left) << C.Layout;
    EXPECT_EQ(Label->Top(), C.Top) << C.Layout;
  }
  Bound.SetMaxWidth(30);
  EXPECT_EQ(Label->Width(), 30);
  EXPECT_GE(Label->Height(), 21);
}

TEST_F(SkinnedLabel, BoundLabelForgetsALabelFreedElsewhere) {
  auto *Control = Add<TsPanel>(L"PANEL", {100, 50, 180, 71}, White);
  TsBoundLabel Bound(Control->SkinData.get());
  Bound.SetActive(true);
  Free(Bound.EditLabel());
  EXPECT_FALSE(Bound.Active());
  EXPECT_EQ(Bound.EditLabel(), nullptr);
  Bound.SetCaption(L"later"); // nothing to reach
  // The caption set while there was no label is kept by the bound label, and the label made now
  // starts with it.
  Bound.SetActive(true);
  EXPECT_EQ(Bound.EditLabel()->Caption(), L"later");
}

// Edits and memos carry their caption as a bound label that keeps beside them when they move or
// change size, and is hidden and disabled with them.
TEST_F(SkinnedLabel, EditsAndMemosCarryABoundLabelThatFollowsThem) {
  using TMaker = std::function<TWinControl *(TsBoundLabel *&)>;
  const std::pair<const char *, TMaker> Kinds[] = {
      {"edit",
       [this](TsBoundLabel *&Bound) {
         auto *Edit = Add<TsEdit>(L"WHITE", {100, 50, 180, 71}, White);
         // The pointer leads into the control itself, so it is good only until the control is
         // freed at the end of the round.
         Bound = &Edit->BoundLabel;
         return Edit;
       }},
      {"memo",
       [this](TsBoundLabel *&Bound) {
         auto *Memo = Add<TsMemo>(L"WHITE", {100, 50, 180, 90}, White);
         Bound = &Memo->BoundLabel;
         return Memo;
       }},
  };
  for (const auto &[Name, Make] : Kinds) {
    TsBoundLabel *Bound = nullptr;
    TWinControl *Control = Make(Bound);
    Bound->SetCaption(L"Лицевой угол:");
    Bound->SetActive(true);
    TsEditLabel *Label = Bound->EditLabel();
    ASSERT_NE(Label, nullptr) << Name;
    EXPECT_EQ(Label->Parent(), White) << Name;
    // Moves and resizes in one call, so the label must take both the new corner and the new height
    // into account.
    Control->SetBounds(140, 60, 90, 40);
    EXPECT_EQ(Label->Left() + Label->Width() + 4, 140) << Name;
    // Centred on the new height, less one pixel: a label 13 high stands at 60 + 27 / 2 - 1 = 72,
    // the half being cut off.
    EXPECT_EQ(Label->Top(), 60 + (40 - Label->Height()) / 2 - 1) << Name;
    Control->SetEnabled(false);
    EXPECT_FALSE(Label->Enabled()) << Name;
    Control->SetVisible(false);
    EXPECT_FALSE(Label->Visible()) << Name;
    Free(Control);
  }
}

} // namespace
