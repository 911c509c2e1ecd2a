// The hexagram window's coins show over the window's painted face: read back from the screen, the
// corners of each coin's rectangle are the face that shows there once the coin is hidden, under each
// skin the program ships, active or not; and opening and closing the window gives back what it took.
#include "app/BookForm.h"
#include "program_skins.h"
#include "tests/resource_counts.h"
#include "ui/Animate.h"

#include <array>

namespace {

using CoinFace = UnderEachSkin;

// The four corner pixels of a control's rectangle, as its parent's client area shows them.
std::array<TColor, 4> CornersShown(TWinControl &Control) {
  const std::unique_ptr<TBitmap> Shot = ShownClient(Control.Parent()->Handle());
  const int Right = Control.Left() + Control.Width() - 1, Bottom = Control.Top() + Control.Height() - 1;
  std::array<TColor, 4> Corners;
  int I = 0;
  for (const POINT P : {POINT{Control.Left(), Control.Top()}, POINT{Right, Control.Top()},
                        POINT{Control.Left(), Bottom}, POINT{Right, Bottom}})
    Corners[I++] = static_cast<TColor>(Shot->Canvas().Pixel(P.x, P.y));
  return Corners;
}

TEST_P(CoinFace, OnlyTheCoinShowsOverTheWindowsFace) {
  OpenBookWindow();
  ASSERT_NE(BookForm, nullptr);
  // Active, then behind another window, whose face the skin paints in another state.
  for (const bool Active : {true, false}) {
    SCOPED_TRACE(Active ? "active" : "inactive");
    if (!Active) SendMessageW(BookForm->WindowHandle(), WM_NCACTIVATE, FALSE, 0);
    for (const wchar_t *Name : {L"Animate1", L"Animate2", L"Animate3"}) {
      SCOPED_TRACE(WideToUtf8(Name));
      auto &Coin = Part<TAnimate>(BookForm, Name);
      ASSERT_TRUE(Coin.IsOpen());
      const std::array<TColor, 4> WithCoin = CornersShown(Coin);
      Coin.SetVisible(false);
      const std::array<TColor, 4> Face = CornersShown(Coin);
      Coin.SetVisible(true);
      EXPECT_EQ(WithCoin, Face);
    }
  }
  delete BookForm;
  BookForm = nullptr;
}

TEST_P(CoinFace, OpeningAndClosingTheWindowGivesBackWhatItTook) {
  const TCountsAround Counts = CountsAround(
      [&] {
        OpenBookWindow();
        ShownClient(BookForm->WindowHandle());
        delete BookForm;
        BookForm = nullptr;
        Application()->ProcessMessages();
      },
      5);
  EXPECT_EQ(Counts.After, Counts.Before);
}

INSTANTIATE_TEST_SUITE_P(ProgramSkins, CoinFace, ::testing::ValuesIn(ProgramSkins), SkinTestName);

} // namespace
