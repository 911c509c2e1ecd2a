// The skin command message: its number, the yes/no queries answered without a window, the colour
// question, and the routing of broadcasts over a tree of skinned and plain controls.
#include <gtest/gtest.h>

#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Application.h"

namespace {

// Checks how skin commands are numbered, packed into a message and delivered. Most tests share a
// fixture that builds a small tree of probes, send one command through a routing function, and
// then ask the probes' logs whether it arrived. Colour and face answers come back through the
// globals SharedParentColor and SharedCacheInfo instead of the message, so they outlive the call
// and the colour test puts KeyColor back. The last test checks real pixels, painted over a panel
// that supplies its own face.
TEST(SkinCommandMessage, RegisteredNumbersBelowTheRegisteredRangeAreReplaced) {
  // Registered window messages start at 0xC000, so 0xBFFF is exchanged for 0xA100 while 0xC000 is
  // kept. Zero is what a failed registration gives.
  const std::pair<UINT, UINT> Cases[] = {
      {0, 0xA100}, {0x400, 0xA100}, {0xBFFF, 0xA100}, {0xC000, 0xC000}, {0xC123, 0xC123}};
  for (const auto &[Registered, Used] : Cases)
    EXPECT_EQ(SkinCommandNumber(Registered), Used) << Registered;
  EXPECT_GE(SkinCommandMessage, 0xA100u);
}

TEST(SkinCommandMessage, CommandTravelsInTheHighWordAndItsParameterInTheLowWord) {
  const TMessage Message = MakeSkinCommand(SkinCommandSetUpdating, 1, 42);
  // The command sits 16 bits up: 0x00080001 is command 8 with parameter 1. The 42 does not show in
  // WParam.
  EXPECT_EQ(Message.WParam, 0x00080001u);
  EXPECT_EQ(SkinCommandOf(Message), SkinCommandSetUpdating);
  EXPECT_EQ(SkinCommandParameter(Message), 1);
  EXPECT_TRUE(IsSkinCommand(Message, SkinCommandSetUpdating));
  EXPECT_FALSE(IsSkinCommand(Message, SkinCommandSetSkin));
}

// A container holding a skinned control, a plain panel that holds another skinned control, and a
// windowless control.
struct SkinRouting : ::testing::Test {
  // Form owns the probes, so deleting it frees them. The parent links made in SetUp are a separate
  // relation, and they decide the routing.
  TForm *Form = new TForm(nullptr);
  TSkinnedProbe *Skinned = new TSkinnedProbe(Form);
  TPlainProbe *Panel = new TPlainProbe(Form);
  TSkinnedProbe *Inner = new TSkinnedProbe(Form);
  TGraphicProbe *Graphic = new TGraphicProbe(Form);

  void SetUp() override {
    Skinned->SetParent(Form);
    Panel->SetParent(Form);
    // Inner is owned by Form but sits under Panel, so a walk from Form reaches it only by going on
    // through Panel.
    Inner->SetParent(Panel);
    Graphic->SetParent(Form);
  }
  void TearDown() override { delete Form; }
};

TEST_F(SkinRouting, QueryNeedsNoWindowAndCreatesNone) {
  // The skinned probe sets LParam to 1 for this query and returns before logging it. The plain one
  // leaves it to its base class, and no answer reads as false.
  EXPECT_TRUE(QueryControlFlag(Skinned, SkinCommandQuerySkinned));
  EXPECT_FALSE(QueryControlFlag(Panel, SkinCommandQuerySkinned));
  EXPECT_FALSE(Skinned->HandleAllocated());
  EXPECT_FALSE(Panel->HandleAllocated());
}

TEST_F(SkinRouting, BroadcastReachesSkinnedControlsThroughPlainContainers) {
  TMessage Message = MakeSkinCommand(SkinCommandSetSkin);
  BroadcastToChildren(Form, Message);
  EXPECT_TRUE(Skinned->Log.Holds(SkinCommandSetSkin));
  EXPECT_TRUE(Inner->Log.Holds(SkinCommandSetSkin));
  EXPECT_TRUE(Graphic->Log.Holds(SkinCommandSetSkin));
  // Panel is stepped over, although Inner beneath it was reached.
  EXPECT_FALSE(Panel->Log.Holds(SkinCommandSetSkin));
}

// Windowless children come first in child order, so the graphic probe is reached before the panel.
TEST_F(SkinRouting, BroadcastEndsAtAChildBeingDestroyed) {
  // Parented last, so it shows whether the walk goes on past Panel.
  auto *After = new TSkinnedProbe(Form);
  After->SetParent(Form);
  Panel->ComponentState |= csDestroying;
  TMessage Message = MakeSkinCommand(SkinCommandRefresh);
  BroadcastToChildren(Form, Message);
  // The mark must be off before TearDown deletes the form, so that the real destruction starts
  // from an ordinary state.
  Panel->ComponentState &= ~csDestroying;
  EXPECT_TRUE(Graphic->Log.Holds(SkinCommandRefresh));
  EXPECT_TRUE(Skinned->Log.Holds(SkinCommandRefresh));
  EXPECT_FALSE(Inner->Log.Holds(SkinCommandRefresh));
  EXPECT_FALSE(After->Log.Holds(SkinCommandRefresh));
}

TEST_F(SkinRouting, ReceiverExceptionEndsTheBroadcastSilently) {
  Skinned->Throws = true;
  TMessage Message = MakeSkinCommand(SkinCommandRefresh);
  EXPECT_NO_THROW(BroadcastToChildren(Form, Message));
  // The probe logs a command before it throws, so this entry proves that the failing receiver was
  // reached.
  EXPECT_TRUE(Skinned->Log.Holds(SkinCommandRefresh));
  EXPECT_FALSE(Inner->Log.Holds(SkinCommandRefresh));
}

TEST_F(SkinRouting, EndUpdateGoesToWindowChildrenOnly) {
  SendEndUpdateToChildren(Form);
  EXPECT_TRUE(Skinned->Log.Holds(SkinCommandEndUpdate));
  // Unlike the broadcast, this reaches a direct window child whether it is skinned or not.
  EXPECT_TRUE(Panel->Log.Holds(SkinCommandEndUpdate));
  EXPECT_FALSE(Inner->Log.Holds(SkinCommandEndUpdate)); // not a direct child
  EXPECT_FALSE(Graphic->Log.Holds(SkinCommandEndUpdate));
}

TEST_F(SkinRouting, RepaintFlagsAreClearedDepthFirst) {
  ClearRepaintFlags(Form);
  for (const TCommandLog *Log : {&Skinned->Log, &Panel->Log, &Inner->Log, &Graphic->Log})
    EXPECT_TRUE(Log->Holds(SkinCommandSetRepaintFlag));
}

TEST_F(SkinRouting, SendSkinCommandCreatesNoWindow) {
  SendSkinCommand(Skinned, SkinCommandInvalidate);
  SendSkinCommand(Graphic, SkinCommandInvalidate);
  // Without a window the command is dropped, not kept for later; it has to be sent again after
  // HandleNeeded. The graphic probe has no window of its own and gets it at once.
  EXPECT_FALSE(Skinned->Log.Holds(SkinCommandInvalidate));
  EXPECT_FALSE(Skinned->HandleAllocated());
  EXPECT_TRUE(Graphic->Log.Holds(SkinCommandInvalidate));
  Skinned->HandleNeeded();
  SendSkinCommand(Skinned, SkinCommandInvalidate);
  EXPECT_TRUE(Skinned->Log.Holds(SkinCommandInvalidate));
}

TEST_F(SkinRouting, ParentColourIsTheAnswerElseTheControlsOwnColourAsRgb) {
  // clBtnFace is a system colour index, so the fetch must resolve it to RGB. Panel gives no answer
  // of its own, which leaves its Color as the source.
  Panel->SetColor(clBtnFace);
  FetchParentColor(Panel);
  EXPECT_EQ(SharedParentColor, static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
  Skinned->Answer = 0x123456;
  FetchParentColor(Skinned);
  EXPECT_EQ(SharedParentColor, 0x123456);
  SharedParentColor = KeyColor;
}

TEST_F(SkinRouting, AppBroadcastReachesFormsOwnedByTheApplication) {
  TForm *Owned = new TForm(Application());
  auto *Probe = new TSkinnedProbe(Owned);
  Probe->SetParent(Owned);
  TMessage Message = MakeSkinCommand(SkinCommandRefresh);
  BroadcastToAppWindows(Message);
  EXPECT_TRUE(Probe->Log.Holds(SkinCommandRefresh));
  EXPECT_FALSE(Skinned->Log.Holds(SkinCommandRefresh)); // its form belongs to nobody
  // Left alive, this form would stay with the application and be reached by later broadcasts.
  delete Owned;
}

// A skinned panel that hands its children a face of one colour.
class TFacePanel : public TSkinnedProbe {
public:
  using TSkinnedProbe::TSkinnedProbe;
  TBitmap Face{60, 20, pf24bit};
  void WndProc(TMessage &Message) override {
    // The answer lends out a pointer to the panel's own bitmap, so it is valid only while the
    // panel lives.
    if (IsSkinCommand(Message, SkinCommandGetCacheInfo)) {
      SharedCacheInfo = {&Face, 0, 0, true};
      return;
    }
    TSkinnedProbe::WndProc(Message);
  }
};

class TSwatch : public TGraphicControl {
public:
  TSwatch(TComponent *Owner, TColor Colour) : TGraphicControl(Owner), FColour(Colour) {}

protected:
  void Paint() override {
    Canvas().Brush.Color = FColour;
    const RECT All{0, 0, Width(), Height()};
    Canvas().FillRect(All);
  }

private:
  TColor FColour;
};

TEST(SkinGraphicChildren, ChildrenArePaintedOverTheFaceAndKeyColouredOnesLeftOut) {
  TForm Form(nullptr);
  auto *Panel = new TFacePanel(&Form);
  Panel->SetParent(&Form);
  Panel->SetBounds(0, 0, 60, 20);
  auto *Red = new TSwatch(&Form, clRed);
  auto *Hole = new TSwatch(&Form, KeyColor);
  Red->SetParent(Panel);
  Hole->SetParent(Panel);
  Red->SetBounds(5, 5, 10, 10);
  Hole->SetBounds(30, 5, 10, 10);
  Panel->HandleNeeded();

  TBitmap Target(60, 20, pf24bit);
  // Neither swatch paints blue, so a blue pixel is one left untouched.
  Target.Canvas().Brush.Color = clBlue;
  const RECT All{0, 0, 60, 20};
  Target.Canvas().FillRect(All);
  PaintGraphicChildren(Target.Canvas().Handle(), Panel);

  // Red covers x 5 to 14 and Hole x 30 to 39, so x 8 and x 33 test one each, and x 50 lies in
  // neither.
  EXPECT_EQ(Target.Canvas().Pixel(8, 8), static_cast<COLORREF>(clRed));
  EXPECT_EQ(Target.Canvas().Pixel(33, 8), static_cast<COLORREF>(clBlue));
  EXPECT_EQ(Target.Canvas().Pixel(50, 8), static_cast<COLORREF>(clBlue)); // no child there
  // The record is withdrawn after painting, so no later reader takes up the pointer to Face, which
  // dies with the form.
  EXPECT_FALSE(SharedCacheInfo.Ready);
}

} // namespace
