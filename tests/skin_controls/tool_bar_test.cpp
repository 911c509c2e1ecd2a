// The skinned tool bar in shown windows on a small synthetic skin: the bar's face in its client area and
// border at the offset the window measures, the button faces read back from the screen in each state
// the system or the mouse gives them, the drop-down arrow part, captions, the image placement of
// DrawToolBtnImage, and the handles given back.
#include <gtest/gtest.h>

#include "skin/BitmapPixels.h"
#include "skin/PixelOps.h"
#include "skin/controls/sButtonGlyphs.h"
#include "skin/controls/sToolBar.h"
#include "skin/sMessages.h"
#include "skin/sSkinManager.h"
#include "tests/resource_counts.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/Menus.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// Red and blue are the same at both ends, so the green channel alone tells the row. It climbs 200
// levels, which over a bar 44 pixels high is between four and five per row, enough for an exact
// comparison to notice a copy that is one row off.
constexpr TColor BarTop = MakeRGB(0, 40, 120), BarBottom = MakeRGB(0, 240, 120);
constexpr TColor HotFace = MakeRGB(200, 200, 40);
// The button border's three states, and the drop-down arrow's: one colour each.
constexpr TColor StateFrames[] = {MakeRGB(10, 120, 10), MakeRGB(250, 130, 0), MakeRGB(230, 0, 0)};
// These values occur in no other part of the skin, so a pixel of this colour in a button can be
// counted as part of the arrow glyph.
constexpr TColor ArrowStates[] = {MakeRGB(1, 2, 3), MakeRGB(101, 102, 103), MakeRGB(201, 202, 203)};
constexpr TColor ButtonFont = MakeRGB(250, 250, 250);
constexpr int ArrowSize = 5;

TsGeneralData Plain(const wchar_t *Name) {
  TsGeneralData Data;
  Data.Name = Name;
  return Data;
}

// TOOLBAR: a vertical gradient, so that a face copied from the wrong row shows. TOOLBUTTON:
// see-through while normal, HotFace while hot or pressed, a 3 x 3 border in three states.
// SCROLLBTNBOTTOM: the arrow glyph in three states.
void BuildSkin(TsSkinManager &Manager) {
  TsGeneralData Bar = Plain(L"TOOLBAR");
  Bar.Color = BarTop;
  Bar.GradientPercent = 100;
  Bar.GradientData = L"gradient";
  Bar.GradientArray = {{BarTop, BarBottom, 100, gmVertical}};
  TsGeneralData Button = Plain(L"TOOLBUTTON");
  Button.Transparency = 100;
  Button.HotColor = HotFace;
  Button.FontColor[0] = Button.HotFontColor[0] = ButtonFont;
  Manager.Sections = {Bar, Button, Plain(L"SCROLLBTNBOTTOM")};
  // The strip is 24 x 6: columns 0 to 8 hold the border's three states and columns 9 to 23 the
  // arrow's. The height comes from the border's region, which is six rows although its pictures
  // fill the upper three.
  Manager.MasterBitmap = std::make_unique<TBitmap>(9 + 3 * ArrowSize, 6, pf24bit);
  const TPixelView Master = PixelsOf(*Manager.MasterBitmap);
  for (int State = 0; State < 3; ++State) {
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        SetPixelColor(Master.Pixel(3 * State + x, y), StateFrames[State]);
    // This has to follow the fill above, which would overwrite it. The first corner of each state
    // is therefore not in the frame colour, and the tests probe (1, 0) instead of (0, 0).
    SetPixelColor(Master.Pixel(3 * State, 0), KeyColor);
    for (int y = 0; y < ArrowSize; ++y)
      for (int x = 0; x < ArrowSize; ++x)
        SetPixelColor(Master.Pixel(9 + ArrowSize * State + x, y), ArrowStates[State]);
  }
  // The border's fields are filled in before the next emplace_back, because adding an element may
  // move the earlier ones and invalidate this reference.
  TsMaskData &Border = Manager.Masks.emplace_back();
  Border.Manager = &Manager;
  Border.SectionName = L"TOOLBUTTON";
  Border.PropertyName = L"BORDERSMASK";
  Border.R = {0, 0, 9, 6};
  Border.ImageCount = 3;
  Border.MaskType = 1;
  TsMaskData &Arrow = Manager.Masks.emplace_back();
  Arrow.Manager = &Manager;
  Arrow.SectionName = L"SCROLLBTNBOTTOM";
  Arrow.PropertyName = L"GLYPHMASK";
  Arrow.R = {9, 0, 9 + 3 * ArrowSize, ArrowSize};
  Arrow.ImageCount = 3;
  Arrow.MaskType = 0;
  // Sections and masks are both complete at this point, and the skin becomes active only
  // afterwards.
  Manager.UpdateFixedIndexes();
  Manager.LoadedSkin->Active = true;
}

// X and Y count from the origin of the DC passed in: the client corner for a client DC, the window
// corner for one from GetWindowDC. The pixel goes through a 24-bit bitmap, so it is decoded in the
// same way as those FaceAt reads.
TColor PixelIn(HDC DC, int X, int Y) {
  TBitmap Shot(1, 1, pf24bit);
  BitBlt(Shot.Canvas().Handle(), 0, 0, 1, 1, DC, X, Y, SRCCOPY);
  return PixelColor(PixelsOf(Shot).Pixel(0, 0));
}

// True when C is a blend of A and B: strictly between them in each channel where they differ. With
// A = (10, 120, 10) and B = (0, 60, 120), red must be 1 to 9, green 61 to 119 and blue 11 to 119.
// A channel that is equal in both is not tested by the loop.
bool Between(TColor C, TColor A, TColor B) {
  for (int Shift : {0, 8, 16}) {
    const int c = (C >> Shift) & 0xFF, a = (A >> Shift) & 0xFF, b = (B >> Shift) & 0xFF;
    if (a != b && (c <= std::min(a, b) || c >= std::max(a, b))) return false;
  }
  return C != A && C != B;
}

// The form owns the bar and the buttons, so deleting it is the whole clean-up, and the manager,
// being a member, outlives them. SetUp and TearDown can be called again inside a test to get a
// fresh window; such a test must end with a live form for the framework's own TearDown.
struct SkinnedToolBars : testing::Test {
  TsSkinManager Manager{nullptr};
  TForm *Form = nullptr;
  TsToolBar *Bar = nullptr;

  void SetUp() override {
    BuildSkin(Manager);
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 200);
    Bar = new TsToolBar(Form);
    Bar->SkinData->SetSkinManager(&Manager);
    Bar->SetParent(Form);
    Bar->SetButtonWidth(40);
    Bar->SetButtonHeight(30);
    Bar->SetHeight(44);
  }
  void TearDown() override {
    delete Form;
    Manager.LoadedSkin->Active = false;
  }
  TToolButton *AddButton(TToolButtonStyle Style = tbsButton) {
    auto *Button = new TToolButton(Form);
    Button->SetStyle(Style);
    Button->SetParent(Bar);
    return Button;
  }
  // Loaded is called by hand because the bar is built in code. The tests add their buttons and set
  // their properties first, then call this once. The closing Paint makes the screen current before
  // a pixel is read.
  void Show() {
    Bar->Loaded();
    Form->Show();
    Application()->ProcessMessages();
    Paint();
  }
  void Paint() {
    // RDW_UPDATENOW paints before the call returns, and RDW_FRAME includes the border, which an
    // ordinary invalidation of the client area leaves out.
    RedrawWindow(Bar->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  }
  // A pixel of a button as the screen shows it; (1, 0) is on the border's top edge.
  TColor At(TToolButton *Button, int X, int Y) {
    // The button's Left and Top are client coordinates and so fit a client DC without any offset.
    window_dc DC(Bar->WindowHandle());
    return PixelIn(DC.get(), Button->Left() + X, Button->Top() + Y);
  }
  // The cached face covers the whole window, border included. A client point must have the client
  // area's offset added before it is looked up here: with an offset of (3, 3), client (10, 10) is
  // face (13, 13).
  TColor FaceAt(int X, int Y) { return PixelColor(PixelsOf(*Bar->SkinData->CacheBitmap).Pixel(X, Y)); }
  // The message is sent straight to the window, so the real pointer stays where it is.
  // UpdateWindow then paints whatever the message invalidated, and At can be called at once.
  void Mouse(UINT Msg, TToolButton *Button) {
    SendMessageW(Bar->WindowHandle(), Msg, Msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                 MAKELPARAM(Button->Left() + 5, Button->Top() + 5));
    UpdateWindow(Bar->WindowHandle());
  }
};

struct TOffsetCase {
  const char *Name;
  TEdgeBorders Edges;
  TEdgeStyle Inner;
  int BorderWidth;
  POINT Offset;
};

// The client area's place inside the window is measured: BorderWidth counts once at each side, not
// twice, and each edge line where it is drawn.
TEST_F(SkinnedToolBars, FaceLiesUnderTheClientAreaAtTheMeasuredOffset) {
  // Offsets add up per side. The second case has an inner and an outer line on top, giving y = 2
  // and leaving x at 0. In the last, esNone removes the inner line, so one line plus a border
  // width of 2 gives 3 on both axes.
  const TOffsetCase Cases[] = {
      {"no border", 0, esRaised, 0, {0, 0}},
      {"two lines on top", ebTop, esRaised, 0, {0, 2}},
      {"border width alone", 0, esRaised, 3, {3, 3}},
      {"one line all round and border width", ebLeft | ebTop | ebRight | ebBottom, esNone, 2, {3, 3}},
  };
  for (const TOffsetCase &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // The framework has already run SetUp, so the old form goes first. Each case then starts from
    // a new bar, with no edge setting carried over.
    TearDown();
    SetUp();
    Bar->SetEdgeBorders(Case.Edges);
    Bar->SetEdgeInner(Case.Inner);
    Bar->SetBorderWidth(Case.BorderWidth);
    TToolButton *Button = AddButton();
    Show();
    const RECT Client = Bar->ClientInWindow();
    EXPECT_EQ(Client.left, Case.Offset.x);
    EXPECT_EQ(Client.top, Case.Offset.y);

    // Cleared so that Ready and the offsets checked below come from this request and not from the
    // previous case.
    SharedCacheInfo = {};
    Bar->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandGetCacheInfo), 0);
    EXPECT_TRUE(SharedCacheInfo.Ready);
    EXPECT_EQ(SharedCacheInfo.X, Case.Offset.x) << "a child's background starts where the client area does";
    EXPECT_EQ(SharedCacheInfo.Y, Case.Offset.y);

    // The see-through normal button and the bar beside it show the face from the client's place.
    EXPECT_EQ(At(Button, 10, 10),
              FaceAt(Case.Offset.x + Button->Left() + 10, Case.Offset.y + Button->Top() + 10));
    // Column 300 is well to the right of the single button, so this reads the bar itself.
    window_dc ClientDC(Bar->WindowHandle());
    EXPECT_EQ(PixelIn(ClientDC.get(), 300, 1), FaceAt(Case.Offset.x + 300, Case.Offset.y + 1));
    // Without a top border, row 0 of the window already belongs to the client area, and there is
    // no border pixel to check.
    if (Case.Offset.y == 0) continue;
    window_dc WindowDC(Bar->WindowHandle(), GetWindowDC);
    EXPECT_EQ(PixelIn(WindowDC.get(), 300, 0), FaceAt(300, 0)) << "the border shows the face too";
  }
}

// Painting the client area of a bar without border sends no frame paint; with one it does.
TEST_F(SkinnedToolBars, OnlyABarWithABorderRepaintsItsFrameAfterItsClientArea) {
  for (const int BorderWidth : {0, 2}) {
    SCOPED_TRACE(BorderWidth);
    TearDown();
    SetUp();
    Bar->SetEdgeBorders(0);
    Bar->SetBorderWidth(BorderWidth);
    AddButton();
    Show();
    int FramePaints = 0;
    // The replacement captures locals of this loop round by reference, so the saved procedure must
    // be put back before the round ends.
    const TWndMethod Saved = Bar->WindowProc;
    Bar->WindowProc = [&](TMessage &Message) {
      FramePaints += Message.Msg == WM_NCPAINT;
      Saved(Message);
    };
    // Only the client area is invalidated, not the frame, so a WM_NCPAINT counted here was caused
    // by the bar's own painting.
    InvalidateRect(Bar->WindowHandle(), nullptr, FALSE);
    UpdateWindow(Bar->WindowHandle());
    Bar->WindowProc = Saved;
    EXPECT_EQ(FramePaints > 0, BorderWidth > 0);
  }
}

TEST_F(SkinnedToolBars, ButtonFacesFollowTheStateTheSystemGivesThem) {
  TToolButton *Normal = AddButton();
  TToolButton *Check = AddButton(tbsCheck);
  TToolButton *Disabled = AddButton();
  Disabled->SetEnabled(false);
  Show();
  EXPECT_EQ(At(Normal, 1, 0), StateFrames[0]);
  EXPECT_NE(At(Normal, 10, 10), HotFace) << "see-through while normal";

  Mouse(WM_MOUSEMOVE, Normal);
  EXPECT_EQ(At(Normal, 1, 0), StateFrames[1]) << "hot";
  EXPECT_EQ(At(Normal, 10, 10), HotFace);

  Mouse(WM_LBUTTONDOWN, Normal);
  EXPECT_EQ(At(Normal, 1, 0), StateFrames[2]) << "pressed";
  // The press is ended before the other buttons' states are read.
  Mouse(WM_LBUTTONUP, Normal);

  Check->SetDown(true);
  // SetDown is not followed by a mouse message, so the repaint is asked for here.
  Paint();
  EXPECT_EQ(At(Check, 1, 0), StateFrames[2]) << "checked";

  // The disabled look blends the normal face with the bar's face behind it.
  const TColor Frame = At(Disabled, 1, 0);
  // The probe is the frame's top edge at (1, 0), so the face is taken at the same point, moved by
  // the client offset. The exact blend is left open; it just has to lie strictly between the two.
  EXPECT_TRUE(Between(
      Frame, StateFrames[0],
      FaceAt(Bar->ClientInWindow().left + Disabled->Left() + 1, Bar->ClientInWindow().top + Disabled->Top())))
      << std::hex << Frame;
}

TEST_F(SkinnedToolBars, ABarThatIsNotFlatTracksTheHotButtonItselfAndSkipsDisabledOnes) {
  // The native tool bar tracks a hot item only in its flat style, so here the bar has to keep the
  // index itself. The indexes are 0 for the first button, 1 for the separator and 2 for the
  // disabled button.
  Bar->SetFlat(false);
  TToolButton *One = AddButton();
  AddButton(tbsSeparator);
  TToolButton *Disabled = AddButton();
  Disabled->SetEnabled(false);
  Show();
  Mouse(WM_MOUSEMOVE, One);
  EXPECT_EQ(Bar->HotIndex(), 0);
  EXPECT_EQ(At(One, 1, 0), StateFrames[1]);
  Mouse(WM_MOUSEMOVE, Disabled);
  // The old hot button is kept; the index does not fall back to -1.
  EXPECT_EQ(Bar->HotIndex(), 0) << "a disabled button does not become hot";
  // The pointer never really moved, so the leave message is sent by hand. No Paint follows, so the
  // leave itself must bring the screen up to date for the pixel check below.
  Bar->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(Bar));
  EXPECT_EQ(Bar->HotIndex(), -1);
  EXPECT_EQ(At(One, 1, 0), StateFrames[0]);
  EXPECT_EQ(Bar->HitTest({One->Left() + One->Width() + 2, One->Top() + 5}), -1) << "a separator";
}

// A drop-down button with a menu has an arrow part on its right; without a menu it is one button.
TEST_F(SkinnedToolBars, DropDownButtonsShowTheirArrowPartOnlyWithAMenu) {
  // The menu has no items: having one assigned is enough for the arrow part.
  auto *Menu = new TPopupMenu(Form);
  TToolButton *WithMenu = AddButton(tbsDropDown);
  WithMenu->DropdownMenu = Menu;
  TToolButton *WithoutMenu = AddButton(tbsDropDown);
  Show();
  const int ArrowWidth = GetSystemMetrics(SM_CXVSCROLL);
  auto ArrowPixels = [&](TToolButton *Button) {
    int Count = 0;
    for (int x = 0; x < Button->Width(); ++x)
      for (int y = 0; y < Button->Height(); ++y)
        Count += At(Button, x, y) == ArrowStates[0];
    return Count;
  };
  // An exact count of 25 means the glyph is drawn once and in full.
  EXPECT_EQ(ArrowPixels(WithMenu), ArrowSize * ArrowSize);
  EXPECT_EQ(ArrowPixels(WithoutMenu), 0);
  // The arrow part is taken to be as wide as a vertical scroll bar, so this point lies just inside
  // the right end of the main part's top edge.
  EXPECT_EQ(At(WithMenu, WithMenu->Width() - ArrowWidth - 2, 0), StateFrames[0]) << "the main part's frame";
  EXPECT_EQ(At(WithoutMenu, WithoutMenu->Width() - 2, 0), StateFrames[0]) << "the frame covers the button";
}

TEST_F(SkinnedToolBars, CaptionsAreWrittenInTheButtonSectionsFontColour) {
  Bar->SetShowCaptions(true);
  TToolButton *Button = AddButton();
  Button->SetCaption(L"Файл");
  Show();
  int Ink = 0;
  for (int x = 0; x < Button->Width(); ++x)
    for (int y = 0; y < Button->Height(); ++y)
      Ink += At(Button, x, y) == ButtonFont;
  // Only pixels in the pure font colour count, since smoothed edges are blends. The number depends
  // on the font, hence a low threshold instead of an exact value.
  EXPECT_GT(Ink, 10);
}

TEST_F(SkinnedToolBars, OpeningAndClosingBarsGivesBackWhatItTook) {
  // The form from the framework's SetUp is closed first, so that each round starts and ends with
  // no form open.
  TearDown();
  const TCountsAround Counts = CountsAround(
      [this] {
        SetUp();
        AddButton();
        AddButton(tbsCheck)->SetDown(true);
        AddButton(tbsDropDown)->DropdownMenu = new TPopupMenu(Form);
        Show();
        Mouse(WM_MOUSEMOVE, Bar->Buttons(0));
        TearDown();
        Application()->ProcessMessages();
      },
      10);
  EXPECT_EQ(Counts.After, Counts.Before);
  // TearDown left Form pointing at a deleted object; the framework's own TearDown needs a live one
  // to delete.
  SetUp();
}

// DrawToolBtnImage on a button 40 x 44 of a bar without window: images 16 x 16 in plain colours.
struct ToolButtonImages : testing::Test {
  // Form is declared first because the initialisers below pass it as owner. The bar gets no
  // parent, and deleting the form releases everything.
  TForm *Form = new TForm(nullptr);
  TToolBar *Bar = new TToolBar(Form);
  TImageList *Images = new TImageList(Form);
  TImageList *HotImages = new TImageList(Form);
  TToolButton *Button = new TToolButton(Form);

  static void AddImage(TImageList &List, TColor Color) {
    TBitmap Image(16, 16, pf24bit);
    FillSolidRect(PixelsOf(Image), {0, 0, 16, 16}, Color);
    List.Add(Image, nullptr);
  }
  // The normal list holds red and green, the hot list only blue. Index 1 therefore exists in the
  // first but not in the second, which the case of the hot list being too short relies on.
  void SetUp() override {
    AddImage(*Images, TinyColor(0));
    AddImage(*Images, TinyColor(1));
    AddImage(*HotImages, TinyColor(2));
    Bar->SetImages(Images);
    Bar->SetHotImages(HotImages);
    Button->SetParent(Bar);
    Button->SetBounds(0, 0, 40, 44);
    Button->SetImageIndex(0);
  }
  void TearDown() override { delete Form; }
  static TColor TinyColor(int i) {
    static const TColor Colors[] = {MakeRGB(255, 0, 0), MakeRGB(0, 255, 0), MakeRGB(0, 0, 255)};
    return Colors[i];
  }
};

struct TImageCase {
  const char *Name;
  TCustomDrawState State;
  int ImageIndex;
  TToolButtonStyle Style;
  bool ShowCaptions, List;
  std::optional<POINT> At; // the image's top-left corner; none when nothing is drawn
  // An index into TinyColor; it plays no part when nothing is drawn.
  int Colour;
};

TEST_F(ToolButtonImages, ImageIsPlacedAndChosenByStateStyleAndLayout) {
  TBitmap Probe(1, 1, pf24bit);
  Probe.Canvas().Font.Assign(Bar->Font);
  // Measured from the bar's font, because the height of a caption differs between systems.
  const int CaptionRow = Probe.Canvas().TextHeight(L"A") + 3;
  // A 16-pixel image in 40 columns leaves 12 on each side, and the expected column is one more,
  // 13; in 44 rows it leaves exactly 14. Pressed or checked adds one to both, giving (14, 15).
  // With a caption below, image and caption row are centred together: a row of 16 would put the
  // image at (44 - 16 - 16) / 2 = 6.
  const TImageCase Cases[] = {
      {"normal", 0, 0, tbsButton, false, false, POINT{13, 14}, 0},
      {"disabled alone is normal", cdsDisabled, 0, tbsButton, false, false, POINT{13, 14}, 0},
      {"hot, from the hot list", cdsHot, 0, tbsButton, false, false, POINT{13, 14}, 2},
      {"hot, the hot list too short", cdsHot, 1, tbsButton, false, false, POINT{13, 14}, 1},
      {"pressed, one pixel down and right", cdsSelected, 0, tbsButton, false, false, POINT{14, 15}, 2},
      {"checked", cdsChecked | cdsHot, 0, tbsCheck, false, false, POINT{14, 15}, 2},
      {"drop-down, left of the arrow", 0, 0, tbsDropDown, false, false, POINT{5, 14}, 0},
      {"with captions below", 0, 0, tbsButton, true, false, POINT{13, (44 - 16 - CaptionRow) / 2}, 0},
      {"captions to the right", 0, 0, tbsButton, true, true, POINT{5, 14}, 0},
      {"index past the list", 0, 2, tbsButton, false, false, std::nullopt, 0},
  };
  for (const TImageCase &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Button->SetImageIndex(Case.ImageIndex);
    Button->SetStyle(Case.Style);
    Bar->SetShowCaptions(Case.ShowCaptions);
    Bar->SetList(Case.List);
    TBitmap Target(40, 44, pf24bit);
    // White marks a pixel as untouched; none of the image colours is white.
    FillSolidRect(PixelsOf(Target), {0, 0, 40, 44}, clWhite);
    // The same font as the one CaptionRow was measured with, or the expected row would not match.
    Target.Canvas().Font.Assign(Bar->Font);
    DrawToolBtnImage(Target, *Bar, *Button, Case.State);
    const TPixelView Pixels = PixelsOf(Target);
    // The scan runs row by row from the top, so the first pixel that is not white is the top-left
    // corner of a solid image.
    std::optional<POINT> Corner;
    int Drawn = 0;
    for (int y = 0; y < 44; ++y)
      for (int x = 0; x < 40; ++x) {
        if (PixelColor(Pixels.Pixel(x, y)) == clWhite) continue;
        ++Drawn;
        if (!Corner) Corner = POINT{x, y};
        EXPECT_EQ(PixelColor(Pixels.Pixel(x, y)), TinyColor(Case.Colour));
      }
    ASSERT_EQ(Corner.has_value(), Case.At.has_value());
    if (!Corner) continue;
    EXPECT_EQ(Corner->x, Case.At->x);
    EXPECT_EQ(Corner->y, Case.At->y);
    // Together with the corner, the full count of 256 shows that no part of the image was cut off.
    EXPECT_EQ(Drawn, 16 * 16);
  }
}

// An image larger than its button is cut at the button's edges.
TEST_F(ToolButtonImages, AnImageLargerThanTheButtonIsClipped) {
  // The 16-pixel image is wider and higher than the 10 x 10 button, so it must reach both opposite
  // corners of the target.
  Button->SetBounds(0, 0, 10, 10);
  TBitmap Target(10, 10, pf24bit);
  FillSolidRect(PixelsOf(Target), {0, 0, 10, 10}, clWhite);
  DrawToolBtnImage(Target, *Bar, *Button, 0);
  const TPixelView Pixels = PixelsOf(Target);
  for (POINT P : {POINT{0, 0}, POINT{9, 9}})
    EXPECT_EQ(PixelColor(Pixels.Pixel(P.x, P.y)), TinyColor(0));
}

} // namespace
