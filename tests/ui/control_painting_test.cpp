// What the painted standard controls put on the screen, read back as pixels,
// and the mouse reaching the windowless ones through their parent.
#include <cstdint>
#include <filesystem>

#include "tests/ui/controls_fixture.h"
#include "tests/ui/pixels.h"
#include "ui/BitBtn.h"
#include "ui/Exceptions.h"
#include "ui/GroupBox.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"

namespace {

// Leaves room for smoothed glyph edges, yet turns down the other colours used here: white fails on
// green and blue, fuchsia on blue, and red mixed half and half with white, about 255,128,128, is
// too pale.
bool Reddish(COLORREF c) { return GetRValue(c) >= 150 && GetGValue(c) <= 110 && GetBValue(c) <= 110; }

// The smallest rectangle holding every reddish pixel of the area; empty when there is none.
template <typename PixelAt> RECT InkBox(int width, int height, PixelAt at) {
  // Starts inside out, so the first pixel found sets all four sides. With no ink, left stays at
  // width and right at 0, which is why callers compare left with right before they trust the box.
  RECT box{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (Reddish(at(x, y))) {
        box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
        // Right and bottom lie one past the last pixel, as usual for a RECT: a lone pixel at 5,7
        // gives 5,7,6,8, a box one pixel wide and high.
        box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

using ControlPainting = ControlsFixture;

struct LabelCase {
  TAlignment Alignment;
  TTextLayout Layout;
};

TEST_F(ControlPainting, LabelPlacesItsTextByAlignmentAndLayout) {
  // Three pairs instead of nine: each alignment and each layout comes up once.
  const LabelCase cases[] = {{taLeftJustify, tlTop}, {taCenter, tlCenter}, {taRightJustify, tlBottom}};
  const int width = 160, height = 48;
  for (const LabelCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.Alignment << " " << c.Layout);
    TLabel label(nullptr);
    // An autosized label would fit its text and leave no spare room, so alignment and layout would
    // have nothing to show.
    label.SetAutoSize(false);
    label.SetBounds(0, 0, width, height);
    label.SetCaption(L"Стихия");
    label.Font.SetColor(clRed);
    label.SetColor(clWhite);
    label.SetAlignment(c.Alignment);
    label.SetLayout(c.Layout);
    TPixels pixels(width, height);
    label.PaintTo(pixels.Dc());
    RECT ink = InkBox(width, height, [&](int x, int y) { return pixels.At(x, y); });
    ASSERT_LT(ink.left, ink.right) << "no text painted";
    // No case puts text in the top right corner, so white there means the background reaches the
    // label's edge.
    EXPECT_EQ(pixels.At(width - 1, 0), RGB(255, 255, 255));
    int middleX = (ink.left + ink.right) / 2, middleY = (ink.top + ink.bottom) / 2;
    switch (c.Alignment) {
    case taLeftJustify:
      EXPECT_LE(ink.left, 2);
      break;
    case taRightJustify:
      // The tolerances allow for blank space around the letters: with a width of 160 the ink must
      // reach at least 157. Vertically they are wider, since a line of text has empty space above
      // and below its capitals.
      EXPECT_GE(ink.right, width - 3);
      break;
    case taCenter:
      EXPECT_NEAR(middleX, width / 2, 3);
      break;
    }
    switch (c.Layout) {
    case tlTop:
      EXPECT_LE(ink.top, 4);
      break;
    case tlBottom:
      EXPECT_GE(ink.bottom, height - 4);
      break;
    case tlCenter:
      EXPECT_NEAR(middleY, height / 2, 3);
      break;
    }
  }
}

TEST_F(ControlPainting, DisabledLabelIsEmbossedNotInItsFontColour) {
  TLabel label(nullptr);
  label.SetCaption(L"Стихия");
  label.Font.SetColor(clRed);
  label.SetEnabled(false);
  // No bounds are set, so the bitmap takes the size the label gave itself for its caption.
  TPixels pixels(label.Width(), label.Height());
  label.PaintTo(pixels.Dc());
  RECT ink = InkBox(label.Width(), label.Height(), [&](int x, int y) { return pixels.At(x, y); });
  // An empty ink box: not one pixel in the label's font colour. The shadow pixels counted below
  // prove that the text was drawn at all.
  EXPECT_GE(ink.left, ink.right);
  int shadow = 0;
  for (int y = 0; y < label.Height(); ++y)
    for (int x = 0; x < label.Width(); ++x)
      shadow += pixels.At(x, y) == ColorToRGB(clBtnShadow);
  EXPECT_GT(shadow, 10);
}

TEST_F(ControlPainting, LabelOnAFormShowsOnTheScreen) {
  Load(R"(
    F: TForm {
      Left = 60 Top = 60 Width = 320 Height = 200 BorderStyle = bsSingle
      Title: TLabel { Left = 20 Top = 30 Caption = "Год рождения:" Font.Color = clRed Font.Height = -16 }
    })");
  auto &title = Get<TLabel>(L"Title");
  // Paints what is still pending now, so that the pixels read next are the finished ones.
  UpdateWindow(Form->Handle());
  window_dc dc(Form->Handle());
  // A pixel that can't be read comes back as CLR_INVALID, whose green byte is 255, so it is not
  // mistaken for ink.
  RECT ink = InkBox(Form->ClientWidth(), Form->ClientHeight(),
                    [&](int x, int y) { return GetPixel(dc.get(), x, y); });
  ASSERT_LT(ink.left, ink.right) << "no text on the screen";
  // The ink must lie inside the label's bounds; right and bottom are exclusive on both sides of
  // the comparison.
  EXPECT_GE(ink.left, title.Left());
  EXPECT_GE(ink.top, title.Top());
  EXPECT_LE(ink.right, title.Left() + title.Width());
  EXPECT_LE(ink.bottom, title.Top() + title.Height());
}

// Outer is the value as written in the layout text; the colours are those of the first and the
// last pixel of the panel.
struct BevelCase {
  const char *Outer;
  TColor TopLeft, BottomRight;
};

TEST_F(ControlPainting, PanelPaintsItsBevelAndCentresItsCaption) {
  const BevelCase cases[] = {{"bvRaised", clBtnHighlight, clBtnShadow},
                             {"bvLowered", clBtnShadow, clBtnHighlight},
                             {"bvNone", clBtnFace, clBtnFace}};
  for (const BevelCase &c : cases) {
    SCOPED_TRACE(c.Outer);
    // The test framework calls these two once per test, so each case makes its own new form by
    // hand. The form of the last case is left for the framework's own TearDown.
    TearDown();
    SetUp();
    std::string layout =
        std::string("F: TForm { Width = 300 Height = 200 P: TPanel { Width = 120 Height = 40 "
                    "Caption = \"Восток\" Font.Color = clRed BevelOuter = ") +
        c.Outer + " } }";
    Load(layout.c_str());
    auto &panel = Get<TPanel>(L"P");
    TPixels pixels(panel.Width(), panel.Height());
    panel.Perform(WM_PAINT, reinterpret_cast<WPARAM>(pixels.Dc()));
    // With a bevel the two opposite corners swap highlight and shadow between raised and lowered;
    // without one both show the plain face.
    EXPECT_EQ(pixels.At(0, 0), ColorToRGB(c.TopLeft));
    EXPECT_EQ(pixels.At(panel.Width() - 1, panel.Height() - 1), ColorToRGB(c.BottomRight));
    RECT ink = InkBox(panel.Width(), panel.Height(), [&](int x, int y) { return pixels.At(x, y); });
    EXPECT_NEAR((ink.left + ink.right) / 2, panel.Width() / 2, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2, panel.Height() / 2, 3);
  }
}

TEST_F(ControlPainting, ContainersGiveTheirChildrenTheAreaInsideTheirFrames) {
  Load(R"(
    F: TForm {
      Width = 400 Height = 300
      Box: TGroupBox { Width = 200 Height = 120 Caption = "Время рождения" Inner: TPanel { Align = alClient } }
      P: TPanel { Left = 210 Width = 100 Height = 100 BevelInner = bvLowered BevelWidth = 2
                  Filler: TPanel { Align = alClient } }
    })");
  auto &inner = Get<TPanel>(L"Inner");
  // The frame's caption sits on its top line, so the child must start below a line of text in the
  // box's font, and at least 2 pixels inside the other sides tested.
  EXPECT_GE(inner.Top(), FontTextHeight(Get<TGroupBox>(L"Box").Font));
  EXPECT_LE(inner.Top() + inner.Height(), 120 - 2);
  EXPECT_GE(inner.Left(), 2);
  auto &filler = Get<TPanel>(L"Filler");
  // The outer and the inner bevel are 2 pixels wide each, so 4 are lost on every side: the child
  // starts at 4 and is 100 - 8 = 92 wide.
  EXPECT_EQ(filler.Left(), 4);
  EXPECT_EQ(filler.Width(), 100 - 8);
}

TEST_F(ControlPainting, AGroupBoxGivenAnotherFontMovesItsChildrenBelowTheNewCaption) {
  Load(R"(
    F: TForm {
      Width = 400 Height = 300
      Box: TGroupBox { Width = 200 Height = 160 Caption = "Время рождения" Inner: TPanel { Align = alClient } }
    })");
  auto &box = Get<TGroupBox>(L"Box");
  auto &inner = Get<TPanel>(L"Inner");
  // From -24 the height shrinks to -11 and then grows to -40, so the child has to move up as well
  // as down. Each time it must follow the font change by itself, as nothing else asks for a new
  // layout.
  for (const int height : {-24, -11, -40}) {
    box.Font.SetHeight(height);
    EXPECT_EQ(inner.Top(), FontTextHeight(box.Font) + 2) << height;
  }
}

TEST_F(ControlPainting, ImageShowsItsPictureStretchedAndSizesToIt) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring file = std::wstring(folder) + L"vantrel-image-test.bmp";
  {
    // A scope of its own, so that the bitmap is gone before the file is read back.
    TBitmap red(4, 2);
    red.Canvas().Brush.Color = clRed;
    red.Canvas().FillRect({0, 0, 4, 2});
    red.SaveToFile(file);
  }
  Load("F: TForm { Width = 300 Height = 200 Picture: TImage { Width = 40 Height = 40 } }");
  auto &image = Get<TImage>(L"Picture");
  image.SetStretch(true);
  image.Picture()->LoadFromFile(file);
  TPixels stretched(40, 40);
  image.PaintTo(stretched.Dc());
  // The 4 by 2 picture fills the whole 40 by 40 control, up to its last pixel.
  EXPECT_EQ(stretched.At(20, 20), RGB(255, 0, 0));
  EXPECT_EQ(stretched.At(39, 39), RGB(255, 0, 0));
  // The smaller of 40 / 4 = 10 and 40 / 2 = 20 sets the scale, so the picture becomes 40 by 20
  // and, centred, covers rows 10 to 29. Row 20 is red and row 2 is not.
  image.SetProportional(true);
  image.SetCenter(true);
  TPixels proportional(40, 40);
  image.PaintTo(proportional.Dc());
  EXPECT_EQ(proportional.At(20, 20), RGB(255, 0, 0));
  EXPECT_NE(proportional.At(20, 2), RGB(255, 0, 0)); // a 2:1 picture leaves bands above and below
  // Takes the picture's own size, though stretching is still on.
  image.SetAutoSize(true);
  EXPECT_EQ(image.Width(), 4);
  EXPECT_EQ(image.Height(), 2);
  DeleteFileW(file.c_str());
}

// A picture drawn smaller keeps its fine strokes as greys: a plain stretch would keep only some of
// the black and white pixels and lose the rest.
TEST_F(ControlPainting, APictureDrawnSmallerIsAveraged) {
  Load("F: TForm { Width = 300 Height = 200 Picture: TImage { Width = 40 Height = 40 Stretch = true } }");
  auto &image = Get<TImage>(L"Picture");
  auto checks = std::make_unique<TBitmap>(120, 120);
  // A board of single pixels. Shrunk from 120 to 40, each result pixel stands for 3 by 3 source
  // pixels, five of one colour and four of the other: 4/9 of 255 is 113 and 5/9 is 142, both
  // between the bounds. Picking single pixels would give 0 or 255.
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x)
      checks->Canvas().SetPixel(x, y, (x + y) % 2 ? clWhite : clBlack);
  // The picture takes the bitmap over; checks is empty from here on.
  image.Picture()->SetGraphic(std::move(checks));
  TPixels shrunk(40, 40);
  image.PaintTo(shrunk.Dc());
  for (const auto &[x, y] : {std::pair{0, 0}, {20, 20}, {39, 39}, {7, 31}}) {
    const COLORREF c = shrunk.At(x, y);
    EXPECT_TRUE(GetRValue(c) > 90 && GetRValue(c) < 165 && GetRValue(c) == GetGValue(c))
        << x << "," << y << ": " << std::hex << c;
  }
}

// The mouse over windowless controls arrives at the form; the form passes it on.
TEST_F(ControlPainting, WindowlessControlsFeelTheMouse) {
  std::vector<std::wstring> events;
  // Builds a handler that notes the sender's name and the event. It holds events by reference and
  // the word by value, since the parameter is gone by the time the handler runs.
  auto record = [&](const wchar_t *what) {
    return TNotifyEvent([&events, what](TObject *sender) {
      events.push_back(static_cast<TComponent *>(sender)->Name() + L" " + what);
    });
  };
  Form->RegisterMethod(L"Enter", record(L"enter"));
  Form->RegisterMethod(L"Leave", record(L"leave"));
  Form->RegisterMethod(L"Click", record(L"click"));
  Load(R"(
    F: TForm {
      Width = 300 Height = 200
      Title: TLabel { Left = 10 Top = 10 Caption = "Пол:" OnMouseEnter = Enter OnMouseLeave = Leave }
      A: TSpeedButton { Left = 100 Top = 10 GroupIndex = 1 Flat = true OnMouseEnter = Enter OnMouseLeave = Leave
                        OnClick = Click }
      B: TSpeedButton { Left = 130 Top = 10 GroupIndex = 1 OnClick = Click }
    })");
  HWND wnd = Form->Handle();
  // Sends straight to the form's window at form coordinates, so neither the real cursor nor the
  // message queue plays a part, and the effects are there when the call returns.
  auto at = [&](UINT msg, int x, int y) {
    SendMessageW(wnd, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
  };
  at(WM_MOUSEMOVE, 12, 12);
  at(WM_MOUSEMOVE, 105, 15);
  at(WM_MOUSEMOVE, 250, 150);
  // The points lie on the label, on A and on the empty form. A control is left before the next is
  // entered, and moving to the bare form still ends A's hover.
  EXPECT_EQ(events, (std::vector<std::wstring>{L"Title enter", L"Title leave", L"A enter", L"A leave"}));

  struct ClickCase {
    int X;
    bool ADown, BDown;
  };
  // Buttons of one group stay down in turn; a press released outside is no click.
  const ClickCase clicks[] = {{105, true, false}, {135, false, true}, {135, false, true}};
  for (const ClickCase &c : clicks) {
    events.clear();
    at(WM_LBUTTONDOWN, c.X, 15);
    at(WM_LBUTTONUP, c.X, 15);
    EXPECT_EQ(Get<TSpeedButton>(L"A").Down(), c.ADown) << c.X;
    EXPECT_EQ(Get<TSpeedButton>(L"B").Down(), c.BDown) << c.X;
    // One click per press, also for the third one, which changes no button's state.
    EXPECT_EQ(std::count(events.begin(), events.end(), (c.X < 130 ? L"A click" : L"B click")), 1);
  }
  // B is still down from the last case. A is pressed at 105, but the mouse goes up at 250,150, far
  // off it, so A must neither stay down nor report a click.
  events.clear();
  at(WM_LBUTTONDOWN, 105, 15);
  at(WM_MOUSEMOVE, 250, 150);
  at(WM_LBUTTONUP, 250, 150);
  EXPECT_FALSE(Get<TSpeedButton>(L"A").Down());
  EXPECT_EQ(std::count(events.begin(), events.end(), L"A click"), 0);
}

// Selects its tools into the DC and gives up half-way, as a paint meeting an error would.
template <typename Base> class TFailingPaint : public Base {
public:
  using Base::Base;
  // Off at first, so that the controls can be painted normally before the failing paints begin.
  bool Fail = false;

protected:
  // Filling first puts the canvas to use, so the exception leaves with tools in the DC. The this->
  // is needed because Canvas comes from a base that depends on the template argument.
  void Paint() override {
    this->Canvas().FillRect({0, 0, 4, 4});
    if (Fail) Abort();
  }
};

TEST_F(ControlPainting, APaintThatThrowsStillGivesBackTheDcAndValidatesTheWindow) {
  Load("F: TForm { Width = 200 Height = 120 }");
  auto *windowed = new TFailingPaint<TCustomControl>(Form);
  windowed->SetBounds(10, 10, 60, 40);
  windowed->SetParent(Form);
  auto *windowless = new TFailingPaint<TGraphicControl>(Form);
  windowless->SetBounds(100, 10, 60, 40);
  windowless->SetParent(Form);
  // Finishes the first paints while Fail is still false, so that the failures below are the ones
  // the test asks for.
  Application()->ProcessMessages();
  windowed->Fail = windowless->Fail = true;
  InvalidateRect(windowed->Handle(), nullptr, TRUE);
  // Sends WM_PAINT at once. The exception has to be dealt with inside the window procedure, as the
  // test goes on after this call and expects the update region to be empty.
  UpdateWindow(windowed->Handle());
  EXPECT_FALSE(GetUpdateRect(windowed->Handle(), nullptr, FALSE))
      << "left invalid, it would be painted forever";
  // A null handle means the canvas no longer holds the DC it painted with.
  EXPECT_EQ(windowed->Canvas().Handle(), nullptr);
  TPixels pixels(60, 40);
  // Painting into a caller's DC has no window procedure around it, so the exception reaches the
  // caller, but the canvas must still let go of the DC first.
  EXPECT_THROW(windowless->PaintTo(pixels.Dc()), EAbort);
  EXPECT_EQ(windowless->Canvas().Handle(), nullptr);
}

// A strip of 16-pixel square images, red then blue, over a fuchsia key pixel.
std::unique_ptr<TBitmap> RedBlueStrip() {
  auto strip = std::make_unique<TBitmap>(32, 16);
  strip->Canvas().Brush.Color = clRed;
  strip->Canvas().FillRect({0, 0, 16, 16});
  strip->Canvas().Brush.Color = clBlue;
  strip->Canvas().FillRect({16, 0, 32, 16});
  // Takes one corner pixel from the red image. Column 0 and row 15 keep their other red pixels, so
  // the red ink still measures 16 by 16.
  strip->Canvas().SetPixel(0, 15, clFuchsia);
  return strip;
}

// The width of a push button's raised edge, as the system draws it.
int PushEdge(int width, int height) {
  TPixels scratch(width, height);
  RECT face{0, 0, width, height};
  // DFCS_ADJUSTRECT shrinks the rectangle to the area inside the frame. It started at 0, so its
  // left is the thickness of the edge; the test uses the same value for all four sides.
  DrawFrameControl(scratch.Dc(), &face, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
  return face.left;
}

struct GlyphPlaceCase {
  TButtonLayout Layout;
  int Margin;
  // Picks the side of the ink box that is measured, so that one piece of code checks all four
  // layouts.
  LONG RECT::*Side;
  int Expected; // from the face's edge on that side; -1: centred
};

TEST_F(ControlPainting, BitButtonPlacesItsGlyphByLayoutAndMargin) {
  Load("F: TForm { Width = 300 Height = 200 }");
  auto *button = new TBitBtn(Form);
  button->SetBounds(10, 10, 100, 60);
  button->SetParent(Form);
  button->Glyph().Assign(*RedBlueStrip());
  // The count follows from the strip's shape: 32 wide and 16 high makes two square images.
  ASSERT_EQ(button->NumGlyphs(), 2);
  const int edge = PushEdge(100, 60);
  const GlyphPlaceCase cases[] = {
      {blGlyphLeft, 4, &RECT::left, 4},     {blGlyphLeft, 12, &RECT::left, 12},
      {blGlyphRight, 4, &RECT::right, 4},   {blGlyphTop, 3, &RECT::top, 3},
      {blGlyphBottom, 3, &RECT::bottom, 3}, {blGlyphLeft, -1, &RECT::left, -1},
  };
  for (const GlyphPlaceCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.Layout << " margin " << c.Margin);
    button->SetLayout(c.Layout);
    button->SetMargin(c.Margin);
    // UpdateWindow paints nothing unless the window is invalid, so the setters have to invalidate
    // the button themselves; otherwise the picture of the case before would be measured.
    UpdateWindow(button->Handle());
    window_dc dc(button->Handle());
    RECT ink = InkBox(100, 60, [&](int x, int y) { return GetPixel(dc.get(), x, y); });
    // Just the red image is drawn: its full 16 pixels are there, neither cut off nor scaled.
    ASSERT_EQ(ink.right - ink.left, 16);
    ASSERT_EQ(ink.bottom - ink.top, 16);
    const bool farSide = c.Side == &RECT::right || c.Side == &RECT::bottom;
    const int size = c.Side == &RECT::left || c.Side == &RECT::right ? 100 : 60;
    // Right and bottom are measured back from the far side: with margin 4 the ink ends at 100 -
    // edge - 4, which gives edge + 4 again.
    const int fromEdge = farSide ? size - ink.*c.Side : ink.*c.Side;
    // A centred glyph is measured from the button's outer side, so the edge is not added: (100 -
    // 16) / 2 = 42.
    EXPECT_EQ(fromEdge, c.Expected < 0 ? (size - 16) / 2 : edge + c.Expected);
  }
}

// Spacing moves the caption away from the glyph; the caption is drawn in the
// button's font colour.
TEST_F(ControlPainting, BitButtonSpacingSeparatesCaptionFromGlyph) {
  Load("F: TForm { Width = 300 Height = 200 }");
  auto *button = new TBitBtn(Form);
  button->SetBounds(10, 10, 160, 40);
  button->SetCaption(L"ЖЖЖ");
  button->Font.SetColor(clRed);
  button->SetParent(Form);
  button->Glyph().Assign(*RedBlueStrip());
  // A fixed margin pins the glyph. With a centred group, more spacing would move glyph and caption
  // apart in both directions and the caption would shift by only part of the difference.
  button->SetMargin(6);
  std::vector<LONG> right;
  for (int spacing : {2, 12}) {
    button->SetSpacing(spacing);
    UpdateWindow(button->Handle());
    window_dc dc(button->Handle());
    // The glyph is red too, but the caption stands to its right, so the right side of the ink is
    // the caption's end. Going from 2 to 12 moves it by exactly 10.
    right.push_back(InkBox(160, 40, [&](int x, int y) { return GetPixel(dc.get(), x, y); }).right);
  }
  EXPECT_EQ(right[1] - right[0], 10);
}

// The strip's images stand for the up, disabled and clicked states; a pressed
// face moves the glyph by a pixel.
TEST_F(ControlPainting, BitButtonShowsTheGlyphOfItsState) {
  Load("F: TForm { Width = 300 Height = 200 }");
  auto *button = new TBitBtn(Form);
  button->SetBounds(10, 10, 60, 40);
  button->SetParent(Form);
  button->Glyph().Assign(*RedBlueStrip());
  // Returns the box of the red ink and tells through its argument whether the middle of the face
  // is blue. On a 60 by 40 button a centred glyph covers 22..38 by 12..28, so 30,20 lies in it,
  // also when it is shifted by a pixel.
  auto glyphAt = [&](bool &blue) {
    UpdateWindow(button->Handle());
    window_dc dc(button->Handle());
    RECT ink = InkBox(60, 40, [&](int x, int y) { return GetPixel(dc.get(), x, y); });
    blue = GetPixel(dc.get(), 30, 20) == RGB(0, 0, 255);
    return ink;
  };
  bool blue = false;
  RECT up = glyphAt(blue);
  EXPECT_FALSE(blue);
  // Draws the button as pressed without clicking it, so no handler or modal result comes into
  // play.
  SendMessageW(button->Handle(), BM_SETSTATE, TRUE, 0);
  RECT pushed = glyphAt(blue);
  EXPECT_EQ(pushed.left, up.left + 1);
  EXPECT_EQ(pushed.top, up.top + 1);
  // Let go before disabling, so that the disabled picture is not taken from a pressed face.
  SendMessageW(button->Handle(), BM_SETSTATE, FALSE, 0);
  button->SetEnabled(false);
  RECT disabled = glyphAt(blue);
  EXPECT_TRUE(blue);
  EXPECT_LE(disabled.right, disabled.left) << "no red left";
}

TEST_F(ControlPainting, BitButtonKindsGiveTheirCaptionAndAnswer) {
  Load(R"(
    F: TForm {
      Yes: TBitBtn { Kind = bkYes }
      No: TBitBtn { Kind = bkNo }
      Retry: TBitBtn { Kind = bkRetry }
      Custom: TBitBtn { Kind = bkCustom Caption = "Своя" ModalResult = mrAll }
    })");
  struct KindCase {
    const wchar_t *Name, *Caption;
    TModalResult Result;
    bool Default, Cancel;
  };
  // Yes answers Enter and No answers Escape, while Retry does neither. The custom kind keeps the
  // caption and the result the layout gave it.
  const KindCase cases[] = {{L"Yes", L"&Yes", mrYes, true, false},
                            {L"No", L"&No", mrNo, false, true},
                            {L"Retry", L"&Retry", mrRetry, false, false},
                            {L"Custom", L"Своя", mrAll, false, false}};
  for (const KindCase &c : cases) {
    auto &button = Get<TBitBtn>(c.Name);
    EXPECT_EQ(button.Caption(), c.Caption);
    EXPECT_EQ(button.ModalResult, c.Result);
    EXPECT_EQ(button.Default(), c.Default);
    EXPECT_EQ(button.Cancel, c.Cancel);
  }
}

TEST_F(ControlPainting, BitButtonOfKindCloseClosesItsForm) {
  int closes = 0;
  Form->OnClose = [&](TObject *, TCloseAction &action) {
    ++closes;
    // Refuses the close, so that the form is still there for the lookup below and for the fixture.
    action = caNone;
  };
  Load("F: TForm { Shut: TBitBtn { Kind = bkClose } }");
  // BM_CLICK goes through a full press and release, so the close starts from the click just as it
  // would for a user.
  SendMessageW(Get<TBitBtn>(L"Shut").Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Get<TBitBtn>(L"Shut").Caption(), L"&Close");
}

} // namespace
