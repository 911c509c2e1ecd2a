// The skinned memo's substitute scroll bars: made over the native bars it shows, following them through
// scroll messages, the wheel and the keyboard, scrolling the memo when moved, disabled when everything
// is visible, and freed with the skin; the strip beside a bar takes the memo's colour; a form freed
// with such a memo makes no window on the way.
#include "skin/controls/sMemo.h"
#include "skin/controls/sScrollBar.h"
#include "tests/skin_controls/shown_form_fixture.h"

#include <string>

namespace {

constexpr TColor Edit = 0x00F0F0F0, HotEdit = 0x00FFFFF0;

struct Memo : ShownSkinnedForm {
  void SetUp() override {
    ShownSkinnedForm::SetUp();
    UseSections({PlainSection(L"EDIT", Edit, HotEdit), PlainSection(L"SCROLLBAR1V", 0x00808080, 0x00808080),
                 PlainSection(L"SCROLLBAR2V", 0x00808080, 0x00808080)});
  }
  // Lines of "Строка N", or of Line when given.
  TsMemo *NewMemo(int Lines, const wchar_t *Line = nullptr) {
    auto *Memo = NewComponent<TsMemo>(Form);
    Memo->SkinData->SetSkinManager(&Manager);
    Memo->SetScrollBars(ssVertical);
    Memo->SetBounds(20, 20, 200, 120);
    Memo->SetParent(Form);
    Memo->Loaded();
    std::wstring Text;
    for (int i = 1; i <= Lines; ++i)
      Text += (Line ? std::wstring(Line) : L"Строка " + std::to_wstring(i)) + L"\r\n";
    Memo->SetText(Text);
    Memo->Update();
    return Memo;
  }
  static SCROLLINFO Native(TsMemo *Memo) {
    SCROLLINFO Info{sizeof Info, SIF_ALL};
    GetScrollInfo(Memo->Handle(), SB_VERT, &Info);
    return Info;
  }
  static int FirstLine(TsMemo *Memo) {
    return int(SendMessageW(Memo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
  }
};

TEST_F(Memo, ASubstituteBarCoversTheNativeOneWithItsRange) {
  TsMemo *Memo = NewMemo(60);
  TsScrollBar *Bar = Memo->VerticalBar();
  ASSERT_NE(Bar, nullptr);
  const SCROLLINFO Info = Native(Memo);
  EXPECT_EQ(Bar->Min(), Info.nMin);
  EXPECT_EQ(Bar->Max(), Info.nMax - int(Info.nPage) + 1);
  EXPECT_EQ(Bar->PageSize(), int(Info.nPage));
  EXPECT_EQ(Bar->LargeChange, int(Info.nPage));
  EXPECT_TRUE(Bar->Enabled());
  EXPECT_EQ(Bar->Parent(), Form);
  EXPECT_EQ(Bar->Left() + Bar->Width(), Memo->Left() + Memo->Width() - 2);
  EXPECT_EQ(Bar->Top(), Memo->Top() + 2);
  EXPECT_EQ(Bar->Height(), Memo->Height() - 4);
}

TEST_F(Memo, TheBarFollowsScrollMessagesTheWheelAndTheKeyboard) {
  TsMemo *Memo = NewMemo(60);
  TsScrollBar *Bar = Memo->VerticalBar();
  ASSERT_NE(Bar, nullptr);
  const std::pair<const char *, std::function<void()>> Moves[] = {
      {"page down", [&] { Memo->Perform(WM_VSCROLL, SB_PAGEDOWN, 0); }},
      {"wheel", [&] { Memo->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0); }},
      {"page down key",
       [&] {
         Memo->SetFocus();
         Memo->Perform(WM_KEYDOWN, VK_NEXT, 0);
       }},
      {"home", [&] { Memo->Perform(WM_VSCROLL, SB_TOP, 0); }},
  };
  for (const auto &[Name, Move] : Moves) {
    SCOPED_TRACE(Name);
    const int Before = Bar->Position();
    Move();
    Application()->ProcessMessages();
    EXPECT_NE(Bar->Position(), Before);
    EXPECT_EQ(Bar->Position(), Native(Memo).nPos);
  }
}

TEST_F(Memo, MovingTheBarScrollsTheMemo) {
  TsMemo *Memo = NewMemo(60);
  TsScrollBar *Bar = Memo->VerticalBar();
  ASSERT_NE(Bar, nullptr);
  EXPECT_EQ(FirstLine(Memo), 0);
  Bar->Perform(WM_KEYDOWN, VK_NEXT);
  EXPECT_EQ(FirstLine(Memo), Bar->Position());
  EXPECT_GT(FirstLine(Memo), 0);
  Bar->Perform(WM_KEYDOWN, VK_END);
  EXPECT_EQ(FirstLine(Memo), Bar->Max());
}

// The scroll message carries a thumb position in 16 bits: a bar moved beyond them still brings the
// memo to the line it shows, and the memo still hears that it scrolled.
TEST_F(Memo, MovingTheBarBeyondSixteenBitsScrollsToTheLineItShows) {
  TsMemo *Memo = NewMemo(70000, L"x");
  int Scrolls = 0;
  Memo->OnVScroll = [&Scrolls](TObject *) { ++Scrolls; };
  TsScrollBar *Bar = Memo->VerticalBar();
  ASSERT_NE(Bar, nullptr);
  ASSERT_GT(Bar->Max(), 68000);
  for (const int Line : {100, 40000, 68000, 65536, 30}) {
    Bar->SetPosition(Line);
    EXPECT_EQ(FirstLine(Memo), Line);
    EXPECT_EQ(Bar->Position(), Line);
  }
  EXPECT_EQ(Scrolls, 5);
}

// The skinned frame is two pixels wide: a memo with the flat one-pixel border (which the system draws
// inside the text area) takes the 3-D one when the skin comes.
TEST_F(Memo, TheSkinGivesAFlatMemoTheTwoPixelBorder) {
  TsMemo *Memo = NewMemo(2);
  const auto Border = [Memo] {
    RECT Window, Client;
    GetWindowRect(Memo->Handle(), &Window);
    GetClientRect(Memo->Handle(), &Client);
    return (Window.bottom - Window.top - Client.bottom) / 2;
  };
  Memo->SetCtl3D(false);
  ASSERT_LT(Border(), 2);
  Memo->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandSetSkin),
                reinterpret_cast<LPARAM>(&Manager));
  EXPECT_TRUE(Memo->Ctl3D());
  EXPECT_EQ(Border(), 2);
}

TEST_F(Memo, EverythingVisibleGivesADisabledBarOverNothing) {
  TsMemo *Memo = NewMemo(2);
  TsScrollBar *Bar = Memo->VerticalBar();
  ASSERT_NE(Bar, nullptr);
  EXPECT_FALSE(Bar->Enabled());
  EXPECT_EQ(Bar->Min(), 0);
  EXPECT_EQ(Bar->Max(), 1);
  EXPECT_EQ(Bar->Position(), 0);
}

TEST_F(Memo, TheStripBesideTheBarTakesTheMemosColour) {
  TsMemo *Memo = NewMemo(60);
  TsScrollBar *Bar = Memo->VerticalBar();
  ASSERT_NE(Bar, nullptr);
  Memo->Perform(WM_NCPAINT);
  window_dc DC(Memo->Handle(), GetWindowDC);
  EXPECT_EQ(static_cast<TColor>(GetPixel(DC.get(), Memo->Width() - Bar->Width() - 3, 40)),
            static_cast<TColor>(ColorToRGB(Memo->Color())));
}

TEST_F(Memo, RemovingTheSkinFreesTheBars) {
  TsMemo *Memo = NewMemo(60);
  ASSERT_NE(Memo->VerticalBar(), nullptr);
  Manager.LoadedSkin->Active = false;
  Memo->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
                reinterpret_cast<LPARAM>(&Manager));
  EXPECT_EQ(Memo->VerticalBar(), nullptr);
  EXPECT_EQ(Form->ControlCount(), 1);
}

TEST_F(Memo, MemosWithBarsOpenedAndFreedGiveBackTheirResources) {
  delete NewMemo(60);
  Application()->ProcessMessages();
  const TResourceCounts Before = CountResources();
  for (int i = 0; i < 10; ++i) {
    TsMemo *Memo = NewMemo(60);
    Memo->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
    Application()->ProcessMessages();
    delete Memo;
  }
  Application()->ProcessMessages();
  EXPECT_EQ(CountResources(), Before);
}

int WindowsMade = 0;

LRESULT CALLBACK CountCreation(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HCBT_CREATEWND) ++WindowsMade;
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

// A memo that made its window again while its form was being freed (the form invalidates its children
// as it goes) left that window's memory behind at every closing of a skinned window with a description.
TEST_F(Memo, AMemoWhoseFormIsBeingFreedMakesNoWindow) {
  TsMemo *Memo = NewMemo(60);
  ASSERT_NE(Memo->VerticalBar(), nullptr);
  DestroyWindow(Memo->Handle());
  ASSERT_FALSE(Memo->HandleAllocated());
  Form->BeforeDestruction();
  WindowsMade = 0;
  HHOOK Hook = SetWindowsHookExW(WH_CBT, CountCreation, nullptr, GetCurrentThreadId());
  ASSERT_NE(Hook, nullptr);
  Memo->Perform(CM_INVALIDATE);
  UnhookWindowsHookEx(Hook);
  EXPECT_EQ(WindowsMade, 0);
  EXPECT_FALSE(Memo->HandleAllocated());
}

} // namespace
