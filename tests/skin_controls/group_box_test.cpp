// The skinned group box: where its caption band lies for each layout and offset, and its face read
// back from real bitmaps (the band shows the parent, the frame its section, the caption its colours).
#include "skin/controls/sGroupBox.h"
#include "skin/controls/sPanel.h"
#include "tests/skin_controls/skin_controls_fixture.h"

namespace {

struct SkinnedGroupBox : SkinnedControls {
  TsPanel *Outer = nullptr;
  void SetUp() override {
    SkinnedControls::SetUp();
    Outer = Add<TsPanel>(L"PANEL", {0, 0, 300, 200});
  }
  TsGroupBox *Box(const std::wstring &Caption, int Width = 160) {
    auto *Box = Add<TsGroupBox>(L"GROUPBOX", {20, 20, 20 + Width, 100}, Outer);
    Box->SetCaption(Caption);
    return Box;
  }
  // The face of the box, painted after its parent's.
  std::unique_ptr<TBitmap> Face(TsGroupBox *Box) {
    Painted(Outer);
    return Painted(Box);
  }
};

TEST_F(SkinnedGroupBox, CaptionBandFollowsTheLayoutAndTheOffsetAndStaysInsideTheBox) {
  struct Case {
    const wchar_t *Name;
    TsGroupBox::TsCaptionLayout Layout;
    const wchar_t *Caption;
    int Offset;
  };
  const Case Cases[] = {
      {L"left", TsGroupBox::clTopLeft, L"Дата", 0},
      {L"centre", TsGroupBox::clTopCenter, L"Дата", 0},
      {L"right", TsGroupBox::clTopRight, L"Дата", 0},
      {L"right, wider than the box", TsGroupBox::clTopRight, L"Дата рождения и год, очень длинная подпись",
       0},
      {L"lifted", TsGroupBox::clTopLeft, L"Дата", -4},
      {L"lowered", TsGroupBox::clTopLeft, L"Дата", 4},
  };
  for (const Case &C : Cases) {
    TsGroupBox *Group = Box(C.Caption);
    Group->SetCaptionLayout(C.Layout);
    Group->SetCaptionYOffset(C.Offset);
    Face(Group);
    TCanvas &Canvas = Group->SkinData->CacheBitmap->Canvas();
    const int TextWidth = Canvas.TextWidth(C.Caption), Height = std::max(4, Canvas.TextHeight(L"W")) + 2;
    const TRect R = Group->CaptionRect();
    const int Left[] = {6, (160 - TextWidth - 10) / 2, std::max(0, 160 - TextWidth - 14)};
    EXPECT_EQ(R.Left, Left[C.Layout]) << C.Name;
    EXPECT_EQ(R.Right, std::min(R.Left + TextWidth + 8, 160)) << C.Name;
    EXPECT_EQ(R.Top, std::min(C.Offset, 0)) << C.Name;
    EXPECT_EQ(R.Bottom, Height + C.Offset) << C.Name;
    delete Group;
  }
}

TEST_F(SkinnedGroupBox, PositiveOffsetMovesTheClientAreaDown) {
  TsGroupBox *Group = Box(L"Время");
  auto *Child = Add<TsPanel>(L"PANEL", {0, 0, 50, 20}, Group);
  Child->SetAlign(alTop);
  const int Top = Child->Top();
  Group->SetCaptionYOffset(4);
  EXPECT_EQ(Child->Top(), Top + 4);
}

TEST_F(SkinnedGroupBox, BandShowsTheParentTheFrameItsSectionAndTheCaptionItsSkin) {
  TsGroupBox *Group = Box(L"Дата");
  const auto Shown = Face(Group);
  const TRect R = Group->CaptionRect();
  const int Band = R.Height() / 2 - 1;
  EXPECT_EQ(PixelOf(*Shown, 150, 0), MakeRGB(40, 80, 120)) << "the parent's face above the frame";
  EXPECT_EQ(PixelOf(*Shown, 150, R.Bottom + 4), MakeRGB(220, 220, 180)) << "the frame's section";
  EXPECT_EQ(PixelOf(*Shown, R.Left + 1, Band), MakeRGB(0, 160, 0)) << "CHECKBOX behind the caption";
  Group->SetCaptionYOffset(-4);
  const auto Lifted = Painted(Group);
  EXPECT_EQ(PixelOf(*Lifted, 150, 0), MakeRGB(220, 220, 180)) << "a lifted band: the frame from the top";
  EXPECT_EQ(PixelOf(*Lifted, R.Left + 1, 0), MakeRGB(0, 160, 0)) << "CHECKBOX behind the lifted caption";
  Group->SetCaptionYOffset(0);
  Group->SetCaptionSkin(L"WHITE");
  EXPECT_EQ(PixelOf(*Painted(Group), Group->CaptionRect().Left + 1, 1), MakeRGB(255, 255, 255));
}

// Whether any pixel of the rectangle has exactly that colour.
bool Shows(TBitmap &Face, const TRect &R, TColor Color) {
  for (int Y = std::max(R.Top, 0); Y < R.Bottom; ++Y)
    for (int X = R.Left; X < R.Right; ++X)
      if (PixelOf(Face, X, Y) == Color) return true;
  return false;
}

// The skin's font colour differs from the fixture's default and from the system's text colour (both
// black), so only the skin's colour can show.
TEST_F(SkinnedGroupBox, CaptionOfADisabledBoxIsWrittenInTheNormalColours) {
  const TColor SkinFont = MakeRGB(150, 0, 90);
  Section(L"GROUPBOX").FontColor[0] = SkinFont;
  TsGroupBox *Group = Box(L"WWW");
  Group->SetEnabled(false);
  EXPECT_TRUE(Shows(*Face(Group), Group->CaptionRect(), SkinFont));
}

} // namespace
