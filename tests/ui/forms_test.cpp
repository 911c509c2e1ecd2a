// Forms and the application: modal showing ends with the result a button gives or Close; placing
// by Position; border style and icons applied to a live window; key preview and menu short-cuts;
// the screen object; minimising; calls handed from a worker thread to the GUI thread; module start
// and end order; the first showing of a multiple-document frame, whose empty client is painted once;
// control coordinates through the form's frame.
#include <gtest/gtest.h>

#include <objbase.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "tests/resource_counts.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Exceptions.h"
#include "ui/Label.h"
#include "ui/LayoutReader.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Screen.h"

namespace {

// Gives each test a hidden form at 50, 50 of 300 by 200; some tests rely on those numbers. The
// classes are registered before the form is made.
struct FormsFixture : ::testing::Test {
  TForm *Form = nullptr;
  void SetUp() override {
    RegisterStandardClasses();
    Form = new TForm(nullptr);
    Form->SetBounds(50, 50, 300, 200);
  }
  void TearDown() override {
    delete Form;
    // Handles what the deleted form left in the queue, so that it does not reach the next test.
    Application()->ProcessMessages();
  }
  // The form is both owner and parent of the button. A click on it ends a modal showing with the
  // given result.
  TButton *AddButton(TModalResult result) {
    auto *button = new TButton(Form);
    button->SetParent(Form);
    button->ModalResult = result;
    return button;
  }
};

POINT Centre(const RECT &r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

RECT WindowRect(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  return r;
}

} // namespace

TEST_F(FormsFixture, ShowModalEndsWithTheResultOfTheButtonPressed) {
  for (TModalResult result : {mrOk, mrYes, mrAbort}) {
    TButton *button = AddButton(result);
    // The windows must exist before the click is posted, as the message needs a handle to go to.
    Form->HandleNeeded();
    // ShowModal does not return until the form closes, so the click is queued beforehand and
    // picked up by the modal loop.
    PostMessageW(button->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(Form->ShowModal(), result);
    EXPECT_FALSE(IsWindowVisible(Form->WindowHandle()));
    // Leaves the form with a single button in the next round.
    delete button;
  }
}

TEST_F(FormsFixture, AModalFormDisablesTheOtherWindowsUntilItCloses) {
  TForm other(nullptr);
  other.SetBounds(400, 50, 200, 100);
  other.Show();
  TButton *button = AddButton(mrOk);
  // Starts as true, so the test fails if the handler never runs.
  bool otherEnabledWhileModal = true;
  // The other window is disabled only during the modal showing, so its state has to be taken from
  // inside the click.
  button->OnClick = [&](TObject *) { otherEnabledWhileModal = IsWindowEnabled(other.WindowHandle()); };
  Form->HandleNeeded();
  PostMessageW(button->Handle(), BM_CLICK, 0, 0);
  Form->ShowModal();
  EXPECT_FALSE(otherEnabledWhileModal);
  EXPECT_TRUE(IsWindowEnabled(other.WindowHandle()));
}

TEST_F(FormsFixture, AModalFormThatRefusesToCloseStaysUntilItAgrees) {
  TButton *button = AddButton(mrOk);
  int asked = 0;
  // Refuses the first request and agrees to the second, which is why two clicks are posted below.
  Form->OnCloseQuery = [&](TObject *, bool &canClose) { canClose = ++asked >= 2; };
  Form->HandleNeeded();
  PostMessageW(button->Handle(), BM_CLICK, 0, 0);
  PostMessageW(button->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(Form->ShowModal(), mrOk);
  EXPECT_EQ(asked, 2);

  // Closing a modal form is its cancel.
  asked = 0;
  Form->HandleNeeded();
  // The count was set back to 0, so the first close is refused again and the second ends the
  // showing.
  PostMessageW(Form->WindowHandle(), WM_CLOSE, 0, 0);
  PostMessageW(Form->WindowHandle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(Form->ShowModal(), mrCancel);
}

TEST_F(FormsFixture, ModalShowingGivesBackItsResources) {
  TButton *button = AddButton(mrOk);
  auto cycle = [&] {
    PostMessageW(button->Handle(), BM_CLICK, 0, 0);
    Form->ShowModal();
    Application()->ProcessMessages();
  };
  Form->HandleNeeded();
  // One cycle runs before the first count, so that what is made once at the first showing is not
  // taken for a leak.
  cycle();
  const TResourceCounts before = CountResources();
  // Five more cycles make even one resource lost per showing stand out in the comparison.
  for (int i = 0; i < 5; ++i)
    cycle();
  EXPECT_EQ(CountResources(), before);
}

TEST_F(FormsFixture, PositionCentresOnTheScreenOrTheMainForm) {
  TForm main(nullptr);
  main.SetBounds(500, 300, 600, 500);
  main.Show();
  // poMainFormCenter needs a main form to centre on; it is shown first so that its rectangle is
  // real.
  Application()->SetMainForm(&main);
  const struct {
    TPosition position;
    RECT around;
  } cases[] = {{poScreenCenter, Screen().WorkAreaRect()},
               {poMainFormCenter, WindowRect(main.WindowHandle())}};
  for (auto [position, around] : cases) {
    // Set while the form is hidden, since the position is applied as it is shown; the Hide below
    // readies the form for the next case.
    Form->Position = position;
    Form->Show();
    POINT shown = Centre(WindowRect(Form->WindowHandle())), wanted = Centre(around);
    // One pixel of tolerance covers the halves lost when an odd size is divided by two.
    EXPECT_NEAR(shown.x, wanted.x, 1) << position;
    EXPECT_NEAR(shown.y, wanted.y, 1) << position;
    Form->Hide();
  }
  // The main form is a local of this test, so the application must let go of it before it is
  // destroyed.
  Application()->SetMainForm(nullptr);
}

TEST_F(FormsFixture, BorderStyleAndIconsRestyleALiveWindow) {
  Form->Show();
  // The handle is fetched once and used to the end, so the styles must change on this same window;
  // a recreated one would fail the checks.
  HWND wnd = Form->WindowHandle();
  RECT client{};
  GetClientRect(wnd, &client);

  Form->SetBorderStyle(bsDialog);
  EXPECT_FALSE(GetWindowLongW(wnd, GWL_STYLE) & WS_THICKFRAME);
  EXPECT_TRUE(GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
  RECT restyled{};
  GetClientRect(wnd, &restyled);
  EXPECT_NE(restyled.right, client.right); // the new frame is in place, not only in the style bits
  EXPECT_TRUE(IsWindowVisible(wnd));

  Form->SetBorderIcons(biSystemMenu | biHelp);
  EXPECT_TRUE(GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
  Form->SetBorderStyle(bsSizeable);
  // Asks for the minimise box instead of the help button, as Windows does not show the two
  // together in one caption.
  Form->SetBorderIcons(biSystemMenu | biMinimize);
  EXPECT_TRUE(GetWindowLongW(wnd, GWL_STYLE) & WS_MINIMIZEBOX);
  EXPECT_FALSE(GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
}

TEST_F(FormsFixture, KeyPreviewLetsTheFormSeeKeysFirstAndMenuShortCutsRunTheirItem) {
  auto *edit = new TEdit(Form);
  edit->SetParent(Form);
  Form->Show();
  edit->SetFocus();
  std::vector<WORD> formKeys, editKeys;
  Form->OnKeyDown = [&](TObject *, WORD &key, TShiftState) {
    formKeys.push_back(key);
    // Setting the key to zero uses it up, so the focused control must not see it.
    if (key == VK_F2) key = 0;
  };
  edit->OnKeyDown = [&](TObject *, WORD &key, TShiftState) { editKeys.push_back(key); };
  // Keys are posted to the edit, which has the focus, and go through the message loop where
  // preview and short-cuts can take part.
  auto press = [&](WORD key) {
    PostMessageW(edit->Handle(), WM_KEYDOWN, key, 0);
    Application()->ProcessMessages();
  };
  press(VK_F2);
  press(VK_F3);
  EXPECT_TRUE(formKeys.empty()); // no preview asked for
  Form->KeyPreview = true;
  press(VK_F2);
  press(VK_F3);
  EXPECT_EQ(formKeys, (std::vector<WORD>{VK_F2, VK_F3}));
  // The first F2 and F3 come from before the preview. Of the second pair only F3 arrives, because
  // the form used up F2.
  EXPECT_EQ(editKeys, (std::vector<WORD>{VK_F2, VK_F3, VK_F3}));

  auto *menu = new TMainMenu(Form);
  auto *item = new TMenuItem(Form);
  item->SetCaption(L"Обновить");
  item->SetShortCut(ShortCut(VK_F5, 0));
  int clicks = 0;
  item->OnClick = [&](TObject *) { ++clicks; };
  menu->Items()->Add(item);
  Form->SetMenu(menu);
  // The key goes to the edit, yet it must run the item of the form's menu.
  press(VK_F5);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormsFixture, ScreenKnowsTheMenuFontTheWorkAreaAndTheForms) {
  NONCLIENTMETRICSW metrics{sizeof metrics};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  EXPECT_EQ(Screen().MenuFont.Name(), metrics.lfMenuFont.lfFaceName);
  EXPECT_EQ(Screen().MenuFont.Height(), metrics.lfMenuFont.lfHeight);
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const RECT work = Screen().WorkAreaRect();
  EXPECT_TRUE(EqualRect(&area, &work));

  // Searches the screen's list by address, so it can tell whether this very form is registered.
  auto listed = [](TCustomForm *form) {
    for (int i = 0; i < Screen().FormCount(); ++i)
      if (Screen().Forms(i) == form) return true;
    return false;
  };
  auto *other = new TForm(nullptr);
  // A form is listed from its construction, before it is shown, and leaves the list when deleted.
  EXPECT_TRUE(listed(other));
  other->Show();
  Application()->ProcessMessages();
  EXPECT_EQ(Screen().ActiveForm(), other);
  delete other;
  EXPECT_FALSE(listed(other));
  EXPECT_NE(Screen().ActiveForm(), other);
}

TEST_F(FormsFixture, MinimizeMinimisesTheMainWindow) {
  Form->Show();
  Application()->SetMainForm(Form);
  Application()->Minimize();
  Application()->ProcessMessages();
  EXPECT_TRUE(IsIconic(Form->WindowHandle()));
  Application()->SetMainForm(nullptr);
}

TEST(Synchronize, AWorkerThreadsCallRunsOnTheGuiThreadAndItsErrorComesBack) {
  const DWORD gui = GetCurrentThreadId();
  DWORD ranOn = 0;
  std::wstring error;
  // Atomic because this thread polls it while the worker sets it. ranOn and error are plain
  // variables, read after the join.
  std::atomic<bool> finished = false;
  std::thread worker([&] {
    Application()->Synchronize([&] { ranOn = GetCurrentThreadId(); });
    try {
      // The exception is thrown on the GUI thread and must surface again in the worker, at its
      // call to Synchronize.
      Application()->Synchronize([] { throw Exception(L"Таблица не найдена"); });
    } catch (const Exception &e) {
      error = e.Message();
    }
    finished = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The worker waits inside Synchronize until this thread handles its call, so messages must keep
  // running here. The deadline ends the polling if it does not finish.
  while (!finished && std::chrono::steady_clock::now() < deadline)
    Application()->ProcessMessages();
  worker.join();
  EXPECT_EQ(ranOn, gui);
  EXPECT_EQ(error, L"Таблица не найдена");
}

TEST(ModuleSteps, StartInOrderAndEndInReverseOnlyThoseStarted) {
  std::wstring log;
  // Builds a step that logs its name with a plus at the start and a minus at the end. A failing
  // step throws before it logs, so it leaves no trace of having started.
  auto step = [&](const wchar_t *name, bool fails = false) {
    return TModuleStep{name,
                       [&log, name, fails] {
                         if (fails) throw Exception(L"сбой");
                         log += name + std::wstring(L"+ ");
                       },
                       [&log, name] { log += name + std::wstring(L"- "); }};
  };
  {
    // The steps go out of scope before the log is read, so ending them a second time on
    // destruction would show.
    TModuleSteps steps;
    for (const wchar_t *name : {L"A", L"B", L"C"})
      steps.Add(step(name));
    steps.StartAll();
    steps.EndAll();
  }
  EXPECT_EQ(log, L"A+ B+ C+ C- B- A- ");

  log.clear();
  TModuleSteps failing;
  failing.Add(step(L"A"));
  failing.Add(step(L"B", true));
  failing.Add(step(L"C"));
  EXPECT_THROW(failing.StartAll(), Exception);
  // B fails, so A is ended again, B is not ended as it never started, and C is not reached. The
  // steps object still exists here, so it was StartAll that ended A.
  EXPECT_EQ(log, L"A+ A- ");
}

// OLE runs per thread: the application is made on a thread of its own, where no earlier test can
// have left OLE running.
TEST(ModuleSteps, TheApplicationRunsOleFromItsStartToItsEnd) {
  // Whether OLE already runs on this thread: a second start says so and is undone at once.
  auto oleRunning = [] {
    HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // A successful start, S_FALSE included, has to be balanced by an end, or the probe itself
    // would leave OLE running.
    if (SUCCEEDED(started)) CoUninitialize();
    return started == S_FALSE;
  };
  std::thread([&] {
    ASSERT_FALSE(oleRunning());
    {
      // The inner block sets the life of the application: OLE must run within it and be gone after
      // its destructor.
      TApplication application;
      application.Initialize();
      EXPECT_TRUE(oleRunning());
    }
    EXPECT_FALSE(oleRunning());
  }).join();
}

TEST_F(FormsFixture, AMaximisedFrameShowsItsEmptyClientOnceAndWithoutScrollBars) {
  Form->FormStyle = fsMDIForm;
  Form->SetWindowState(wsMaximized);
  // Handle is asked first because it brings the form's window into being, and with it the client
  // window whose handle is wanted.
  const HWND client = Form->Handle() ? Form->ClientHandle() : nullptr;
  ASSERT_TRUE(client);
  // The client's frame is painted through WM_NCPAINT, and by WM_NCACTIVATE directly.
  int framePaints = 0;
  const TWndMethod saved = Form->ClientWindowProc;
  // Wraps the client's window procedure to count, then passes the message on. Messages to the
  // hidden client are left out, as they paint nothing that can be seen.
  Form->ClientWindowProc = [&](TMessage &m) {
    if ((m.Msg == WM_NCPAINT || m.Msg == WM_NCACTIVATE) && IsWindowVisible(client)) ++framePaints;
    saved(m);
  };
  Form->Show();
  Application()->ProcessMessages();
  // The wrapper refers to locals of this test, so it is taken off before they go; the form
  // outlives them until TearDown.
  Form->ClientWindowProc = saved;
  EXPECT_TRUE(IsWindowVisible(client));
  EXPECT_EQ(framePaints, 1);
  EXPECT_FALSE(GetWindowLongW(client, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
}

TEST_F(FormsFixture, AFormToBeMaximisedIsLaidOutForThatPlaceBeforeItShowsAndRestoresToItsBounds) {
  auto *bar = new TPanel(Form);
  bar->SetParent(Form);
  bar->SetAlign(alTop);
  Form->SetWindowState(wsMaximized);
  // Asking for the handle makes the window without showing it, so the layout can be examined while
  // it is still hidden.
  const HWND wnd = Form->Handle();
  RECT client;
  GetClientRect(wnd, &client);
  EXPECT_FALSE(IsWindowVisible(wnd));
  // The form was given a width of 300, so a wider client shows that the maximised size is in force
  // before the showing.
  EXPECT_GT(client.right, 300);
  EXPECT_EQ(bar->Width(), client.right);
  // Shown at its place already, the window does not lay its controls out again.
  int sizedWhileShown = 0;
  const TWndMethod saved = bar->WindowProc;
  bar->WindowProc = [&](TMessage &m) {
    // Adds one for each change of the panel's place or size that comes while the form is visible.
    sizedWhileShown += m.Msg == WM_WINDOWPOSCHANGED && IsWindowVisible(wnd);
    saved(m);
  };
  Form->Show();
  Application()->ProcessMessages();
  bar->WindowProc = saved;
  EXPECT_TRUE(IsZoomed(wnd));
  EXPECT_EQ(sizedWhileShown, 0);

  Form->SetWindowState(wsNormal);
  // The bounds given in SetUp, 50, 50 and 300 by 200, must have survived the maximising.
  const RECT restored = WindowRect(wnd);
  EXPECT_EQ(std::make_pair(restored.left, restored.top), std::make_pair(50L, 50L));
  EXPECT_EQ(std::make_pair(restored.right - restored.left, restored.bottom - restored.top),
            std::make_pair(300L, 200L));
  GetClientRect(wnd, &client);
  EXPECT_EQ(bar->Width(), client.right);
}

namespace {
using TXY = std::pair<LONG, LONG>;
// POINT has no comparison of its own; as pairs, points can be compared and printed by the test
// macros.
TXY XY(POINT p) { return {p.x, p.y}; }
// The system's own conversion, used as the reference for the controls' answers.
POINT OnScreen(HWND wnd, POINT p) {
  ClientToScreen(wnd, &p);
  return p;
}
} // namespace

TEST_F(FormsFixture, ControlCoordinatesCrossTheFormsFrameToTheScreen) {
  TForm frame(nullptr);
  frame.FormStyle = fsMDIForm;
  frame.SetBounds(100, 80, 700, 500);
  frame.Show();
  // The frame is made the main form before the cases run, since the last one is a
  // multiple-document child and needs a frame to live in.
  Application()->SetMainForm(&frame);
  const struct {
    const char *name;
    TFormStyle style;
    TFormBorderStyle border;
    bool menu;
  } cases[] = {
      {"sizeable", fsNormal, bsSizeable, false}, {"sizeable with a menu", fsNormal, bsSizeable, true},
      {"dialog", fsNormal, bsDialog, false},     {"tool window", fsNormal, bsToolWindow, false},
      {"no border", fsNormal, bsNone, false},    {"multiple-document child", fsMDIChild, bsSizeable, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so each form is destroyed before the next case and before the
    // frame.
    TForm form(nullptr);
    form.FormStyle = c.style;
    form.SetBorderStyle(c.border);
    form.SetBounds(40, 30, 300, 200);
    // A menu bar takes height from the top of the window, so it moves the client origin down and
    // with it the planned coordinates.
    if (c.menu) {
      auto *menu = new TMainMenu(&form);
      auto *item = new TMenuItem(&form);
      item->SetCaption(L"Файл");
      menu->Items()->Add(item);
      form.SetMenu(menu);
    }
    auto *panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(10, 12, 200, 120);
    auto *edit = new TEdit(&form);
    edit->SetParent(panel);
    edit->SetBounds(5, 6, 80, 24);
    auto *label = new TLabel(&form);
    label->SetParent(panel);
    label->SetBounds(7, 40, 60, 16);
    // Asked before the window exists, the form answers from the frame it will have.
    const TXY planned = XY(form.ClientToScreen({0, 0}));
    form.Show();
    const HWND wnd = form.WindowHandle();
    EXPECT_EQ(planned, XY(OnScreen(wnd, {0, 0})));
    EXPECT_EQ(XY(form.ClientToScreen({3, 4})), XY(OnScreen(wnd, {3, 4})));
    EXPECT_EQ(XY(form.ScreenToClient(OnScreen(wnd, {3, 4}))), TXY(3, 4));
    EXPECT_EQ(XY(edit->ClientToScreen({0, 0})), XY(OnScreen(edit->Handle(), {0, 0})));
    EXPECT_EQ(XY(edit->ScreenToClient(OnScreen(edit->Handle(), {2, 3}))), TXY(2, 3));
    // The label has no window, so its point is checked through the panel: it lies at 7, 40 there,
    // and 2, 1 within it is 9, 41 in the panel.
    EXPECT_EQ(XY(label->ClientToScreen({2, 1})), XY(OnScreen(panel->Handle(), {9, 41})));
    EXPECT_EQ(XY(label->ScreenToClient(OnScreen(panel->Handle(), {9, 41}))), TXY(2, 1));
  }
  // The frame is a local, so the application gives it up before it is destroyed.
  Application()->SetMainForm(nullptr);
}
