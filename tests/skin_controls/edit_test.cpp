// The skinned edit: unfocused it shows its whole face with its text in the skin's font colour, focused
// the system draws the inside within the skinned frame; it answers that its background is plain.
#include "skin/controls/sEdit.h"
#include "tests/skin_controls/shown_form_fixture.h"

#include <utility>
#include <vector>

namespace {

constexpr TColor EditFace = 0x00C0E0F0, HotEditFace = 0x00F0F0F0, EditText = 0x00102030;

struct Edit : ShownSkinnedForm {
  void SetUp() override {
    ShownSkinnedForm::SetUp();
    UseSections({PlainSection(L"EDIT", EditFace, HotEditFace)});
  }
  TsEdit *NewEdit(const wchar_t *Text) {
    auto *Edit = NewComponent<TsEdit>(Form);
    Edit->SkinData->SetSkinManager(&Manager);
    Edit->SetBounds(20, 20, 120, 22);
    Edit->SetParent(Form);
    Edit->Loaded();
    Edit->SetText(Text);
    Edit->Update();
    return Edit;
  }
  static TColor Corner(TsEdit *Edit) {
    window_dc DC(Edit->Handle(), GetWindowDC);
    return static_cast<TColor>(GetPixel(DC.get(), 0, 0));
  }
  // Where the edit's window, frame included, shows the colour.
  static std::vector<std::pair<int, int>> Where(TsEdit *Edit, TColor Color) {
    window_dc DC(Edit->Handle(), GetWindowDC);
    std::vector<std::pair<int, int>> Found;
    for (int y = 0; y < Edit->Height(); ++y)
      for (int x = 0; x < Edit->Width(); ++x)
        if (static_cast<TColor>(GetPixel(DC.get(), x, y)) == Color) Found.emplace_back(x, y);
    return Found;
  }
  // How many pixels of the edit's window, frame included, have the colour.
  static int Count(TsEdit *Edit, TColor Color) {
    window_dc DC(Edit->Handle(), GetWindowDC);
    int Found = 0;
    for (int y = 0; y < Edit->Height(); ++y)
      for (int x = 0; x < Edit->Width(); ++x)
        Found += static_cast<TColor>(GetPixel(DC.get(), x, y)) == Color;
    return Found;
  }
};

TEST_F(Edit, UnfocusedItShowsItsFaceWithTheTextInTheSkinsFontColour) {
  TsEdit *Edit = NewEdit(L"1984");
  RedrawWindow(Edit->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_GT(Count(Edit, EditText), 5);
  EXPECT_GT(Count(Edit, EditFace), Edit->Width() * Edit->Height() / 2);
  EXPECT_EQ(Corner(Edit), EditFace);
  Edit->SetFocus();
  Application()->ProcessMessages();
  // Focused: the skinned frame is hot, the system draws the inside.
  EXPECT_EQ(Corner(Edit), HotEditFace);
  EXPECT_EQ(Count(Edit, HotEditFace), 2 * 2 * (Edit->Width() + Edit->Height()) - 16);
  Form->SetFocus();
  Application()->ProcessMessages();
  EXPECT_EQ(Corner(Edit), EditFace);
  EXPECT_GT(Count(Edit, EditText), 5);
}

// The window's notice that the edit was entered counts as the system's focus: an edit that holds the
// focus and is told so takes the focused state, whatever notices came before.
TEST_F(Edit, TheWindowsEnterNoticeSetsTheFocusedState) {
  TsEdit *Edit = NewEdit(L"1984");
  Edit->SetFocus();
  Application()->ProcessMessages();
  Edit->Perform(CM_EXIT);
  ASSERT_FALSE(Edit->SkinData->HasFocus);
  Edit->SkinData->MouseAbove = true;
  Edit->Perform(CM_ENTER);
  EXPECT_TRUE(Edit->SkinData->HasFocus);
  EXPECT_FALSE(Edit->SkinData->MouseAbove);
  Application()->ProcessMessages();
  EXPECT_EQ(Corner(Edit), HotEditFace);
}

// The frame is painted when it alone is asked for, and with the whole face when the whole window is.
TEST_F(Edit, TheFrameIsPaintedAloneAndWithTheWholeFace) {
  TsEdit *Edit = NewEdit(L"1984");
  const auto Blacken = [Edit] {
    window_dc DC(Edit->Handle(), GetWindowDC);
    PatBlt(DC.get(), 0, 0, Edit->Width(), Edit->Height(), BLACKNESS);
  };
  Blacken();
  SendMessageW(Edit->Handle(), WM_NCPAINT, 1, 0);
  EXPECT_EQ(Corner(Edit), EditFace);
  Blacken();
  RedrawWindow(Edit->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(Count(Edit, 0), 0);
  EXPECT_GT(Count(Edit, EditText), 5);
}

// The face holds the inside as the system paints it, so the text does not move by a pixel when the
// user clicks into the field and the system takes over.
TEST_F(Edit, TheUnfocusedFaceShowsTheTextWhereTheFocusedEditDrawsIt) {
  TsEdit *Edit = NewEdit(L"1984 год");
  RedrawWindow(Edit->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  const auto Unfocused = Where(Edit, EditText);
  ASSERT_GT(Unfocused.size(), 20u);
  Edit->SetFocus();
  Edit->SetSelStart(0);
  Edit->SetSelLength(0);
  HideCaret(Edit->Handle());
  RedrawWindow(Edit->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(Corner(Edit), HotEditFace);
  EXPECT_EQ(Where(Edit, EditText), Unfocused);
  ShowCaret(Edit->Handle());
}

TEST_F(Edit, AnswersThatItsBackgroundIsPlain) {
  TsEdit *Edit = NewEdit(L"");
  TMessage Query = MakeSkinCommand(SkinCommandQueryComplexBackground, 0, 7);
  Edit->WindowProc(Query);
  EXPECT_EQ(Query.LParam, 0);
}

TEST_F(Edit, EditsPaintedAndFreedGiveBackTheirResources) {
  delete NewEdit(L"1");
  Application()->ProcessMessages();
  const TResourceCounts Before = CountResources();
  for (int i = 0; i < 10; ++i) {
    TsEdit *Edit = NewEdit(L"12345");
    Edit->SetFocus();
    Application()->ProcessMessages();
    delete Edit;
  }
  Application()->ProcessMessages();
  EXPECT_EQ(CountResources(), Before);
}

} // namespace
