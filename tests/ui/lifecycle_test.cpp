// The life of a component: every way of making one runs the post-construction
// step, freeing one takes its window down while the object is whole (a form's
// OnDestroy included), windows are recreated without losing the focus, and a
// released form outlives its own chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/resource_counts.h"
#include "ui/Application.h"
#include "ui/Edit.h"
#include "ui/LayoutReader.h"
#include "ui/Panel.h"
#include "ui/StandardControls.h"
#include "ui/Timer.h"

namespace {

// Hears what its owner inserts.
class TWatcher : public TComponent {
public:
  using TComponent::TComponent;
  std::vector<std::wstring> Inserted;
  int Timers = 0;
  // ClassName and the cast both depend on how far construction has got. Were the insertion
  // announced from the base constructor, the component would still be a plain TComponent: the
  // wrong name would be recorded and the cast to TTimer would fail.
  void Notification(TComponent *component, TOperation operation) override {
    // Removals are skipped, so freeing the watcher or its timer adds nothing to the list.
    if (operation != opInsert) return;
    Inserted.push_back(component->ClassName());
    if (dynamic_cast<TTimer *>(component)) ++Timers;
  }
};

// Records its last messages, its loading and the state its window was made and destroyed in.
class TWitness : public TWinControl {
public:
  explicit TWitness(TComponent *owner, std::vector<std::wstring> *log = nullptr)
      : TWinControl(owner), Log(log) {}
  // Borrowed from the test, so it must outlive this control. Null turns the recording off.
  std::vector<std::wstring> *Log;
  int Loads = 0;
  bool CreatingSeen = false, RecreatingSeen = false;
  void Loaded() override {
    TWinControl::Loaded();
    ++Loads;
  }
  void WndProc(TMessage &m) override {
    // Read before the base class handles the message, because csCreating is set only while the
    // window is being made.
    if (m.Msg == WM_CREATE) CreatingSeen = ControlState & csCreating;
    if (Log && m.Msg == WM_DESTROY) Log->push_back(Name() + L" WM_DESTROY");
    if (Log && m.Msg == WM_NCDESTROY) Log->push_back(Name() + L" WM_NCDESTROY");
    TWinControl::WndProc(m);
  }

protected:
  void DestroyWnd() override {
    // Recorded before the base call, since that call destroys the window and so brings on
    // WM_DESTROY and WM_NCDESTROY. The log then shows the order in which things happened.
    if (Log) Log->push_back(Name() + L" DestroyWnd");
    RecreatingSeen = ControlState & csRecreating;
    TWinControl::DestroyWnd();
  }
};

struct Lifecycle : ::testing::Test {
  TForm *Form = nullptr;
  void SetUp() override {
    RegisterStandardClasses();
    RegisterStandardControlClasses();
    Form = NewComponent<TForm>(nullptr);
    Form->SetBorderStyle(bsSingle);
    Form->SetBounds(40, 40, 320, 220);
    Form->Show();
  }
  // Freeing the form also frees the components it owns. Pumping the queue afterwards keeps
  // messages still waiting from reaching the next test.
  void TearDown() override {
    Free(Form);
    Application()->ProcessMessages();
  }
  // `r` carries left, top, width and height, not right and bottom edges: {8, 40, 120, 22} is a
  // control 120 wide and 22 high. The owner is Form even when the parent is a panel, so freeing a
  // panel does not free a control made this way.
  template <typename T> T *Child(TWinControl *parent, RECT r) {
    T *c = Create<T>(Form);
    c->SetParent(parent);
    c->SetBounds(r.left, r.top, r.right, r.bottom);
    return c;
  }
};

TEST_F(Lifecycle, OwnerSeesTheRealClassOfWhatIsInserted) {
  struct Path {
    const char *Name;
    std::function<void(TWatcher *)> Make;
  };
  const Path paths[] = {
      {"layout",
       [](TWatcher *w) { ReadComponentLayoutText(w, "W: TComponent { Tick: TTimer { Interval = 5 } }"); }},
      {"code, loaded", [](TWatcher *w) { Create<TTimer>(w); }},
      {"code, not loaded", [](TWatcher *w) { NewComponent<TTimer>(w); }},
  };
  for (const Path &path : paths) {
    SCOPED_TRACE(path.Name);
    TWatcher *watcher = NewComponent<TWatcher>(nullptr);
    path.Make(watcher);
    // One entry means that the insertion was announced once, and only after the object had become
    // a TTimer.
    EXPECT_EQ(watcher->Inserted, std::vector<std::wstring>{L"TTimer"});
    EXPECT_EQ(watcher->Timers, 1);
    Free(watcher);
  }
}

// This is the difference between the two factories: Create also runs Loaded, while NewComponent
// leaves that step to its caller.
TEST_F(Lifecycle, ControlsBuiltInCodeAreLoadedOnce) {
  TWitness *inCode = Create<TWitness>(Form);
  EXPECT_EQ(inCode->Loads, 1);
  EXPECT_FALSE(inCode->IsLoading());
  TWitness *made = NewComponent<TWitness>(Form);
  EXPECT_EQ(made->Loads, 0);
}

TEST_F(Lifecycle, FreedControlHearsItsLastMessagesAndRunsItsOwnDestroyWnd) {
  std::vector<std::wstring> log;
  auto *outer = NewComponent<TWitness>(Form, &log);
  outer->SetName(L"outer");
  outer->SetParent(Form);
  outer->SetBounds(10, 10, 200, 100);
  auto *inner = NewComponent<TWitness>(Form, &log);
  inner->SetName(L"inner");
  // Parent and owner differ on purpose: outer holds inner's window, but Form owns the object.
  // Freeing outer must therefore take inner's window down and leave inner itself alive.
  inner->SetParent(outer);
  inner->SetBounds(5, 5, 50, 20);
  outer->HandleNeeded();
  std::vector<UINT> hooked;
  // The previous procedure is kept by value inside the hook. Reading outer->WindowProc at call
  // time would find the hook itself and recurse without end.
  outer->WindowProc = [&, saved = outer->WindowProc](TMessage &m) {
    hooked.push_back(m.Msg);
    saved(m);
  };
  Free(outer);
  // The child comes down completely before its parent. Had the system simply destroyed outer's
  // window, outer would have got WM_DESTROY before inner, and inner's DestroyWnd would not have
  // run.
  EXPECT_EQ(log,
            (std::vector<std::wstring>{L"inner DestroyWnd", L"inner WM_DESTROY", L"inner WM_NCDESTROY",
                                       L"outer DestroyWnd", L"outer WM_DESTROY", L"outer WM_NCDESTROY"}));
  EXPECT_NE(std::find(hooked.begin(), hooked.end(), WM_NCDESTROY), hooked.end());
  log.clear();
  Free(inner);
  // Inner has lost its window already, so freeing the object brings no second round of messages.
  EXPECT_TRUE(log.empty());
}

TEST_F(Lifecycle, WindowIsMadeAndRemadeInTheStatesThatSayWhy) {
  auto *witness = Child<TWitness>(Form, {10, 10, 100, 30});
  witness->HandleNeeded();
  EXPECT_TRUE(witness->CreatingSeen);
  EXPECT_FALSE(witness->ControlState & csCreating);
  witness->RecreateWnd();
  EXPECT_TRUE(witness->RecreatingSeen);
  EXPECT_FALSE(witness->ControlState & csRecreating);
}

TEST_F(Lifecycle, RecreatedWindowKeepsTextAndFocus) {
  auto *panel = Child<TPanel>(Form, {10, 10, 280, 150});
  auto *first = Child<TEdit>(panel, {8, 8, 120, 22});
  auto *second = Child<TEdit>(panel, {8, 40, 120, 22});
  second->SetText(L"Дракон");
  second->SetFocus();
  ASSERT_TRUE(second->Focused());
  // Kept from before the recreation, so that the old windows can be shown to be gone. The edit is
  // included because destroying a parent window destroys its children too.
  const HWND oldPanel = panel->Handle(), oldEdit = second->Handle();
  std::vector<UINT> hooked;
  const TWndMethod saved = panel->WindowProc;
  panel->WindowProc = [&](TMessage &m) {
    hooked.push_back(m.Msg);
    saved(m);
  };
  panel->RecreateWnd();
  // The hook refers to locals of this test, so it is taken off before they go out of scope.
  panel->WindowProc = saved;
  // The request travels as a message through WindowProc, which is what lets a hook on the chain
  // see it.
  EXPECT_NE(std::find(hooked.begin(), hooked.end(), CM_RECREATEWND), hooked.end());
  EXPECT_FALSE(IsWindow(oldPanel));
  EXPECT_FALSE(IsWindow(oldEdit));
  EXPECT_TRUE(second->Focused());
  EXPECT_FALSE(first->Focused());
  // An edit window holds its own text, so the text survives only if it is carried over to the new
  // window.
  EXPECT_EQ(second->Text(), L"Дракон");
  // A skin removed from a control asks for a new window the same way.
  const HWND before = first->Handle();
  first->Perform(CM_RECREATEWND);
  EXPECT_NE(first->Handle(), before);
  EXPECT_TRUE(IsWindow(first->Handle()));
}

// A focused control that leaves its window, whichever way, is forgotten as the window's active control:
// the window then knows the control the system gave the focus to, and the next focus change never
// reaches the one gone.
TEST_F(Lifecycle, AControlLeavingItsWindowIsNoLongerItsActiveControl) {
  struct Controls {
    TPanel *Panel;
    TEdit *OnForm, *InPanel, *Other;
  };
  struct Case {
    const char *Name;
    // A pointer to member, because the controls are built anew for each case: the table can name
    // which one takes the focus before it exists.
    TEdit *Controls::*Focused;
    std::function<void(Controls &)> Leave;
  };
  const Case cases[] = {
      {"freed", &Controls::OnForm, [](Controls &c) { delete c.OnForm; }},
      {"freed inside a panel", &Controls::InPanel, [](Controls &c) { delete c.InPanel; }},
      {"its panel freed", &Controls::InPanel, [](Controls &c) { Free(c.Panel); }},
      {"moved out", &Controls::OnForm, [](Controls &c) { c.OnForm->SetParent(nullptr); }},
      {"another control freed", &Controls::OnForm, [](Controls &c) { delete c.Other; }},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.Name);
    // InPanel starts as null because its parent, the panel, is itself made in this initialiser. It
    // is filled in just below.
    Controls c{Child<TPanel>(Form, {10, 10, 280, 60}), Child<TEdit>(Form, {10, 80, 120, 22}), nullptr,
               Child<TEdit>(Form, {10, 110, 120, 22})};
    c.InPanel = Child<TEdit>(c.Panel, {8, 8, 120, 22});
    auto *next = Child<TEdit>(Form, {10, 140, 120, 22});
    (c.*k.Focused)->SetFocus();
    ASSERT_EQ(Form->ActiveControl(), c.*k.Focused);
    k.Leave(c);
    TWinControl *hasFocus = TWinControl::FromHandle(GetFocus());
    // Focus on the form itself means that no control is active, hence null in that case.
    EXPECT_EQ(Form->ActiveControl(), hasFocus == Form ? nullptr : hasFocus);
    next->SetFocus();
    EXPECT_EQ(Form->ActiveControl(), next);
    // Walks a copy, because freeing a component takes it out of the form's own list and would
    // upset a loop over that list.
    for (TComponent *left : std::vector<TComponent *>(Form->Components()))
      Free(left);
  }
}

TEST_F(Lifecycle, MultipleDocumentChildIsTakenDownThroughItsClient) {
  Form->FormStyle = fsMDIForm;
  // The form is already on screen, so the new style takes effect by making its window again.
  Form->RecreateWnd();
  TCustomForm *oldMain = Application()->MainForm();
  Application()->SetMainForm(Form);
  int destroys = 0;
  const TWndMethod saved = Form->ClientWindowProc;
  Form->ClientWindowProc = [&](TMessage &m) {
    // Windows expects an MDI child to be closed by sending WM_MDIDESTROY to the client window.
    // Counting it here shows that the child was not destroyed directly.
    if (m.Msg == WM_MDIDESTROY) ++destroys;
    saved(m);
  };
  auto *child = NewComponent<TForm>(nullptr);
  child->FormStyle = fsMDIChild;
  child->SetBounds(0, 0, 200, 120);
  child->Show();
  const HWND old = child->Handle();
  child->RecreateWnd();
  // Recreation takes the old window down once. Freeing the child later adds the second.
  EXPECT_EQ(destroys, 1);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(Form->MDIChildCount(), 1);
  Free(child);
  EXPECT_EQ(destroys, 2);
  EXPECT_EQ(Form->MDIChildCount(), 0);
  // The hook captures locals by reference, and Form lives on until TearDown, so the saved
  // procedure has to go back before this test returns.
  Form->ClientWindowProc = saved;
  Application()->SetMainForm(oldMain);
}

TEST_F(Lifecycle, ReleasedFormOutlivesTheHookThatCarriesTheRelease) {
  TForm *released = NewComponent<TForm>(nullptr);
  released->Show();
  // A component the form owns hooks the form's chain, as a skin provider does.
  struct TGuard : TComponent {
    using TComponent::TComponent;
    bool *Alive = nullptr;
    // Writes through Alive, so the pointer must be set before the guard is freed.
    ~TGuard() override { *Alive = false; }
  };
  bool guardAlive = true, aliveAfterSaved = false, formFreed = false;
  TGuard *guard = NewComponent<TGuard>(released);
  guard->Alive = &guardAlive;
  released->WindowProc = [&, saved = released->WindowProc](TMessage &m) {
    // The form's own handling runs first, so the check after it shows whether handling CM_RELEASE
    // already destroyed the form. If it had, the guard would be gone, and so would the hook still
    // running. The lines after this call touch only locals of the test.
    saved(m);
    if (m.Msg == CM_RELEASE) aliveAfterSaved = guardAlive;
    if (m.Msg == WM_NCDESTROY) formFreed = true;
  };
  released->Release();
  Application()->ProcessMessages();
  EXPECT_TRUE(aliveAfterSaved);
  EXPECT_TRUE(formFreed);
  EXPECT_FALSE(guardAlive);
}

TEST_F(Lifecycle, OnDestroySeesTheWholeFormAndWhatItThrowsIsReported) {
  struct TOwnForm : TForm {
    using TForm::TForm;
    // A virtual call reaches this override only while the object is still a TOwnForm. Once the
    // base destructors run, it would give the base class's name.
    std::wstring ClassName() const override { return L"TOwnForm"; }
  };
  TOwnForm *form = NewComponent<TOwnForm>(nullptr);
  auto *edit = Create<TEdit>(form);
  edit->SetParent(form);
  edit->SetText(L"Текст");
  form->Show();
  const HWND wnd = form->WindowHandle();
  std::wstring seenClass, seenText;
  bool windowLive = false;
  form->OnDestroy = [&](TObject *sender) {
    seenClass = static_cast<TForm *>(sender)->ClassName();
    windowLive = IsWindow(wnd);
    seenText = edit->Text();
    // Thrown last, after the observations are stored. It must end up in OnException and not escape
    // from Free.
    throw std::runtime_error("closing failed");
  };
  int reported = 0;
  Application()->OnException = [&](TObject *sender, const std::exception_ptr &) {
    reported += sender == form;
  };
  Free(form);
  // The handler refers to `reported`, a local, so it must not stay on the application after the
  // test.
  Application()->OnException = nullptr;
  EXPECT_EQ(seenClass, L"TOwnForm");
  EXPECT_TRUE(windowLive);
  EXPECT_EQ(seenText, L"Текст");
  EXPECT_EQ(reported, 1);
  EXPECT_FALSE(IsWindow(wnd));
}

TEST_F(Lifecycle, OpaqueControlSparesItsParentTheErase) {
  for (const TControlStyle style : {TControlStyle(0), TControlStyle(csOpaque)}) {
    SCOPED_TRACE(style);
    auto *spot = Child<TGraphicControl>(Form, {10, 10, 40, 40});
    spot->ControlStyle = style;
    // Completes any painting still due from placing the control, so that the count below covers
    // the one Invalidate.
    UpdateWindow(Form->Handle());
    int erases = 0;
    const TWndMethod saved = Form->WindowProc;
    Form->WindowProc = [&](TMessage &m) {
      if (m.Msg == WM_ERASEBKGND) ++erases;
      saved(m);
    };
    spot->Invalidate();
    UpdateWindow(Form->Handle());
    Form->WindowProc = saved;
    // The `&` binds tighter than `?:`, so this reads as: opaque expects 0 erases, otherwise 1.
    EXPECT_EQ(erases, style & csOpaque ? 0 : 1);
    Free(spot);
    UpdateWindow(Form->Handle());
  }
}

TEST_F(Lifecycle, OpeningRecreatingAndFreeingLeavesResourceCountsFlat) {
  auto cycle = [] {
    TForm *form = NewComponent<TForm>(nullptr);
    form->SetBounds(60, 60, 300, 200);
    auto *panel = Create<TPanel>(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 200, 100);
    auto *edit = Create<TEdit>(form);
    edit->SetParent(panel);
    edit->SetBounds(4, 4, 100, 22);
    form->Show();
    edit->SetFocus();
    panel->RecreateWnd();
    Application()->ProcessMessages();
    Free(form);
    Application()->ProcessMessages();
  };
  // A first run outside the measurement, so that things created once and then kept are not
  // mistaken for a leak.
  cycle();
  const TResourceCounts before = CountResources();
  // Repeated so that a resource lost per cycle adds up, while the comparison still demands no
  // difference at all.
  for (int i = 0; i < 3; ++i)
    cycle();
  EXPECT_EQ(CountResources(), before);
}

} // namespace
