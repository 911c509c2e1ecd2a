// A provider's extra title buttons: their names, their glyphs and the mouse events they pass on.
#include <gtest/gtest.h>

#include "skin/PixelView.h"
#include "skin/sTitleButtons.h"
#include "ui/Component.h"
#include "ui/Graphics.h"

#include <tuple>
#include <vector>

namespace {

// Checks what an extra title button holds and passes on: its default name and settings, its mouse
// events and its glyph. Each test builds a TsTitleButtons collection and works on the buttons that
// Add creates, cast to their real type. The collection can be made with or without an owner.
TEST(TitleButtons, ANewButtonIsNamedAfterItsClassAndKeepsTheNameItIsGiven) {
  TComponent Provider(nullptr);
  TsTitleButtons Buttons(&Provider);
  TsTitleButton *First = static_cast<TsTitleButton *>(Buttons.Add());
  TsTitleButton *Second = static_cast<TsTitleButton *>(Buttons.Add());
  Second->SetName(L"Help");
  EXPECT_EQ(Buttons.Owner(), &Provider);
  EXPECT_EQ(Buttons.Items(0), First);
  EXPECT_EQ(First->Name(), L"TsTitleButton");
  EXPECT_EQ(Buttons.Items(1)->Name(), L"Help");
  EXPECT_TRUE(First->UseSkinData);
  EXPECT_TRUE(First->Enabled);
  EXPECT_EQ(First->Button.MaskIndex, -1);
}

TEST(TitleButtons, PressAndReleaseReachTheEventsWithTheButtonAsSender) {
  TsTitleButtons Buttons(nullptr);
  TsTitleButton *Button = static_cast<TsTitleButton *>(Buttons.Add());
  Button->DoMouseDown(mbLeft, 0, 1, 2); // no event: nothing happens
  // The letter tells which event fired, so one list checks the kind, the order and the arguments
  // together. The shift state is not recorded.
  std::vector<std::tuple<char, TObject *, TMouseButton, int, int>> Seen;
  Button->OnMouseDown = [&](TObject *Sender, TMouseButton B, TShiftState, int X, int Y) {
    Seen.emplace_back('d', Sender, B, X, Y);
  };
  Button->OnMouseUp = [&](TObject *Sender, TMouseButton B, TShiftState, int X, int Y) {
    Seen.emplace_back('u', Sender, B, X, Y);
  };
  // Press and release use different positions, so a mix-up between the two would show.
  Button->DoMouseDown(mbLeft, 0, 10, 20);
  Button->DoMouseUp(mbLeft, 0, 11, 21);
  EXPECT_EQ(Seen, (std::vector<std::tuple<char, TObject *, TMouseButton, int, int>>{
                      {'d', Button, mbLeft, 10, 20}, {'u', Button, mbLeft, 11, 21}}));
}

TEST(TitleButtons, AGlyphIsACopyOfThePictureGiven) {
  TsTitleButtons Buttons(nullptr);
  TsTitleButton *Button = static_cast<TsTitleButton *>(Buttons.Add());
  TBitmap Picture(4, 4, pf24bit);
  Picture.Canvas().Brush.Color = clRed;
  Picture.Canvas().FillRect({0, 0, 4, 4});
  Button->SetGlyph(Picture);
  // Repainting the source after handing it over is the real test: red in the glyph then shows that
  // the button has pixels of its own.
  Picture.Canvas().Brush.Color = clBlue;
  Picture.Canvas().FillRect({0, 0, 4, 4});
  // Stops the test on a wrong width, before a pixel is read.
  ASSERT_EQ(Button->Glyph().Width(), 4);
  EXPECT_EQ(Button->Glyph().Canvas().Pixel(1, 1), RGB(255, 0, 0));
}

} // namespace
