// The skin data of a control: the section a kind of control is painted from, the skin commands it
// answers (and those it leaves to other managers), the background colour it hands to its children,
// the hot state, and the children told of a resized gradient face.
#include <gtest/gtest.h>

#include "skin/sCommonData.h"
#include "skin/sSkinManager.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Edit.h"
#include "ui/Form.h"

#include <memory>

namespace {

// A window control that carries skin data and calls its handler first, as a skinned control does.
template <typename Base> class TSkinDataProbe : public Base {
public:
  // The kind is set once SkinData exists but before a test gives it a manager or calls Loaded,
  // because a control with no named section gets one by its kind.
  explicit TSkinDataProbe(TComponent *Owner, int Kind = 51) : Base(Owner), SkinData(this, true) {
    SkinData.ControlKind = Kind;
  }
  // A kind without a default section is painted from the section of this name, so the scroll bar
  // case compares against this exact text.
  std::wstring ClassName() const override { return L"TSkinDataProbe"; }
  TsCommonData SkinData;
  // The skin data sees each message first, and Base gets only those for which CommonWndProc
  // returns false.
  void WndProc(TMessage &Message) override {
    if (!SkinData.CommonWndProc(Message)) Base::WndProc(Message);
  }
};

// A form whose controls use a manager of their own with a small active skin.
struct CommonData : ::testing::Test {
  TsSkinManager Manager{nullptr};
  // The form is the owner passed to the parent and to each probe, so deleting it in TearDown frees
  // them all.
  TForm *Form = new TForm(nullptr);
  TSkinnedProbe *Parent = new TSkinnedProbe(Form);

  void SetUp() override {
    // The order fixes the indices the tests compare: PANEL is 0, EDIT 1 and CLEAR 2. PANEL is 50
    // percent transparent and has a gradient, EDIT is opaque, and CLEAR is 100 percent
    // transparent, so nothing of its own colour may show in an answer.
    Manager.Sections = {SkinSection(L"PANEL", 0x000000, 50, 20), SkinSection(L"EDIT", 0x00E0E0E0),
                        SkinSection(L"CLEAR", 0x00808080, 100)};
    // Sections are filled in by hand and no skin is loaded, so the flag has to be raised here too.
    // With it down, a control reports that it is updating.
    Manager.LoadedSkin->Active = true;
    Parent->SetParent(Form);
    Form->SetBounds(0, 0, 300, 200);
    Parent->SetBounds(0, 0, 200, 100);
  }
  // The form goes first, while the manager its controls point to still exists. SharedParentColor
  // outlives the fixture, so it is put back to KeyColor and no answer leaks into the next test.
  void TearDown() override {
    delete Form;
    Manager.LoadedSkin->Active = false;
    SharedParentColor = KeyColor;
  }
  template <typename Base = TWinControl>
  TSkinDataProbe<Base> *Probe(const wchar_t *SectionName, int Kind = 51) {
    auto *Control = new TSkinDataProbe<Base>(Form, Kind);
    Control->SetParent(Parent);
    Control->SkinData.SetSkinManager(&Manager);
    // A null name skips this call and leaves the choice to the control's kind. That differs from
    // an empty name, which is set and then reads as UNKNOWN.
    if (SectionName) Control->SkinData.SetSkinSection(SectionName);
    Control->SkinData.Loaded();
    return Control;
  }
  // The colour comes back through SharedParentColor, not as a message result. Setting it to
  // KeyColor first means a control that gives no answer returns KeyColor instead of the previous
  // control's colour.
  TColor ColorAnswer(TControl *Control) {
    SharedParentColor = KeyColor;
    Control->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandGetColor), 0);
    return SharedParentColor;
  }
};

// Kinds 142 and 0 give an empty name, which tells the caller to fall back on the class name.
TEST(SkinDataSections, EachKindHasItsDefaultSectionAndOtherKindsTakeTheClassName) {
  const std::pair<int, const wchar_t *> Cases[] = {
      {3, L"EDIT"},      {7, L"EDIT"},       {227, L"EDIT"},       {11, L"COMBOBOX"},
      {32, L"CHECKBOX"}, {51, L"PANEL"},     {59, L"PANEL"},       {54, L"TOOLBAR"},
      {56, L"DRAGBAR"},  {74, L"GROUPBOX"},  {92, L"SPEEDBUTTON"}, {93, L"BUTTON"},
      {94, L"BUTTON"},   {52, L"PANEL_LOW"}, {142, L""},           {0, L""}};
  for (const auto &[Kind, Expected] : Cases)
    EXPECT_EQ(DefaultSectionOfKind(Kind), Expected) << Kind;
}

// Neighbouring numbers with opposite answers are listed together (50 and 51, 74 and 75, 140 and
// 141, 161 and 162), so a bound shifted by one fails here.
TEST(SkinDataSections, HoverIsRefusedExactlyToThePanelLikeKinds) {
  const std::pair<int, bool> Cases[] = {{50, false},  {51, true},  {74, true},  {75, false},  {110, true},
                                        {140, false}, {141, true}, {161, true}, {162, false}, {3, false}};
  for (const auto &[Kind, NoHover] : Cases)
    EXPECT_EQ(IsNoHoverKind(Kind), NoHover) << Kind;
}

TEST_F(CommonData, EmptySectionReadsUnknownAndAScrollBarKindTakesItsClassName) {
  auto *Named = Probe(L"PANEL");
  Named->SkinData.SetSkinSection(L"");
  EXPECT_EQ(Named->SkinData.SkinSection(), L"UNKNOWN");
  EXPECT_EQ(Named->SkinData.SkinIndex, -1);
  auto *Bar = Probe(nullptr, 142);
  EXPECT_EQ(Bar->SkinData.SkinSection(), L"TSkinDataProbe");
  auto *Edit = Probe(nullptr, 3);
  EXPECT_EQ(Edit->SkinData.SkinSection(), L"EDIT");
  EXPECT_EQ(Edit->SkinData.SkinIndex, 1);
  EXPECT_TRUE(Edit->SkinData.IsSkinned(true));
}

// Transparency is the share taken from the parent. PANEL is black at 50, so each channel is 0 +
// 127 = 0x7F; CLEAR at 100 drops its own 0x80 completely.
TEST_F(CommonData, ColourAnswerBlendsTheSectionWithTheParentsAnswer) {
  Parent->Answer = 0x00FFFFFF;
  EXPECT_EQ(ColorAnswer(Probe(L"PANEL")), 0x007F7F7F); // 255 * 50 div 100 over black
  EXPECT_EQ(ColorAnswer(Probe(L"EDIT")), 0x00E0E0E0);  // opaque: its own colour
  EXPECT_EQ(ColorAnswer(Probe(L"CLEAR")), 0x00FFFFFF); // wholly transparent: the parent's
}

// Parent has no Answer set here, so its Color is used instead. clBtnFace is a system colour
// constant, and the answer must be the actual RGB value behind it.
TEST_F(CommonData, WhollyTransparentControlUnderASilentParentAnswersTheParentsColourAsRgb) {
  Parent->SetColor(clBtnFace);
  EXPECT_EQ(ColorAnswer(Probe(L"CLEAR")), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(CommonData, UnskinnedControlAnswersItsOwnColour) {
  auto *Control = Probe(L"MISSING");
  Control->SetColor(clWindow);
  EXPECT_EQ(ColorAnswer(Control), static_cast<TColor>(GetSysColor(COLOR_WINDOW)));
}

// The 7 is a marker: finding it unchanged shows that the control without a section wrote no
// answer, neither yes nor no. The message goes straight to WindowProc so that its LParam can be
// read afterwards.
TEST_F(CommonData, ComplexBackgroundQueryLeavesTheAnswerAloneWithoutASection) {
  auto *Control = Probe(L"MISSING");
  TMessage Query = MakeSkinCommand(SkinCommandQueryComplexBackground, 0, 7);
  Control->WindowProc(Query);
  EXPECT_EQ(Query.LParam, 7);
  EXPECT_TRUE(QueryControlFlag(Probe(L"PANEL"), SkinCommandQueryComplexBackground)); // a gradient
  EXPECT_FALSE(QueryControlFlag(Probe(L"EDIT"), SkinCommandQueryComplexBackground));
}

// LParam carries the manager a command comes from, and the control compares it with its own.
// Removal drops the index and empties the cache but keeps the section name, which is how the later
// set command finds index 0 again.
TEST_F(CommonData, SkinCommandsOfAnotherManagerAreIgnored) {
  auto *Control = Probe(L"PANEL");
  TsSkinManager Other{nullptr};
  Control->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
                   reinterpret_cast<LPARAM>(&Other));
  EXPECT_EQ(Control->SkinData.SkinIndex, 0);
  Control->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
                   reinterpret_cast<LPARAM>(&Manager));
  EXPECT_EQ(Control->SkinData.SkinIndex, -1);
  EXPECT_EQ(Control->SkinData.CacheBitmap->Width(), 0);
  EXPECT_TRUE(Control->SkinData.Updating);
  Control->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandSetSkin),
                   reinterpret_cast<LPARAM>(&Manager));
  EXPECT_EQ(Control->SkinData.SkinIndex, 0);
}

TEST_F(CommonData, EditTakesTheSectionColoursAndGetsTheWindowColoursBackWhenTheSkinGoes) {
  auto *Edit = Probe<TEdit>(nullptr, 3);
  EXPECT_EQ(Edit->Color(), 0x00E0E0E0);
  EXPECT_EQ(Edit->Font.Color(), 0x00102030);
  Edit->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
                reinterpret_cast<LPARAM>(&Manager));
  EXPECT_EQ(Edit->Color(), clWindow);
  EXPECT_EQ(Edit->Font.Color(), clWindowText);
  // The custom colour is switched on while the skin is off, so the set and refresh commands must
  // both leave clWindow alone. It covers the background only: the font still takes the section's
  // colour.
  Edit->SkinData.SetCustomColor(true);
  Edit->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandSetSkin),
                reinterpret_cast<LPARAM>(&Manager));
  Edit->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRefresh),
                reinterpret_cast<LPARAM>(&Manager));
  EXPECT_EQ(Edit->Color(), clWindow); // it keeps its own colour
  EXPECT_EQ(Edit->Font.Color(), 0x00102030);
}

// Kind 51 refuses hover and kind 3 accepts it, so the same message has opposite effects. Disabling
// the edit ends its active state without any mouse message.
TEST_F(CommonData, OnlyKindsThatTakeHoverBecomeActiveUnderTheMouse) {
  auto *Panel = Probe(L"PANEL", 51);
  auto *Edit = Probe(L"EDIT", 3);
  for (TControl *Control : {static_cast<TControl *>(Panel), static_cast<TControl *>(Edit)})
    Control->Perform(CM_MOUSEENTER);
  EXPECT_FALSE(Panel->SkinData.MouseAbove);
  EXPECT_TRUE(Edit->SkinData.MouseAbove);
  EXPECT_TRUE(Edit->SkinData.ControlIsActive());
  Edit->SetEnabled(false);
  EXPECT_FALSE(Edit->SkinData.ControlIsActive());
}

TEST_F(CommonData, ResizedGradientFaceTellsTheChildrenNotAnchoredRightOrBottom) {
  auto *Panel = Probe(L"PANEL");
  auto *Left = new TSkinnedProbe(Form);
  auto *Right = new TSkinnedProbe(Form);
  Left->SetParent(Panel);
  Right->SetParent(Panel);
  Right->Anchors = akTop | akRight;
  // Lowered by hand, so that finding it raised below can only be the work of WM_SIZE.
  Panel->SkinData.BGChanged = false;
  Panel->Perform(WM_SIZE);
  EXPECT_TRUE(Panel->SkinData.BGChanged);
  EXPECT_TRUE(Left->Log.Holds(SkinCommandParentChanged));
  EXPECT_FALSE(Right->Log.Holds(SkinCommandParentChanged));
}

// Updating is false throughout, so each true result comes from another condition: first the lack
// of a parent, then a skin that is not active.
TEST_F(CommonData, ControlWithoutParentIsUpdatingAndAskingTheParentFollowsItsAnswer) {
  auto *Control = Probe(L"EDIT");
  Control->SkinData.Updating = false;
  Control->SetParent(nullptr);
  EXPECT_TRUE(Control->SkinData.IsUpdating());
  Control->SetParent(Parent);
  EXPECT_FALSE(Control->SkinData.IsUpdating()); // the parent does not answer the query
  Manager.LoadedSkin->Active = false;
  EXPECT_TRUE(Control->SkinData.IsUpdating());
}

TEST_F(CommonData, CacheAnswerHandsOutTheFaceBitmap) {
  auto *Control = Probe(L"PANEL");
  Control->SetBounds(0, 0, 30, 20);
  Control->SkinData.PrepareCacheBitmap();
  SharedCacheInfo = {};
  Control->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandGetCacheInfo));
  EXPECT_TRUE(SharedCacheInfo.Ready);
  EXPECT_EQ(SharedCacheInfo.Bitmap, Control->SkinData.CacheBitmap.get());
  EXPECT_EQ(SharedCacheInfo.Bitmap->Width(), 30);
  EXPECT_EQ(SharedCacheInfo.Bitmap->Height(), 20);
  // The shared record holds a plain pointer to a bitmap the control owns, so it is cleared before
  // the form and its controls are deleted.
  SharedCacheInfo = {};
}

} // namespace
