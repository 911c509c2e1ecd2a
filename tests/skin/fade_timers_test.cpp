// The fade and animation timers: the blend each step shows, read back from the window or the frame;
// where a fade ends and who is told; fades reversed halfway; sections that fade in no steps; the
// paint that a finished timer must leave alone; and no handle left behind.
#include <gtest/gtest.h>

#include "skin/sCommonData.h"
#include "skin/sFadeTimers.h"
#include "skin/sSkinManager.h"
#include "tests/resource_counts.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Form.h"
#include "ui/Handles.h"

#include <utility>
#include <vector>

namespace {

constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Grey(int Level) { return MakeRGB(Level, Level, Level); }

void Fill(TBitmap &Bitmap, TColor Color) {
  Bitmap.Canvas().Brush.Color = Color;
  const RECT All{0, 0, Bitmap.Width(), Bitmap.Height()};
  Bitmap.Canvas().FillRect(All);
}

TColor BitmapPixel(const TBitmap &Bitmap) { return PixelColor(Bitmap.ScanLine(Bitmap.Height() / 2) + 3 * 2); }

// A skinned button as far as fading goes: it fades on entering and leaving, stops and frees its
// timer when told to, and paints its cached face unless a fade owns the window.
class TFadeProbe : public TCustomControl {
public:
  explicit TFadeProbe(TComponent *Owner) : TCustomControl(Owner), SkinData(this, true) {
    SkinData.ControlKind = 93;
  }
  TsCommonData SkinData;
  TsFadeTimer *Fade = nullptr;
  TsAnimTimer *Anim = nullptr;
  bool FreeAnimOnStop = true;
  int StopNotices = 0;
  TControl *AnimatedChildSeenInPaint = nullptr;

  // What the button does on mouse enter (Up) and leave (down): the new face goes into the cache.
  void FadeTo(TColor Face, std::uint8_t Mode) {
    if (!Fade) {
      Fade = new TsFadeTimer(this);
      if (Mode == TsFadeTimer::FadingUp) Fade->Step = 1;
    }
    Fade->Attach(SkinData);
    SetFace(Face);
    Fade->SetFadeMode(Mode);
  }
  void SetFace(TColor Face) {
    SkinData.PrepareCacheBitmap();
    Fill(*SkinData.CacheBitmap, Face);
  }
  // What the speed button does on a change of state.
  void AnimateTo(TColor Face) {
    Anim = new TsAnimTimer(nullptr);
    Anim->Attach(SkinData);
    Anim->Step = 1;
    Anim->OldImage->Assign(*SkinData.CacheBitmap);
    SetFace(Face);
    Anim->SetEnabled(true);
    Anim->DoStep();
  }
  ~TFadeProbe() override { delete Anim; }

  void WndProc(TMessage &Message) override {
    if (IsSkinCommand(Message, SkinCommandStopAnimation)) return StopAnimation();
    if (!SkinData.CommonWndProc(Message)) TCustomControl::WndProc(Message);
  }

protected:
  void PaintWindow(HDC DC) override {
    if (Parent()) AnimatedChildSeenInPaint = static_cast<TFadeProbe *>(Parent())->SkinData.AnimatedChild;
    if (FadeRunning(Fade)) return;
    TBitmap &Face = *SkinData.CacheBitmap;
    BitBlt(DC, 0, 0, Face.Width(), Face.Height(), Face.Canvas().Handle(), 0, 0, SRCCOPY);
  }

private:
  void StopAnimation() {
    ++StopNotices;
    if (Fade) {
      Fade->SetFadeMode(TsFadeTimer::Stopped);
      if (Fade->Step != 0) SkinData.Invalidate();
      delete std::exchange(Fade, nullptr);
    }
    if (Anim && FreeAnimOnStop) delete std::exchange(Anim, nullptr);
  }
};

TsGeneralData FadeSection(const wchar_t *Name, int Iterations, int Interval = 60000) {
  TsGeneralData Data;
  Data.Name = Name;
  Data.FadingEnabled = true;
  Data.FadingIntervalIn = Interval;
  Data.FadingIterations = Iterations;
  return Data;
}

// A shown form holding a skinned parent and, in it, the button; the fades are stepped by hand (the
// sections' interval is a minute) unless a test pumps the message loop.
struct FadeTimers : ::testing::Test {
  TsSkinManager Manager{nullptr};
  TForm *Form = nullptr;
  TFadeProbe *Holder = nullptr;
  TFadeProbe *Button = nullptr;

  void SetUp() override {
    Manager.Sections = {FadeSection(L"BUTTON", 5), FadeSection(L"STILL", 0), FadeSection(L"BACKWARD", -2),
                        FadeSection(L"QUICK", 5, 0)};
    Manager.LoadedSkin->Active = true;
    OpenForm(L"BUTTON");
  }
  void TearDown() override {
    delete Form;
    Manager.LoadedSkin->Active = false;
  }
  void OpenForm(const wchar_t *Section) {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 200, 120);
    Holder = Skinned(new TFadeProbe(Form), Form, L"PANEL", {0, 0, 150, 80});
    Button = Skinned(new TFadeProbe(Form), Holder, Section, {10, 10, 40, 20});
    Form->Show();
    Application()->ProcessMessages();
    Button->SetFace(Black);
  }
  TFadeProbe *Skinned(TFadeProbe *Control, TWinControl *Parent, const wchar_t *Section, RECT Bounds) {
    Control->SetParent(Parent);
    Control->SetBounds(Bounds.left, Bounds.top, Bounds.right, Bounds.bottom);
    Control->SkinData.SetSkinManager(&Manager);
    Control->SkinData.SetSkinSection(Section);
    Control->SkinData.Loaded();
    return Control;
  }
  void UseSection(const wchar_t *Section) {
    Button->SkinData.SetSkinSection(Section);
    Button->SetFace(Black);
    ShowFace();
  }
  void ShowFace() {
    InvalidateRect(Button->Handle(), nullptr, FALSE);
    UpdateWindow(Button->Handle());
  }
  TColor WindowPixel() {
    window_dc DC(Button->Handle());
    return GetPixel(DC.get(), 2, 10);
  }
  // The pixels the window shows after each of Ticks steps.
  std::vector<TColor> Tick(int Ticks) {
    std::vector<TColor> Shown;
    for (int i = 0; i < Ticks; ++i) {
      Button->Fade->Timer();
      Shown.push_back(WindowPixel());
    }
    return Shown;
  }
  bool WindowInvalid() {
    RECT Dirty{};
    return GetUpdateRect(Button->Handle(), &Dirty, FALSE);
  }
};

// Each channel shows Round((D - S) * a / 256 + S) of a black face kept with weight a over a white one.
const std::vector<TColor> BlackKept = {Grey(52), Grey(103), Grey(153), Grey(204), Grey(255)}; // a 204..0

TEST_F(FadeTimers, FadeUpFromStepOneShowsEachStepThenStopsAtTheLimitAndKeepsTheTimer) {
  Button->FadeTo(White, TsFadeTimer::FadingUp);
  EXPECT_TRUE(FadeRunning(Button->Fade));
  EXPECT_EQ(Tick(5), BlackKept);
  Button->Fade->Timer();
  ASSERT_NE(Button->Fade, nullptr);
  EXPECT_EQ(Button->Fade->Step, 5);
  EXPECT_EQ(Button->Fade->Mode, TsFadeTimer::Stopped);
  EXPECT_FALSE(Button->Fade->Enabled());
  EXPECT_FALSE(FadeRunning(Button->Fade));
  EXPECT_EQ(Button->StopNotices, 0);
}

TEST_F(FadeTimers, FadeDownRunsFromTheOldFaceToTheNewOneThenTellsTheButtonToStop) {
  Button->SetFace(White);
  Button->Fade = new TsFadeTimer(Button);
  Button->Fade->Step = 5;
  Button->FadeTo(Black, TsFadeTimer::FadingDown);
  const std::vector<TColor> NewKept = {Grey(255), Grey(204), Grey(153), Grey(103), Grey(52), Grey(1)};
  EXPECT_EQ(Tick(6), NewKept); // a 0, 51, 102, 153, 204, 255
  EXPECT_EQ(Button->StopNotices, 0);
  Button->Fade->Timer();
  EXPECT_EQ(Button->StopNotices, 1);
  EXPECT_EQ(Button->Fade, nullptr);
}

TEST_F(FadeTimers, FadeReversedHalfwayContinuesFromTheStepReached) {
  Button->FadeTo(White, TsFadeTimer::FadingUp);
  Tick(2);
  Button->FadeTo(Black, TsFadeTimer::FadingDown); // the mouse leaves at step 3
  EXPECT_EQ(Button->Fade->Limit, 3);
  EXPECT_EQ(Button->Fade->Step, 3);
  EXPECT_EQ(Tick(1), std::vector<TColor>{White}); // a 0: the face it left
  Button->FadeTo(White, TsFadeTimer::FadingUp);   // and enters again at step 2
  EXPECT_EQ(Button->Fade->Limit, 5 - 2);
  EXPECT_EQ(Button->Fade->Step, 2);
  EXPECT_EQ(Button->Fade->Mode, TsFadeTimer::FadingUp);
}

TEST_F(FadeTimers, SectionWithoutStepsShowsTheNewFaceAtTheFirstTickAndEndsTheFade) {
  struct Case {
    const wchar_t *Section;
    std::uint8_t Mode;
    bool Stopped; // the button was told to stop and freed the timer
  };
  const Case Cases[] = {{L"STILL", TsFadeTimer::FadingUp, false},
                        {L"STILL", TsFadeTimer::FadingDown, true},
                        {L"BACKWARD", TsFadeTimer::FadingUp, false},
                        {L"BACKWARD", TsFadeTimer::FadingDown, true}};
  for (const Case &C : Cases) {
    UseSection(C.Section);
    Button->FadeTo(White, C.Mode);
    UpdateWindow(Button->Handle());
    Button->Fade->Timer();
    EXPECT_FALSE(FadeRunning(Button->Fade)) << C.Section << int(C.Mode);
    EXPECT_EQ(Button->Fade == nullptr, C.Stopped) << C.Section << int(C.Mode);
    EXPECT_TRUE(WindowInvalid()) << C.Section << int(C.Mode);
    UpdateWindow(Button->Handle());
    EXPECT_EQ(WindowPixel(), White) << C.Section << int(C.Mode);
    delete std::exchange(Button->Fade, nullptr);
  }
}

TEST_F(FadeTimers, PaintLeavesTheWindowToARunningFadeOnlyAndPaintsTheFaceOnceItFinished) {
  Button->FadeTo(White, TsFadeTimer::FadingUp);
  Tick(1);
  ShowFace();
  EXPECT_EQ(WindowPixel(), Grey(52)); // the step stays, not the cached face
  Tick(5);
  Fill(*Button->SkinData.CacheBitmap, Grey(90));
  ShowFace();
  ASSERT_NE(Button->Fade, nullptr);
  EXPECT_EQ(WindowPixel(), Grey(90));
}

TEST_F(FadeTimers, FadeDrivenByTheMessageLoopEndsWithTheNewFaceShown) {
  UseSection(L"QUICK");
  Button->FadeTo(White, TsFadeTimer::FadingUp);
  EXPECT_EQ(Button->Fade->Interval(), 1u); // an interval of 0 would never tick
  MSG Message;
  for (int Waits = 0; FadeRunning(Button->Fade) && Waits < 50; ++Waits) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 200, QS_ALLINPUT);
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&Message);
  }
  EXPECT_FALSE(FadeRunning(Button->Fade));
  EXPECT_EQ(WindowPixel(), White);
}

TEST_F(FadeTimers, FadesRunToTheirEndLeaveNoHandlesBehind) {
  const auto Cycle = [this] {
    delete Form;
    OpenForm(L"BUTTON");
    Button->FadeTo(White, TsFadeTimer::FadingUp);
    Tick(6);
    Button->FadeTo(Black, TsFadeTimer::FadingDown);
    Tick(7);
    Button->AnimateTo(White);
    for (int i = 0; i < 5; ++i)
      Button->Anim->Timer();
    delete Form;
    Form = nullptr;
  };
  Cycle();
  const TResourceCounts Before = CountResources();
  Cycle();
  EXPECT_EQ(CountResources(), Before);
  OpenForm(L"BUTTON");
}

TEST_F(FadeTimers, AnimationStepsBlendTheOldFaceIntoTheFrameAndRepaintAsTheParentsAnimatedChild) {
  Button->AnimateTo(White);
  std::vector<TColor> Frames{BitmapPixel(*Button->Anim->Frame)};
  for (int i = 0; i < 4; ++i) {
    Button->Anim->Timer();
    Frames.push_back(BitmapPixel(*Button->Anim->Frame));
  }
  EXPECT_EQ(Frames, BlackKept);
  EXPECT_EQ(Button->AnimatedChildSeenInPaint, Button);
  EXPECT_EQ(Holder->SkinData.AnimatedChild, nullptr);
  EXPECT_FALSE(Button->SkinData.Updating);
  EXPECT_EQ(AnimationFrame(Button->Anim, 40), Button->Anim->Frame.get());
  EXPECT_EQ(AnimationFrame(Button->Anim, 41), nullptr);
  Button->Anim->SetEnabled(false);
  EXPECT_EQ(AnimationFrame(Button->Anim, 40), nullptr);
}

TEST_F(FadeTimers, AnimationPastItsLastStepTellsTheButtonWhichMayFreeTheTimer) {
  for (bool Frees : {true, false}) {
    Button->FreeAnimOnStop = Frees;
    Button->StopNotices = 0;
    Button->AnimateTo(White);
    for (int i = 0; i < 4; ++i)
      Button->Anim->Timer();
    EXPECT_EQ(Button->StopNotices, 0);
    TsAnimTimer *Anim = Button->Anim;
    Anim->Timer();
    EXPECT_EQ(Button->StopNotices, 1);
    EXPECT_EQ(Button->Anim == nullptr, Frees);
    if (Frees) continue;
    EXPECT_FALSE(Anim->Enabled());
    delete std::exchange(Button->Anim, nullptr);
  }
}

TEST_F(FadeTimers, AnimationStepWhileBusyOnlyAdvances) {
  Button->AnimateTo(White);
  const TColor First = BitmapPixel(*Button->Anim->Frame);
  Button->Anim->Busy = true;
  Button->Anim->DoStep();
  EXPECT_EQ(Button->Anim->Step, 3);
  EXPECT_EQ(BitmapPixel(*Button->Anim->Frame), First);
}

} // namespace
