// The skinned combo box: where its drop-down button and text lie, the face it paints on its window in
// each state, a read-only box that no key, click or notification opens or changes, and the handles it
// gives back.
#include <gtest/gtest.h>

#include "skin/controls/sComboBox.h"
#include "skin/controls/sComboBoxGeometry.h"
#include "tests/pump_until.h"
#include "tests/resource_counts.h"
#include "tests/skin_controls/tiny_skin.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Handles.h"

#include <tuple>
#include <vector>

// Beside TRect, where the test macros look for it.
static std::ostream &operator<<(std::ostream &Out, const TRect &R) {
  return Out << "(" << R.Left << ", " << R.Top << ", " << R.Right << ", " << R.Bottom << ")";
}

namespace {

TEST(ComboBoxGeometry, TheButtonEndsThreePixelsInsideTheRightEdgeCentredOnTheGlyphHeight) {
  struct TCase {
    int Width, Height, ButtonWidth, GlyphHeight;
    TRect Button, Text;
  };
  const TCase Cases[] = {
      {145, 21, 17, 16, {125, 2, 142, 18}, {3, 3, 125, 18}},
      {145, 21, 17, 15, {125, 3, 142, 18}, {3, 3, 125, 18}},
      // Taller glyph than the box: the offset truncates toward zero.
      {60, 10, 17, 17, {40, -3, 57, 14}, {3, 3, 40, 7}},
      // A box whose list is always shown has no button; the text reaches to it.
      {100, 80, 0, 16, {97, 32, 97, 48}, {3, 3, 97, 77}},
  };
  for (const TCase &C : Cases) {
    SCOPED_TRACE(C.Width);
    const TRect Button = ComboButtonRect(C.Width, C.Height, C.ButtonWidth, C.GlyphHeight);
    EXPECT_EQ(Button, C.Button);
    EXPECT_EQ(ComboTextRect(C.Height, Button), C.Text);
  }
}

TEST(ComboBoxGeometry, TheFacePiecesFrameTheTextPartAndAreClippedToTheControl) {
  const auto Pieces = ComboFacePieces(145, 21, ComboButtonRect(145, 21, 17, 16));
  const TRect Expected[] = {{0, 0, 145, 3}, {0, 3, 3, 21}, {3, 18, 145, 21}, {125, 0, 145, 21}};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Pieces[i], Expected[i]) << i;
  // Without a button the right piece is the frame alone.
  EXPECT_EQ(ComboFacePieces(100, 80, ComboButtonRect(100, 80, 0, 16))[3], (TRect{97, 0, 100, 80}));
}

// A shown form holding skinned combo boxes painted from the tiny skin.
struct SkinnedComboBoxes : ::testing::Test {
  TTinySkin Skin;
  TForm *Form = new TForm(nullptr);

  void SetUp() override {
    Form->SetBounds(0, 0, 320, 200);
    Form->Show();
  }
  void TearDown() override {
    SetMouseControl(nullptr);
    delete Form;
    Application()->ProcessMessages();
  }
  TsComboBox &Box(TComboBoxStyle Style, int Top = 10) {
    auto *Box = new TsComboBox(Form);
    Box->SkinData->SetSkinManager(&Skin.Manager);
    Box->SetStyle(Style);
    Box->SetBounds(10, Top, 145, 21);
    Box->SetParent(Form);
    for (const wchar_t *Item : {L"Ж", L"М", L"?"})
      Box->Items().Add(Item);
    Box->SetItemIndex(1);
    Box->Loaded();
    Settle();
    return *Box;
  }
  static void Settle() { ASSERT_TRUE(PumpUntilIdle()) << WaitingMessage(); }
  static TColor WindowPixel(TWinControl &Control, int X, int Y) {
    const window_dc DC(Control.Handle());
    return static_cast<TColor>(GetPixel(DC.get(), X, Y));
  }
  static TColor ButtonPixel(TsComboBox &Box) {
    const TRect Button =
        ComboButtonRect(Box.Width(), Box.Height(), GetSystemMetrics(SM_CXVSCROLL), TinyGlyphSize);
    return WindowPixel(Box, Button.Left + Button.Width() / 2, Button.Top + Button.Height() / 2);
  }
  // The colour filling most of the text part.
  static TColor TextPartPixel(TsComboBox &Box) { return WindowPixel(Box, 4, 4); }
};

TEST_F(SkinnedComboBoxes, TakeTheSectionsColoursAndPaintTheFrameAndTheNormalGlyph) {
  TsComboBox &List = Box(csDropDownList);
  EXPECT_EQ(List.Color(), ComboFaceColor);
  EXPECT_EQ(List.Font.Color(), ComboFontColor);
  EXPECT_EQ(WindowPixel(List, 1, 1), ComboFaceColor);
  EXPECT_EQ(WindowPixel(List, 1, List.Height() - 2), ComboFaceColor);
  EXPECT_EQ(ButtonPixel(List), TinyRed);
  EXPECT_EQ(TextPartPixel(List), ComboFaceColor);
}

TEST_F(SkinnedComboBoxes, TheFaceIsPaintedForAFrameAloneAndForTheWholeWindow) {
  TsComboBox &List = Box(csDropDownList);
  const auto Blacken = [&List] {
    const window_dc DC(List.Handle());
    PatBlt(DC.get(), 0, 0, List.Width(), List.Height(), BLACKNESS);
  };
  for (const bool Whole : {false, true}) {
    SCOPED_TRACE(Whole ? "whole window" : "frame alone");
    Blacken();
    if (Whole)
      RedrawWindow(List.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    else
      SendMessageW(List.Handle(), WM_NCPAINT, 1, 0);
    EXPECT_EQ(WindowPixel(List, 1, 1), ComboFaceColor);
    EXPECT_EQ(ButtonPixel(List), TinyRed);
    EXPECT_EQ(TextPartPixel(List), ComboFaceColor);
  }
}

TEST_F(SkinnedComboBoxes, AFocusedListBoxShowsItsTextHighlightedAndItsButtonHot) {
  TsComboBox &List = Box(csDropDownList);
  List.SetFocus();
  Settle();
  EXPECT_EQ(TextPartPixel(List), static_cast<TColor>(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(ButtonPixel(List), TinyGreen);
}

// The focus comes and goes through an editable box's edit, which tells the box before the focus
// tracking of its window does: the face follows the focus both ways.
TEST_F(SkinnedComboBoxes, AnEditableBoxShowsItsButtonHotWhileItsEditHasTheFocusAndNormalAfter) {
  TsComboBox &Field = Box(csDropDown);
  TsComboBox &Other = Box(csDropDown, 60);
  COMBOBOXINFO Info{sizeof Info};
  ASSERT_TRUE(GetComboBoxInfo(Field.Handle(), &Info) && Info.hwndItem);
  const struct {
    const char *What;
    HWND Focus;
    TColor Button;
  } Steps[] = {{"the other box", Other.Handle(), TinyRed},
               {"the box's edit", Info.hwndItem, TinyGreen},
               {"the other box again", Other.Handle(), TinyRed}};
  for (const auto &Step : Steps) {
    SetFocus(Step.Focus);
    Settle();
    EXPECT_EQ(ButtonPixel(Field), Step.Button) << Step.What;
  }
}

TEST_F(SkinnedComboBoxes, AnOpenListShowsThePressedButtonAndClosingItTheNormalOneAgain) {
  TsComboBox &List = Box(csDropDownList);
  TsComboBox &Other = Box(csDropDownList, 60);
  List.SetFocus();
  List.SetDroppedDown(true);
  Settle();
  EXPECT_EQ(ButtonPixel(List), TinyBlue);
  Other.SetFocus();
  Settle();
  EXPECT_FALSE(List.DroppedDown());
  EXPECT_EQ(ButtonPixel(List), TinyRed);
}

TEST_F(SkinnedComboBoxes, ADisabledBoxFadesItsWholeFaceAndWritesItsTextInTheShadowColour) {
  TsComboBox &List = Box(csDropDownList);
  List.SetEnabled(false);
  Settle();
  const TColor Glyph = ButtonPixel(List);
  EXPECT_NE(Glyph, TinyRed);
  EXPECT_GT(RedOf(Glyph), 0x40);
  EXPECT_GT(GreenOf(Glyph), 0x40);
  EXPECT_EQ(TextPartPixel(List), ComboFaceColor);
}

// Every way a user has of opening the list or moving the selection, tried on a read-only box of each
// style: the list stays shut and the value stays.
TEST_F(SkinnedComboBoxes, AReadOnlyBoxIsNeitherOpenedNorChangedByKeysClicksOrNotifications) {
  const LPARAM AltHeld = 1 << 29;
  struct TAttempt {
    const char *Name;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
  };
  const TAttempt Attempts[] = {
      {"F4", WM_KEYDOWN, VK_F4, 0},
      {"Alt+Down", WM_SYSKEYDOWN, VK_DOWN, AltHeld},
      {"Alt+Up", WM_SYSKEYDOWN, VK_UP, AltHeld},
      {"Down", WM_KEYDOWN, VK_DOWN, 0},
      {"End", WM_KEYDOWN, VK_END, 0},
      {"typed", WM_CHAR, L'Ж', 0},
      {"paste", WM_PASTE, 0, 0},
  };
  for (TComboBoxStyle Style : {csDropDown, csDropDownList}) {
    TsComboBox &Field = Box(Style);
    Field.ReadOnly = true;
    int Changes = 0;
    Field.OnChange = [&Changes](TObject *) { ++Changes; };
    Field.SetFocus();
    Settle();
    for (const TAttempt &Attempt : Attempts) {
      SCOPED_TRACE(std::string(Attempt.Name) + (Style == csDropDown ? " in an edit box" : " in a list box"));
      PostMessageW(GetFocus(), Attempt.Msg, Attempt.WParam, Attempt.LParam);
      Settle();
      EXPECT_FALSE(Field.DroppedDown());
      EXPECT_EQ(Field.ItemIndex(), 1);
      EXPECT_EQ(Field.Text(), L"М");
    }
    SCOPED_TRACE(Style);
    // The box's own request to open, and the system's own click handling, which reports the opening.
    Field.Perform(CB_SHOWDROPDOWN, TRUE);
    Settle();
    EXPECT_FALSE(Field.DroppedDown());
    TMessage Press{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Field.Width() - 8, 8), 0};
    Field.DefaultHandler(Press);
    Settle();
    TMessage Release{WM_LBUTTONUP, 0, MAKELPARAM(Field.Width() - 8, 8), 0};
    Field.DefaultHandler(Release);
    Settle();
    EXPECT_FALSE(Field.DroppedDown());
    EXPECT_EQ(Field.ItemIndex(), 1);
    EXPECT_EQ(Changes, 0);
    ReleaseCapture();
  }
}

TEST_F(SkinnedComboBoxes, AReadOnlyBoxIsFocusedByAClickAndReportsADoubleClick) {
  TsComboBox &Field = Box(csDropDownList);
  TsComboBox &Other = Box(csDropDownList, 60);
  Field.ReadOnly = true;
  int DoubleClicks = 0;
  Field.OnDblClick = [&DoubleClicks](TObject *) { ++DoubleClicks; };
  Other.SetFocus();
  Settle();
  Field.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Field.Width() - 8, 8));
  Settle();
  EXPECT_TRUE(Field.Focused());
  EXPECT_FALSE(Field.DroppedDown());
  Field.Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(8, 8));
  EXPECT_EQ(DoubleClicks, 1);
  EXPECT_FALSE(Field.DroppedDown());
}

// A click into a read-only box's edit moves the focus there: the box and its window hear of it as of
// any field's focus, so the field entered and the field left both know.
TEST_F(SkinnedComboBoxes, AReadOnlyBoxStillHearsTheFocusComeAndGoThroughItsEdit) {
  TsComboBox &Field = Box(csDropDown);
  TsComboBox &Other = Box(csDropDown, 60);
  Field.ReadOnly = true;
  int Entered = 0, Left = 0;
  Field.OnEnter = [&Entered](TObject *) { ++Entered; };
  Field.OnExit = [&Left](TObject *) { ++Left; };
  Other.SetFocus();
  Settle();
  COMBOBOXINFO Info{sizeof Info};
  ASSERT_TRUE(GetComboBoxInfo(Field.Handle(), &Info) && Info.hwndItem);
  SetFocus(Info.hwndItem);
  Settle();
  EXPECT_EQ(Form->ActiveControl(), &Field);
  EXPECT_EQ(Entered, 1);
  EXPECT_TRUE(Field.SkinData->HasFocus);
  Other.SetFocus();
  Settle();
  EXPECT_EQ(Form->ActiveControl(), &Other);
  EXPECT_EQ(Left, 1);
  EXPECT_FALSE(Field.SkinData->HasFocus);
}

TEST_F(SkinnedComboBoxes, AnEditableBoxStillOpensByF4) {
  TsComboBox &Field = Box(csDropDownList);
  Field.SetFocus();
  Settle();
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_F4, 0);
  Settle();
  EXPECT_TRUE(Field.DroppedDown());
  Field.SetDroppedDown(false);
}

// Tab and Shift+Tab into a box with an edit select its whole text, so that what is typed replaces it,
// also on the box's second entry; a box the focus has left shows no selection, whatever it held.
TEST_F(SkinnedComboBoxes, AFieldEnteredByTabSelectsItsWholeTextAndOnlyTheFocusedOneShowsASelection) {
  TsComboBox &First = Box(csDropDown, 10);
  TsComboBox &List = Box(csDropDownList, 40);
  TsComboBox &Last = Box(csDropDown, 70);
  const auto WholeTextSelected = [](TsComboBox &Field) {
    DWORD Start = 0, End = 0;
    SendMessageW(Field.Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&Start),
                 reinterpret_cast<LPARAM>(&End));
    return Start == 0 && End == Field.Text().size();
  };
  // Whether any pixel of the text part, the edit's included, shows the selection colour.
  const auto ShowsSelection = [](TsComboBox &Field) {
    const TColor Highlight = static_cast<TColor>(GetSysColor(COLOR_HIGHLIGHT));
    const TRect Text =
        ComboTextRect(Field.Height(), ComboButtonRect(Field.Width(), Field.Height(),
                                                      GetSystemMetrics(SM_CXVSCROLL), TinyGlyphSize));
    for (int Y = Text.Top; Y < Text.Bottom; ++Y)
      for (int X = Text.Left; X < Text.Right; ++X)
        if (WindowPixel(Field, X, Y) == Highlight) return true;
    return false;
  };
  struct TStep {
    const char *Name;
    TsComboBox *From;
    bool Forward, TypedBefore;
    TsComboBox *To;
  };
  const TStep Steps[] = {
      {"Tab to the list", &First, true, false, &List},       {"Tab to the last", &List, true, false, &Last},
      {"Shift+Tab back", &Last, false, false, &List},        {"Shift+Tab back", &List, false, false, &First},
      {"Tab after typing", &First, true, true, &List},       {"Tab again", &List, true, false, &Last},
      {"Shift+Tab after typing", &Last, false, true, &List}, {"Shift+Tab again", &List, false, false, &First},
  };
  First.SetFocus();
  Settle();
  for (const TStep &Step : Steps) {
    SCOPED_TRACE(Step.Name);
    // Typing leaves the caret at the end and nothing selected.
    if (Step.TypedBefore) SendMessageW(GetFocus(), EM_SETSEL, 1, 1);
    Form->SelectNext(Step.From, Step.Forward);
    Settle();
    ASSERT_TRUE(Step.To->Focused());
    if (Step.To->Style() == csDropDown) {
      EXPECT_TRUE(WholeTextSelected(*Step.To));
    }
    EXPECT_TRUE(ShowsSelection(*Step.To));
    for (TsComboBox *Other : {&First, &List, &Last})
      if (Other != Step.To) {
        EXPECT_FALSE(ShowsSelection(*Other)) << "the box at " << Other->Top();
      }
  }
}

// The caption beside a birth-data field follows the box: placed to its left, hidden and disabled with
// it, placed again when it moves.
TEST_F(SkinnedComboBoxes, TheBoundLabelFollowsTheBox) {
  TsComboBox &Field = Box(csDropDown, 40);
  Field.SetLeft(120);
  Field.BoundLabel.SetCaption(L"Час:");
  Field.BoundLabel.SetActive(true);
  TsEditLabel *Label = Field.BoundLabel.EditLabel();
  ASSERT_NE(Label, nullptr);
  EXPECT_EQ(Label->Caption(), L"Час:");
  EXPECT_EQ(Label->Parent(), Field.Parent());
  EXPECT_EQ(Label->Left() + Label->Width() + 4, Field.Left());
  Field.SetBounds(150, 80, Field.Width(), Field.Height());
  EXPECT_EQ(Label->Left() + Label->Width() + 4, 150);
  EXPECT_EQ(Label->Top(), 80 + (Field.Height() - Label->Height()) / 2 - 1);
  Field.SetEnabled(false);
  EXPECT_FALSE(Label->Enabled());
  Field.SetVisible(false);
  EXPECT_FALSE(Label->Visible());
}

TEST_F(SkinnedComboBoxes, OpenedFocusedAndClosedAgainGiveBackTheirHandles) {
  auto Cycle = [this] {
    TsComboBox &Edit = Box(csDropDown);
    TsComboBox &List = Box(csDropDownList, 60);
    Edit.SetFocus();
    List.SetDroppedDown(true);
    Settle();
    List.SetDroppedDown(false);
    List.SetEnabled(false);
    Settle();
    delete &Edit;
    delete &List;
    Settle();
  };
  // A queue that never empties ends the test at the first wait, with what was waiting.
  ASSERT_NO_FATAL_FAILURE(Cycle());
  const TResourceCounts Before = CountResources();
  for (int i = 0; i < 10; ++i)
    ASSERT_NO_FATAL_FAILURE(Cycle());
  EXPECT_EQ(CountResources(), Before);
}

} // namespace
