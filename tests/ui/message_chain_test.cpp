// The message chain: Perform and real window messages both run through a
// control's replaceable WindowProc; notifications reach the child they concern;
// the mouse entering and leaving reaches windowless controls; exceptions stop
// at the window procedure.
#include <gtest/gtest.h>

#include <vector>

#include "ui/Application.h"
#include "ui/Exceptions.h"

namespace {

// Small control classes record what arrives, and the tests send messages through Perform,
// SendMessageW or a system resize and compare the records. TProbe answers this one message itself,
// while its other messages, like those of the two other classes, go on to the base class. The
// number lies in the range Windows leaves to applications, so it cannot be mistaken for a system
// message. Controls are created with the fixture's form as owner and are not deleted by the tests.
// The control under the mouse is state shared beyond a single form.
constexpr UINT WM_PROBE = WM_APP + 7;

// A message is recorded before it is handled. WM_PROBE ends here with 42 and does not reach the
// base class, so that result proves this WndProc ran.
class TProbe : public TWinControl {
public:
  using TWinControl::TWinControl;
  std::vector<UINT> Seen;
  void WndProc(TMessage &m) override {
    Seen.push_back(m.Msg);
    if (m.Msg == WM_PROBE) {
      m.Result = 42;
      return;
    }
    TWinControl::WndProc(m);
  }
};

// A native button reports a click to its parent as WM_COMMAND; this class counts the form of it
// that comes back to the child, CN_COMMAND. The notification code is in the high word of WParam.
class TNativeButton : public TWinControl {
public:
  using TWinControl::TWinControl;
  int Commands = 0;
  void WndProc(TMessage &m) override {
    if (m.Msg == CN_COMMAND && HIWORD(m.WParam) == BN_CLICKED) ++Commands;
    TWinControl::WndProc(m);
  }

protected:
  void CreateParams(TCreateParams &p) override {
    // The base class fills in the parameters first; the class name then replaces its choice, while
    // the button style is added to the bits already set.
    TWinControl::CreateParams(p);
    p.BaseClassName = L"BUTTON";
    p.Style |= BS_PUSHBUTTON;
  }
};

// It has no window of its own, so mouse messages can reach it only by way of the form.
class TSpot : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  std::vector<UINT> Events;
  void WndProc(TMessage &m) override {
    if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) Events.push_back(m.Msg);
    TGraphicControl::WndProc(m);
  }
};

struct FormFixture : ::testing::Test {
  TForm *Form = nullptr;
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBorderStyle(bsSingle);
    Form->SetBounds(40, 40, 300, 200);
    Form->Show();
  }
  void TearDown() override {
    // Cleared before the form is freed, so the shared pointer does not outlive the control it
    // names.
    SetMouseControl(nullptr);
    delete Form;
  }
};

using MessageChain = FormFixture;

TEST_F(MessageChain, ReplacedWindowProcSeesPerformAndWindowMessages) {
  auto *probe = new TProbe(Form);
  std::vector<UINT> hooked;
  TWndMethod inherited = probe->WindowProc;
  probe->WindowProc = [&](TMessage &m) {
    hooked.push_back(m.Msg);
    inherited(m);
  };
  // Without a window the chain still runs.
  EXPECT_EQ(probe->Perform(WM_PROBE), 42);
  // The handle is still absent after Perform, so the answer came through WindowProc without a
  // window being created on the way.
  EXPECT_FALSE(probe->HandleAllocated());
  probe->SetParent(Form);
  probe->SetBounds(0, 0, 50, 50);
  EXPECT_EQ(SendMessageW(probe->Handle(), WM_PROBE, 0, 0), 42);
  // One call through Perform and one through the window make two, both at the hook and at the
  // control behind it.
  EXPECT_EQ(std::count(hooked.begin(), hooked.end(), WM_PROBE), 2);
  EXPECT_EQ(std::count(probe->Seen.begin(), probe->Seen.end(), WM_PROBE), 2);
  // The hook refers to this test's locals: unhook before the form is freed.
  probe->WindowProc = inherited;
}

TEST_F(MessageChain, NativeSuperclassKeepsNativeBehaviourAndDropsParentDC) {
  auto *button = new TNativeButton(Form);
  button->SetParent(Form);
  button->SetText(L"Нажми");
  HWND wnd = button->Handle();
  // The system's own button class carries CS_PARENTDC, which lets a child draw with its parent's
  // clipping. The class made from it must not keep that bit.
  EXPECT_EQ(GetClassLongPtrW(wnd, GCL_STYLE) & CS_PARENTDC, 0u);
  wchar_t text[32];
  GetWindowTextW(wnd, text, 32);
  EXPECT_STREQ(text, L"Нажми");
  // The native button procedure gives this answer, so unhandled messages still get through to it.
  EXPECT_NE(SendMessageW(wnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON, 0);
}

TEST_F(MessageChain, NotificationIsReflectedToTheChild) {
  auto *button = new TNativeButton(Form);
  button->SetParent(Form);
  button->SetBounds(10, 10, 80, 24);
  // The native button itself sends WM_COMMAND to the form here, so the count covers the full way
  // there and back.
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(button->Commands, 1);
  SendMessageW(Form->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
               reinterpret_cast<LPARAM>(button->Handle()));
  // The command above carried identifier 0, so the child was found by the window handle in LPARAM.
  EXPECT_EQ(button->Commands, 2);
}

TEST_F(MessageChain, MouseEnterAndLeaveReachWindowlessControls) {
  auto *spot = new TSpot(Form);
  spot->SetParent(Form);
  spot->SetBounds(10, 10, 40, 40);
  bool formEntered = false;
  Form->OnMouseEnter = [&](TObject *) { formEntered = true; };
  HWND wnd = Form->Handle();
  // The spot covers 10 to 50 in both directions: (20, 20) lies inside it and (150, 120) outside.
  SendMessageW(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  ASSERT_EQ(spot->Events, std::vector<UINT>{CM_MOUSEENTER});
  EXPECT_EQ(MouseControl(), spot);
  SendMessageW(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(150, 120));
  // Moving onto the bare form makes the spot leave and the form enter, and adds no second enter
  // for the spot.
  EXPECT_EQ(spot->Events, (std::vector<UINT>{CM_MOUSEENTER, CM_MOUSELEAVE}));
  EXPECT_TRUE(formEntered);
  SendMessageW(wnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(MouseControl(), nullptr);
}

TEST_F(MessageChain, ExceptionStopsAtTheWindowProcedure) {
  auto *probe = new TProbe(Form);
  probe->SetParent(Form);
  probe->WindowProc = [](TMessage &m) {
    if (m.Msg == WM_PROBE) throw EConvertError(L"'x' is not a valid integer value");
  };
  std::wstring reported;
  Application()->OnException = [&](TObject *, const std::exception_ptr &error) {
    try {
      // The error arrives as an exception_ptr and has to be thrown again before its message can be
      // read.
      std::rethrow_exception(error);
    } catch (const Exception &e) {
      reported = e.Message();
    }
  };
  SendMessageW(probe->Handle(), WM_PROBE, 0, 0);
  // The handler refers to a local of this test, so it is removed before that local goes out of
  // scope.
  Application()->OnException = nullptr;
  EXPECT_EQ(reported, L"'x' is not a valid integer value");
}

TEST_F(MessageChain, ParentFontReachesChildrenUntilTheyChooseTheirOwn) {
  auto *child = new TProbe(Form);
  child->SetParent(Form);
  Form->Font.SetHeight(-17);
  EXPECT_EQ(child->Font.Height(), -17);
  child->Font.SetHeight(-9);
  // Setting a height directly cuts the child off from the form's font, so the change to -20 below
  // does not reach it.
  EXPECT_FALSE(child->ParentFont());
  Form->Font.SetHeight(-20);
  EXPECT_EQ(child->Font.Height(), -9);
}

TEST_F(MessageChain, AlignedChildrenShareTheClientArea) {
  auto *top = new TProbe(Form);
  top->SetParent(Form);
  top->SetHeight(30);
  top->SetAlign(alTop);
  auto *rest = new TProbe(Form);
  rest->SetParent(Form);
  rest->SetAlign(alClient);
  RECT client = Form->ClientRect();
  EXPECT_EQ(top->Width(), client.right);
  // The top control takes the first 30 rows at full width, and the client-aligned one gets exactly
  // what remains.
  EXPECT_EQ(rest->Top(), 30);
  EXPECT_EQ(rest->Height(), client.bottom - 30);
}

TEST_F(MessageChain, AnchoredChildrenFollowASizeTheSystemGives) {
  auto *corner = new TProbe(Form);
  corner->SetParent(Form);
  corner->SetBounds(200, 120, 40, 20);
  corner->Anchors = akRight | akBottom;
  auto *stretched = new TProbe(Form);
  stretched->SetParent(Form);
  stretched->SetBounds(10, 10, 100, 20);
  stretched->Anchors = akLeft | akTop | akRight;
  // Not through SetBounds: the window system resizes, as when a window is maximised.
  SetWindowPos(Form->Handle(), nullptr, 0, 0, 400, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The window grows from 300 by 200 to 400 by 260, that is by 100 and 60. The corner control
  // moves by both amounts, from (200, 120) to (300, 180), and keeps its size; the one anchored on
  // both sides widens from 100 to 200.
  EXPECT_EQ(corner->Left(), 300);
  EXPECT_EQ(corner->Top(), 180);
  EXPECT_EQ(corner->Width(), 40);
  EXPECT_EQ(stretched->Width(), 200);
}

} // namespace
