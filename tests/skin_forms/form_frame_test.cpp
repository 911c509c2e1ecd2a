// The skinned frame of a real window under Xvfb: painted into the cache and onto the window, the
// region cut at the frame mask's corners, the title buttons answering the mouse, and the window
// procedure's painting and activation.
#include "tests/resource_counts.h"
#include "tests/skin_forms/form_fixture.h"

#include "skin/sMessages.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

RECT WindowRect(HWND Wnd) {
  RECT R;
  GetWindowRect(Wnd, &R);
  return R;
}

LPARAM ScreenPoint(HWND Wnd, int X, int Y) {
  const RECT R = WindowRect(Wnd);
  return MAKELPARAM(R.left + X, R.top + Y);
}

// The pixels of a rectangle of a 24-bit bitmap, row by row.
std::vector<unsigned char> PixelsIn(const TBitmap &Bmp, const TRect &R) {
  std::vector<unsigned char> Bytes;
  for (int Y = R.Top; Y < R.Bottom; ++Y) {
    const unsigned char *Row = Bmp.ScanLine(Y) + 3 * R.Left;
    Bytes.insert(Bytes.end(), Row, Row + 3 * R.Width());
  }
  return Bytes;
}

COLORREF CachePixel(const TBitmap &Bmp, int X, int Y) {
  const unsigned char *P = Bmp.ScanLine(Y) + 3 * X;
  return RGB(P[2], P[1], P[0]);
}

struct SkinnedFrame : SkinnedForm {
  void SetUp() override {
    SkinnedForm::SetUp();
    Application()->ProcessMessages();
  }
  const TBitmap &Cache() const { return *Provider->SkinData.CacheBitmap; }
  TRect CloseRect() const { return Provider->Buttons[sbClose].Rect; }
  int HitAt(int X, int Y) {
    return static_cast<int>(SendMessageW(Wnd(), WM_NCHITTEST, 0, ScreenPoint(Wnd(), X, Y)));
  }
  void Press(int Down, int Up) {
    SendMessageW(Wnd(), WM_NCLBUTTONDOWN, Down, ScreenPoint(Wnd(), 5, 5));
    SendMessageW(Wnd(), WM_NCLBUTTONUP, Up, ScreenPoint(Wnd(), 5, 5));
  }
};

TEST_F(SkinnedFrame, WindowShowsTheFacePaintedIntoTheCache) {
  const RECT R = WindowRect(Wnd());
  ASSERT_EQ(Cache().Width(), R.right - R.left);
  ASSERT_EQ(Cache().Height(), R.bottom - R.top);
  const window_dc DC(Wnd(), GetWindowDC);
  const int Middle = Cache().Width() / 2;
  for (TPoint P : {TPoint{Middle, 8}, TPoint{2, Cache().Height() / 2}, TPoint{Middle, Cache().Height() - 2},
                   TPoint{Middle, Provider->ClientOffsetY() + 5}})
    EXPECT_EQ(GetPixel(DC.get(), P.X, P.Y), CachePixel(Cache(), P.X, P.Y)) << P.X << ", " << P.Y;
}

TEST_F(SkinnedFrame, RegionLeavesOutTheMaskCornersAndIsSetOnce) {
  const unique_hrgn Region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_EQ(GetWindowRgn(Wnd(), Region.get()), COMPLEXREGION);
  const int W = Cache().Width(), H = Cache().Height();
  for (TPoint P : {TPoint{0, 0}, TPoint{W - 1, 0}, TPoint{0, H - 1}, TPoint{W - 1, H - 1}})
    EXPECT_FALSE(PtInRegion(Region.get(), P.X, P.Y)) << P.X << ", " << P.Y;
  for (TPoint P : {TPoint{W / 2, 0}, TPoint{0, H / 2}, TPoint{W - 1, H / 2}, TPoint{W / 2, H - 1}})
    EXPECT_TRUE(PtInRegion(Region.get(), P.X, P.Y)) << P.X << ", " << P.Y;

  // Setting the region paints the frame again from inside; that nested paint must not leave the
  // region to be set once more.
  Provider->RegionChanged = true;
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  EXPECT_FALSE(Provider->RegionChanged);
}

// The region is given again only when it would differ: it follows a new size, and comes back
// after the skin was taken away and given again.
TEST_F(SkinnedFrame, RegionFollowsTheSizeAndTheSkinComingBack) {
  const auto CornerCut = [this] {
    const unique_hrgn Region(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(Wnd(), Region.get()) == ERROR) return false;
    const RECT R = WindowRect(Wnd());
    const int W = R.right - R.left, H = R.bottom - R.top;
    return !PtInRegion(Region.get(), W - 1, H - 1) && PtInRegion(Region.get(), W / 2, H - 1);
  };
  struct TStep {
    const char *What;
    std::function<void()> Act;
    bool Cut;
  };
  const TStep Steps[] = {
      {"painted again", [this] { SendMessageW(Wnd(), WM_NCPAINT, 1, 0); }, true},
      {"made larger", [this] { Form->SetBounds(40, 40, 400, 260); }, true},
      {"skin taken away", [this] { Command(SkinCommandRemoveSkin); }, false},
      {"skin given again", [this] { Command(SkinCommandSetSkin); }, true},
  };
  for (const TStep &Step : Steps) {
    SCOPED_TRACE(Step.What);
    Step.Act();
    Application()->ProcessMessages();
    EXPECT_EQ(CornerCut(), Step.Cut);
  }
}

TEST_F(SkinnedFrame, HoveredButtonTurnsBackToTheTitleBehindIt) {
  // The kept background is the title's right end, up to its last column.
  const TBitmap &Title = *Provider->TitleBitmap;
  ASSERT_GT(Title.Width(), 0);
  const int W = Cache().Width();
  EXPECT_EQ(PixelsIn(Title, {Title.Width() - 2, 0, Title.Width(), Title.Height()}),
            PixelsIn(Cache(), {W - 2, 0, W, Title.Height()}));

  const std::vector<unsigned char> Normal = PixelsIn(Cache(), CloseRect());
  Provider->SetHotButton(htClose);
  EXPECT_NE(PixelsIn(Cache(), CloseRect()), Normal);
  Provider->SetHotButton(0);
  EXPECT_EQ(PixelsIn(Cache(), CloseRect()), Normal);
}

TEST_F(SkinnedFrame, HitTestAnswersButtonsAndLeavesTheFrameToTheWindow) {
  // The real pointer rests on the title: asking for mouse-leave tracking makes Wine hit-test the
  // window again there, which must not take the hot state from the button the question was about.
  const RECT Window = WindowRect(Wnd());
  SetCursorPos(Window.left + Cache().Width() / 3, Window.top + Provider->FrameHeight() + 5);
  const TRect Close = CloseRect();
  EXPECT_EQ(HitAt((Close.Left + Close.Right) / 2, (Close.Top + Close.Bottom) / 2), HTCLOSE);
  EXPECT_EQ(Provider->HotButton, HTCLOSE);
  EXPECT_EQ(HitAt(Cache().Width() / 3, Provider->FrameHeight() + 5), HTCAPTION);
  EXPECT_EQ(Provider->HotButton, 0);
  EXPECT_EQ(HitAt(1, Cache().Height() / 2), HTLEFT);
  EXPECT_EQ(HitAt(Cache().Width() - 1, Cache().Height() - 1), HTBOTTOMRIGHT);
  EXPECT_EQ(HitAt(Cache().Width() / 2, Cache().Height() / 2), HTCLIENT);

  ShowWindow(Wnd(), SW_MAXIMIZE);
  Application()->ProcessMessages();
  EXPECT_EQ(HitAt(1, Cache().Height() / 2), HTTRANSPARENT);
}

TEST_F(SkinnedFrame, TitleButtonActsOnReleaseOnlyWhereItWasPressed) {
  Press(HTMAXBUTTON, HTMINBUTTON);
  SendMessageW(Wnd(), WM_NCLBUTTONUP, HTMINBUTTON, ScreenPoint(Wnd(), 5, 5));
  EXPECT_FALSE(IsIconic(Wnd()));
  EXPECT_FALSE(IsZoomed(Wnd()));

  Press(HTMAXBUTTON, HTMAXBUTTON);
  EXPECT_TRUE(IsZoomed(Wnd()));
  Press(HTMAXBUTTON, HTMAXBUTTON);
  EXPECT_FALSE(IsZoomed(Wnd()));
  Press(HTMINBUTTON, HTMINBUTTON);
  EXPECT_TRUE(IsIconic(Wnd()));
}

// A minimised window shows restore where its minimise button was: the main window as well as another.
TEST_F(SkinnedFrame, TheRestoreButtonOfAMinimisedWindowRestoresIt) {
  TCustomForm *OldMain = Application()->MainForm();
  for (const bool Main : {false, true}) {
    SCOPED_TRACE(Main ? "the main window" : "another window");
    if (Main) Application()->SetMainForm(Form);
    ShowWindow(Wnd(), SW_MINIMIZE);
    Application()->ProcessMessages();
    ASSERT_TRUE(IsIconic(Wnd()));
    Press(HTMINBUTTON, HTMINBUTTON);
    Application()->ProcessMessages();
    EXPECT_FALSE(IsIconic(Wnd()));
  }
  Application()->SetMainForm(OldMain);
}

TEST_F(SkinnedFrame, CloseButtonClosesTheForm) {
  bool Closed = false;
  Form->OnClose = [&](TObject *, TCloseAction &Action) {
    Closed = true;
    Action = caHide;
  };
  Press(HTCLOSE, HTCLOSE);
  EXPECT_TRUE(Closed);
}

TEST_F(SkinnedFrame, PaintValidatesTheWindowEvenWhenItPaintsNothing) {
  Command(SkinCommandSetUpdating, 1);
  InvalidateRect(Wnd(), nullptr, FALSE);
  UpdateWindow(Wnd());
  EXPECT_FALSE(GetUpdateRect(Wnd(), nullptr, FALSE));
  Command(SkinCommandSetUpdating, 0);
}

TEST_F(SkinnedFrame, InactiveFrameIsDrawnInItsOwnLook) {
  const COLORREF Active = CachePixel(Cache(), Cache().Width() / 2, 1);
  SendMessageW(Wnd(), WM_NCACTIVATE, FALSE, 0);
  EXPECT_FALSE(Provider->FormActive);
  EXPECT_NE(CachePixel(Cache(), Cache().Width() / 2, 1), Active);
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  EXPECT_TRUE(Provider->FormActive);
  EXPECT_EQ(CachePixel(Cache(), Cache().Width() / 2, 1), Active);
}

TEST_F(SkinnedFrame, ResizedWindowIsPaintedAgainAtItsNewSize) {
  SetWindowPos(Wnd(), nullptr, 0, 0, 500, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Application()->ProcessMessages();
  EXPECT_EQ(Cache().Width(), 500);
  EXPECT_EQ(Cache().Height(), 260);
  EXPECT_EQ(CloseRect().Right, 500 - Provider->FrameWidth() - 1);
}

// The region a form had when its frame was first painted, caught by a hook on the thread's messages.
HWND Watched = nullptr;
int FramePaints = 0;
bool CutAtFirstPaint = false;

LRESULT CALLBACK WatchFramePaints(int Code, WPARAM WParam, LPARAM LParam) {
  const auto *Message = reinterpret_cast<const CWPSTRUCT *>(LParam);
  if (Code == HC_ACTION && Message->hwnd == Watched && Message->message == WM_NCPAINT && FramePaints++ == 0) {
    const RECT R = WindowRect(Watched);
    const unique_hrgn Region(CreateRectRgn(0, 0, 0, 0));
    CutAtFirstPaint = GetWindowRgn(Watched, Region.get()) != ERROR &&
                      !PtInRegion(Region.get(), R.right - R.left - 1, R.bottom - R.top - 1) &&
                      PtInRegion(Region.get(), (R.right - R.left) / 2, R.bottom - R.top - 1);
  }
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

// A form shown maximised is sent no WM_SHOWWINDOW; it has its region for the maximised size before
// its frame is first painted, so that setting it does not paint the shown window over again.
TEST_F(SkinnedFrame, AFormShownMaximisedHasItsRegionBeforeItsFrameIsFirstPainted) {
  auto *Maximised = new TForm(Application());
  Maximised->SetBounds(40, 40, 320, 200);
  Maximised->SetWindowState(wsMaximized);
  Create<TsSkinProvider>(Maximised);
  Watched = Maximised->Handle();
  FramePaints = 0;
  const HHOOK Hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchFramePaints, nullptr, GetCurrentThreadId());
  Maximised->Show();
  Application()->ProcessMessages();
  UnhookWindowsHookEx(Hook);
  EXPECT_TRUE(IsZoomed(Watched));
  EXPECT_GT(FramePaints, 0);
  EXPECT_TRUE(CutAtFirstPaint);
  Free(Maximised);
}

// A caller asking for the window's picture gets the skinned face, the parts it asks for and no other.
TEST_F(SkinnedFrame, PrintDrawsTheSkinnedFaceIntoTheCallersBitmap) {
  const int W = Cache().Width(), H = Cache().Height();
  const TRect Title{0, 0, W, Provider->FrameHeight() + Provider->CaptionHeight()};
  const TRect Client{Provider->ClientOffsetX(), Provider->ClientOffsetY(),
                     Provider->ClientOffsetX() + Form->ClientWidth(),
                     Provider->ClientOffsetY() + Form->ClientHeight()};
  ASSERT_GT(Client.Height(), 0);
  struct TCase {
    LPARAM Flags;
    bool Frame, Inside;
  };
  for (const TCase C : {TCase{PRF_NONCLIENT | PRF_CLIENT, true, true}, TCase{PRF_NONCLIENT, true, false},
                        TCase{PRF_CLIENT, false, true}}) {
    SCOPED_TRACE(C.Flags);
    TBitmap Print(W, H, pf24bit);
    for (int Y = 0; Y < H; ++Y)
      std::memset(Print.ScanLine(Y), 0x5A, 3 * W);
    const std::vector<unsigned char> Blank = PixelsIn(Print, Title);
    const std::vector<unsigned char> BlankClient = PixelsIn(Print, Client);
    SendMessageW(Wnd(), WM_PRINT, reinterpret_cast<WPARAM>(Print.Canvas().Handle()), C.Flags);
    EXPECT_EQ(PixelsIn(Print, Title), C.Frame ? PixelsIn(Cache(), Title) : Blank);
    EXPECT_EQ(PixelsIn(Print, Client), C.Inside ? PixelsIn(Cache(), Client) : BlankClient);
  }
}

TEST(SkinnedFrames, OpenedAndClosedAgainGiveBackWhatTheyTook) {
  TsSkinManager Manager(nullptr);
  Manager.SetSkinDirectory(RepoPath(L"tests\\skin\\data"));
  Manager.SetSkinName(L"Emberline");
  const auto Round = [] {
    TForm *Form = new TForm(Application());
    Form->SetBounds(60, 60, 300, 200);
    auto *Provider = Create<TsSkinProvider>(Form);
    Form->Show();
    Application()->ProcessMessages();
    Provider->SetHotButton(htClose);
    SendMessageW(Form->WindowHandle(), WM_NCACTIVATE, FALSE, 0);
    Free(Form);
    Application()->ProcessMessages();
  };
  Round();
  const TResourceCounts Start = CountResources();
  for (int i = 0; i < 20; ++i)
    Round();
  EXPECT_EQ(CountResources(), Start);
}

} // namespace
