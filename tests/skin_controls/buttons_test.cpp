// The skinned push, bit and speed buttons in shown windows on a tiny synthetic skin: faces read back
// from the screen in each state, clicks by mouse and space key as a user gives them, the window region
// cut by the border image, the default button's highlight following the focus, a finished fade that
// must not keep the face from being painted, the hints held off while pressed, drop-down widths, and
// the handles given back.
#include <gtest/gtest.h>

#include "skin/BitmapPixels.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sSpeedButton.h"
#include "skin/sMessages.h"
#include "skin/sSkinManager.h"
#include "tests/pump_until.h"
#include "tests/resource_counts.h"
#include "ui/Application.h"
#include "ui/Edit.h"
#include "ui/Exceptions.h"
#include "ui/Form.h"
#include "ui/ImageList.h"

#include <functional>

namespace {

constexpr TColor NormalFace = MakeRGB(40, 40, 160), HotFace = MakeRGB(200, 200, 40);
// The border image's three states: one colour each, the top-left corner pixel transparent, and in the
// pressed state the top-right one too.
constexpr TColor StateFrames[] = {MakeRGB(10, 120, 10), MakeRGB(250, 130, 0), MakeRGB(230, 0, 0)};

TsGeneralData Section(const wchar_t *Name, bool Fading) {
  TsGeneralData Data;
  Data.Name = Name;
  Data.Color = NormalFace;
  Data.HotColor = HotFace;
  Data.FadingEnabled = Fading;
  Data.FadingIntervalIn = 10;
  Data.FadingIterations = 2;
  return Data;
}

// The skin: BUTTON, FADING (the same, fading) and SPEEDBUTTON sections, each with a 3 x 3 border
// image in three states over its masks.
void BuildSkin(TsSkinManager &Manager) {
  Manager.Sections = {Section(L"BUTTON", false), Section(L"FADING", true), Section(L"SPEEDBUTTON", false)};
  // The lower band holds the masks: black, the picture shows whole.
  Manager.MasterBitmap = std::make_unique<TBitmap>(9, 6, pf24bit);
  const TPixelView Master = PixelsOf(*Manager.MasterBitmap);
  for (int State = 0; State < 3; ++State) {
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        SetPixelColor(Master.Pixel(3 * State + x, y), StateFrames[State]);
    SetPixelColor(Master.Pixel(3 * State, 0), KeyColor);
  }
  SetPixelColor(Master.Pixel(8, 0), KeyColor);
  for (const TsGeneralData &Owner : Manager.Sections) {
    TsMaskData &Mask = Manager.Masks.emplace_back();
    Mask.Manager = &Manager;
    Mask.SectionName = Owner.Name;
    Mask.PropertyName = L"BORDERSMASK";
    Mask.R = {0, 0, 9, 6};
    Mask.ImageCount = 3;
    Mask.MaskType = 1;
  }
  Manager.LoadedSkin->Active = true;
}

TColor ScreenPixel(HWND Window, int X, int Y) {
  TBitmap Shot(1, 1, pf24bit);
  window_dc DC(Window);
  BitBlt(Shot.Canvas().Handle(), 0, 0, 1, 1, DC.get(), X, Y, SRCCOPY);
  return PixelColor(PixelsOf(Shot).Pixel(0, 0));
}

// The skin data of a button on the common pattern, and of the windowless speed button.
template <class T> TsCommonData &DataOf(T &Button) { return *Button.SkinData; }
TsCommonData &DataOf(TsSpeedButton &Button) { return Button.SkinData(); }

struct SkinnedButtons : testing::Test {
  TsSkinManager Manager{nullptr};
  TForm *Form = nullptr;
  int Clicks = 0;

  void SetUp() override {
    BuildSkin(Manager);
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 300, 200);
  }
  void TearDown() override {
    delete Form;
    Manager.LoadedSkin->Active = false;
  }
  template <class T> T *Add(const wchar_t *Section, RECT Bounds) {
    auto *Button = new T(Form);
    Button->SetParent(Form);
    Button->SetBounds(Bounds.left, Bounds.top, Bounds.right, Bounds.bottom);
    DataOf(*Button).SetSkinManager(&Manager);
    DataOf(*Button).SetSkinSection(Section);
    DataOf(*Button).Loaded();
    Button->OnClick = [this](TObject *) { ++Clicks; };
    return Button;
  }
  void Show() {
    Form->Show();
    Application()->ProcessMessages();
  }
  // The face's inside and its frame, as the screen shows them.
  static TColor Inside(TWinControl *Button) { return ScreenPixel(Button->WindowHandle(), 10, 10); }
  static TColor Frame(TWinControl *Button) { return ScreenPixel(Button->WindowHandle(), 1, 0); }
  static void Send(TWinControl *Button, UINT Msg, WPARAM WParam, int X, int Y) {
    SendMessageW(Button->WindowHandle(), Msg, WParam, MAKELPARAM(X, Y));
    UpdateWindow(Button->WindowHandle());
  }
};

struct TPressSteps {
  const char *Name;
  UINT Down, Up;
  WPARAM Key; // for the key messages
  int UpX;    // where the release happens
  int PressedState, Clicks;
};

const TPressSteps PressSteps[] = {
    {"left click", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 20, 2, 1},
    {"left press released outside", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, -30, 2, 0},
    {"right click", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 20, 0, 0},
    {"space key", WM_KEYDOWN, WM_KEYUP, VK_SPACE, 0, 2, 1},
};

template <class T> void CheckPresses(SkinnedButtons &Test) {
  for (const TPressSteps &Step : PressSteps) {
    SCOPED_TRACE(Step.Name);
    T *Button = Test.template Add<T>(L"BUTTON", {10, 10, 80, 30});
    Test.Show();
    Button->SetFocus();
    Test.Clicks = 0;
    const bool Key = Step.Down == WM_KEYDOWN;
    SendMessageW(Button->WindowHandle(), Step.Down, Step.Key, Key ? 1 : MAKELPARAM(20, 10));
    UpdateWindow(Button->WindowHandle());
    EXPECT_EQ(Button->ButtonState(), Step.PressedState ? 2 : 1);
    EXPECT_EQ(SkinnedButtons::Frame(Button), StateFrames[Step.PressedState ? 2 : 1]);
    if (!Key) {
      EXPECT_FALSE(Application()->ShowHint) << "hints are off while the mouse holds the button";
    }
    SendMessageW(Button->WindowHandle(), Step.Up, Key ? Step.Key : 0,
                 Key ? 0xC0000001 : MAKELPARAM(Step.UpX, 10));
    Application()->ProcessMessages();
    EXPECT_EQ(Test.Clicks, Step.Clicks) << "the system button reports no click of its own";
    EXPECT_EQ(Button->ButtonState(), 1) << "focused, released";
    EXPECT_TRUE(Application()->ShowHint);
    delete Button;
  }
}

TEST_F(SkinnedButtons, PushButtonPressesAndClicks) { CheckPresses<TsButton>(*this); }
TEST_F(SkinnedButtons, BitButtonPressesAndClicks) { CheckPresses<TsBitBtn>(*this); }

TEST_F(SkinnedButtons, HoverShowsTheHotFaceAndLeavingTheNormalOne) {
  TsButton *Button = Add<TsButton>(L"BUTTON", {10, 10, 80, 30});
  auto *Edit = new TEdit(Form);
  Edit->SetParent(Form);
  Edit->SetBounds(10, 60, 80, 20);
  Show();
  Edit->SetFocus();
  Application()->ProcessMessages();
  EXPECT_EQ(Inside(Button), NormalFace);
  EXPECT_EQ(Frame(Button), StateFrames[0]);
  Button->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(Button));
  UpdateWindow(Button->WindowHandle());
  EXPECT_EQ(Inside(Button), HotFace);
  EXPECT_EQ(Frame(Button), StateFrames[1]);
  Button->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(Button));
  UpdateWindow(Button->WindowHandle());
  EXPECT_EQ(Inside(Button), NormalFace);
}

// Whether the window shows the point: it has no region, or its region holds the point.
bool WindowShows(HWND Window, int X, int Y) {
  const unique_hrgn Region(CreateRectRgn(0, 0, 0, 0));
  return GetWindowRgn(Window, Region.get()) == ERROR || PtInRegion(Region.get(), X, Y);
}

// Without the skin the plain button is whole at any size: a region kept from its skinned size would
// clip it once it grows.
template <class T> void CheckCutAndWholeAgain(SkinnedButtons &Test) {
  T *Button = Test.template Add<T>(L"BUTTON", {10, 10, 80, 30});
  Test.Show();
  const HWND Window = Button->WindowHandle();
  EXPECT_FALSE(WindowShows(Window, 0, 0)) << "the corner's transparent pixel";
  EXPECT_TRUE(WindowShows(Window, 1, 0));
  Test.Manager.LoadedSkin->Active = false;
  Button->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
                  reinterpret_cast<LPARAM>(&Test.Manager));
  EXPECT_TRUE(WindowShows(Window, 0, 0));
  Button->SetBounds(10, 10, 140, 50);
  for (POINT Corner : {POINT{0, 0}, POINT{139, 0}, POINT{0, 49}, POINT{139, 49}})
    EXPECT_TRUE(WindowShows(Window, Corner.x, Corner.y)) << Corner.x << ", " << Corner.y;
  delete Button;
  Test.Manager.LoadedSkin->Active = true;
}

TEST_F(SkinnedButtons, WindowIsCutToTheBorderImageAndWholeAtAnySizeWithoutSkin) {
  CheckCutAndWholeAgain<TsButton>(*this);
  CheckCutAndWholeAgain<TsBitBtn>(*this);
}

// A picture from an image list is the bit button's own glyph only without the skin: it is made when
// the skin of the button's manager is gone, not when another manager's is.
TEST_F(SkinnedButtons, ABitButtonKeepsItsListPictureWhenItsSkinIsTakenAway) {
  constexpr TColor Picture = MakeRGB(0, 210, 90);
  TCustomImageList List(nullptr);
  List.SetWidth(8);
  List.SetHeight(8);
  TBitmap Image(8, 8, pf24bit);
  Image.Canvas().Brush.Color = Picture;
  Image.Canvas().FillRect({0, 0, 8, 8});
  List.Add(Image, nullptr);
  TsBitBtn *Button = Add<TsBitBtn>(L"BUTTON", {10, 10, 80, 30});
  Button->GlyphSettings().ImageIndex = 0;
  Button->SetImages(&List);
  Show();
  TsSkinManager Other(nullptr);
  Button->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
                  reinterpret_cast<LPARAM>(&Other));
  EXPECT_TRUE(Button->Glyph().Empty()) << "another manager's skin went";

  Manager.LoadedSkin->Active = false;
  Button->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
                  reinterpret_cast<LPARAM>(&Manager));
  ASSERT_EQ(Button->NumGlyphs(), 2);
  EXPECT_EQ(Button->Glyph().Width(), 16);
  UpdateWindow(Button->WindowHandle());
  EXPECT_EQ(ScreenPixel(Button->WindowHandle(), Button->Width() / 2, Button->Height() / 2), Picture)
      << "the system's drawing shows it in the middle";
}

TEST_F(SkinnedButtons, ParentShowsInTheCutCornersFromTheFirstPaintAndWhenTheShapeChanges) {
  constexpr TColor Behind = MakeRGB(0, 200, 200);
  Form->SetColor(Behind);
  TsButton *Button = Add<TsButton>(L"BUTTON", {10, 10, 80, 30});
  Show();
  const HWND Parent = Form->WindowHandle();
  EXPECT_EQ(ScreenPixel(Parent, 10, 10), Behind) << "the corner cut away before the button was shown";
  EXPECT_EQ(ScreenPixel(Parent, 89, 10), StateFrames[Button->ButtonState()]);
  Button->SetDown(true);
  Application()->ProcessMessages();
  EXPECT_EQ(ScreenPixel(Parent, 89, 10), Behind) << "the pressed image cuts the top right corner";
  Button->SetDown(false);
  Application()->ProcessMessages();
  EXPECT_EQ(ScreenPixel(Parent, 89, 10), StateFrames[Button->ButtonState()]);
}

TEST_F(SkinnedButtons, RegionsMadeForAWindowThatCannotTakeThemAreFreed) {
  TsBitBtn *Button = Add<TsBitBtn>(L"BUTTON", {10, 10, 80, 30}); // the form is not shown: no window yet
  auto Rounds = [&] {
    for (int Round = 0; Round < 40; ++Round) {
      Button->SetDown(Round % 2 == 0);         // asks for a new region
      DataOf(*Button).RepaintRequested = true; // the face is rebuilt at once, without a paint
      Button->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandSetRepaintFlag, 1), 0);
    }
  };
  Rounds(); // the first rounds fill the system's caches of DCs and fonts
  const TResourceCounts Before = CountResources();
  Rounds();
  EXPECT_EQ(CountResources(), Before);
}

TEST_F(SkinnedButtons, DefaultButtonIsHighlightedWhileNoOtherSkinnedButtonHasTheFocus) {
  TsButton *Default = Add<TsButton>(L"BUTTON", {10, 10, 80, 30});
  TsButton *Other = Add<TsButton>(L"BUTTON", {100, 10, 80, 30});
  auto *Edit = new TEdit(Form);
  Edit->SetParent(Form);
  Edit->SetBounds(10, 60, 80, 20);
  Default->SetDefault(true);
  Show();
  Edit->SetFocus();
  Application()->ProcessMessages();
  EXPECT_EQ(Default->ButtonState(), 1);
  EXPECT_EQ(Frame(Default), StateFrames[1]);
  Other->SetFocus();
  Application()->ProcessMessages();
  EXPECT_EQ(Default->ButtonState(), 0);
  EXPECT_EQ(Frame(Default), StateFrames[0]) << "the highlight went with the focus";
  Default->SetFocus();
  Application()->ProcessMessages();
  EXPECT_EQ(Frame(Default), StateFrames[1]);
  EXPECT_EQ(Frame(Other), StateFrames[0]);
}

TEST_F(SkinnedButtons, FinishedFadeLeavesTheFaceToThePaint) {
  TsButton *Button = Add<TsButton>(L"FADING", {10, 10, 80, 30});
  Show();
  // A shown form focuses its first control; the fades watched here are those of a button without it.
  Form->SetFocus();
  const HWND Window = Button->WindowHandle();
  Button->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(Button));
  ASSERT_TRUE(PumpUntil([&] { return Inside(Button) == HotFace; })) << "the fade in ran to its end";
  // Covered and uncovered again, a few times over: by the last time the fade has surely finished,
  // and its timer, kept until the next stop, must leave the paint to the button.
  for (int Exposure = 0; Exposure < 6; ++Exposure) {
    {
      window_dc DC(Window);
      PatBlt(DC.get(), 0, 0, 80, 30, BLACKNESS);
    }
    RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(PumpUntil([&] { return Inside(Button) == HotFace; })) << "exposure " << Exposure;
  }
  Button->SetDown(true);
  UpdateWindow(Window);
  EXPECT_EQ(Frame(Button), StateFrames[2]) << "a new state is painted";
  Button->SetDown(false);
  Button->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(Button));
  EXPECT_TRUE(PumpUntil([&] { return Inside(Button) == NormalFace; })) << "the fade out ran to its end";
}

TEST_F(SkinnedButtons, OverlappingPressesGiveTheHintsBackOnce) {
  TsButton *First = Add<TsButton>(L"BUTTON", {10, 10, 80, 30});
  TsBitBtn *Second = Add<TsBitBtn>(L"BUTTON", {100, 10, 80, 30});
  Show();
  Send(First, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
  Send(Second, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
  Send(First, WM_LBUTTONUP, 0, 5, 5);
  EXPECT_FALSE(Application()->ShowHint);
  Send(Second, WM_LBUTTONUP, 0, 5, 5);
  EXPECT_TRUE(Application()->ShowHint);
  EXPECT_EQ(Clicks, 2);
}

// A click handler that fails: its message reaches the user whichever way the button was clicked, and
// the button is released all the same.
TEST_F(SkinnedButtons, AFailingClickReachesTheUserByMouseSpaceAndEnterAlike) {
  std::vector<std::wstring> Shown;
  Application()->OnException = [&](TObject *, const std::exception_ptr &Error) {
    try {
      std::rethrow_exception(Error);
    } catch (const Exception &E) {
      Shown.push_back(E.Message());
    }
  };
  TsButton *Button = Add<TsButton>(L"BUTTON", {10, 10, 80, 30});
  Button->OnClick = [](TObject *) { throw EConvertError(L"',' is not a valid integer value"); };
  Show();
  const HWND Wnd = Button->WindowHandle();
  const std::vector<std::pair<const char *, std::function<void()>>> Ways{
      {"mouse click",
       [&] {
         Send(Button, WM_LBUTTONDOWN, MK_LBUTTON, 20, 10);
         Send(Button, WM_LBUTTONUP, 0, 20, 10);
       }},
      {"space key",
       [&] {
         SendMessageW(Wnd, WM_KEYDOWN, VK_SPACE, 1);
         SendMessageW(Wnd, WM_KEYUP, VK_SPACE, 0xC0000001);
       }},
      {"enter key", [&] { PostMessageW(Wnd, WM_KEYDOWN, VK_RETURN, 1); }},
  };
  for (const auto &[Name, Click] : Ways) {
    SCOPED_TRACE(Name);
    Button->SetFocus();
    Shown.clear();
    Click();
    Application()->ProcessMessages();
    EXPECT_EQ(Shown, std::vector<std::wstring>{L"',' is not a valid integer value"});
    EXPECT_EQ(Button->ButtonState(), 1) << "released";
    EXPECT_TRUE(Application()->ShowHint);
  }
  Application()->OnException = nullptr;
}

TEST_F(SkinnedButtons, SpeedButtonFacesAndDropDownPart) {
  TsSpeedButton *Button = Add<TsSpeedButton>(L"SPEEDBUTTON", {10, 10, 40, 24});
  Show();
  const HWND Parent = Form->WindowHandle();
  EXPECT_EQ(ScreenPixel(Parent, 25, 20), NormalFace);
  Button->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(Button));
  UpdateWindow(Parent);
  EXPECT_EQ(ScreenPixel(Parent, 25, 20), HotFace);
  EXPECT_EQ(ScreenPixel(Parent, 11, 10), StateFrames[1]);
  Button->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(Button));
  UpdateWindow(Parent);
  EXPECT_EQ(ScreenPixel(Parent, 25, 20), NormalFace);

  Button->SetButtonStyle(tbsDropDown);
  EXPECT_EQ(Button->Width(), 40 + DropDownPartWidth);
  Button->SetButtonStyle(tbsCheck);
  EXPECT_EQ(Button->Width(), 40);
  Button->SetButtonStyle(tbsSeparator);
  UpdateWindow(Parent);
  EXPECT_EQ(ScreenPixel(Parent, 25, 20), ScreenPixel(Parent, 100, 100)) << "a separator shows its parent";

  auto *Navigation = new TsTimerSpeedButton(Form);
  EXPECT_EQ(Navigation->Width(), Navigation->Height() - 4);
}

TEST_F(SkinnedButtons, OpeningAndClosingGivesEveryHandleBack) {
  auto Cycle = [&] {
    TForm *Window = new TForm(nullptr);
    std::swap(Window, Form);
    TsButton *Push = Add<TsButton>(L"FADING", {10, 10, 80, 30});
    TsBitBtn *Bit = Add<TsBitBtn>(L"BUTTON", {100, 10, 80, 30});
    Add<TsSpeedButton>(L"SPEEDBUTTON", {10, 60, 40, 24});
    Show();
    Push->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(Push));
    Send(Bit, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
    Send(Bit, WM_LBUTTONUP, 0, 5, 5);
    std::swap(Window, Form);
    delete Window;
    Application()->ProcessMessages();
  };
  Cycle();
  const TResourceCounts Before = CountResources();
  for (int Round = 0; Round < 10; ++Round)
    Cycle();
  EXPECT_EQ(CountResources(), Before);
}

} // namespace
