#include "controls_fixture.h"
#include "ui/Panel.h"

#include <stdexcept>
#include <utility>

using ResizeOrder = ControlsFixture;

// As the window system does it, a window hears of its new size only after its aligned children
// have been fitted to it, so that its resize handler can work from their sizes.
TEST_F(ResizeOrder, ResizeHandlerSeesTheRealignedChildren) {
  std::vector<int> seen;
  Form->RegisterMethod(L"FormResize", TNotifyEvent([&](TObject *) {
                         if (auto *panel = dynamic_cast<TPanel *>(Form->FindComponent(L"Panel1")))
                           seen.push_back(panel->Width());
                       }));
  Load(R"(Form1: TForm {
    ClientWidth = 300
    ClientHeight = 200
    OnResize = FormResize
    Panel1: TPanel { Align = alClient }
  })");
  seen.clear();
  Form->SetClientWidth(380);
  EXPECT_EQ(seen, std::vector<int>{380});
  SetWindowPos(Form->Handle(), nullptr, 0, 0, Form->Width() + 20, Form->Height(), SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(seen, (std::vector<int>{380, 400}));
}

// Taken out of client alignment, a control keeps its place and size when its parent resizes.
TEST_F(ResizeOrder, LeavingAlignmentDropsTheStretchingAnchors) {
  Load(R"(Form1: TForm {
    ClientWidth = 300
    ClientHeight = 200
    Panel1: TPanel { Align = alClient }
  })");
  auto &panel = Get<TPanel>(L"Panel1");
  panel.SetAlign(alNone);
  panel.SetWidth(100);
  Form->SetClientWidth(500);
  EXPECT_EQ(panel.Width(), 100);
  EXPECT_EQ(panel.Anchors, unsigned(akLeft | akTop));
}

// A resize handler that throws once must not stop the alignment of every later resize.
TEST_F(ResizeOrder, AThrowingResizeHandlerLeavesAlignmentWorking) {
  bool fail = false;
  Form->RegisterMethod(L"PanelResize", TNotifyEvent([&](TObject *) {
                         if (std::exchange(fail, false)) throw std::runtime_error("resize failed");
                       }));
  int reported = 0;
  Application()->OnException = [&](TObject *, const std::exception_ptr &) { ++reported; };
  Load(R"(Form1: TForm {
    ClientWidth = 300
    ClientHeight = 200
    Panel1: TPanel { Align = alClient OnResize = PanelResize }
  })");
  fail = true;
  try {
    Form->SetClientWidth(380);
  } catch (const std::runtime_error &) {
    ++reported;
  }
  Form->SetClientWidth(450);
  Application()->OnException = nullptr;
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(Get<TPanel>(L"Panel1").Width(), 450);
}
