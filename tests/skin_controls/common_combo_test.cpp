// The skin's own combo family over the system's combo box: type-ahead search in list and edit boxes,
// the dropped list's rows, items read whole whatever their length, items and selection kept when
// the window is made again, and the face painted from the program's skins and plainly without one.
#include <gtest/gtest.h>

#include "skin/controls/sComboBoxEx.h"
#include "skin/controls/sComboBoxGeometry.h"
#include "skin/sFrames.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinTables.h"
#include "tests/resource_counts.h"
#include "tests/skin/skin_test_support.h"
#include "tests/skin_controls/tiny_skin.h"
#include "ui/Application.h"
#include "ui/Exceptions.h"
#include "ui/Form.h"
#include "ui/Handles.h"

#include <string>
#include <vector>

namespace {

// A box whose search state the tests can see and whose pause they can let pass at once.
class TTypedBox : public TsCommonComboBox {
public:
  using TsCommonComboBox::TsCommonComboBox;
  const std::wstring &Filter() const { return FFilter; }
  void LetPausePass() { FLastKeyTime -= 500; }
};

struct CommonCombo : ::testing::Test {
  TTinySkin Skin;
  TForm *Form = new TForm(nullptr);

  void SetUp() override {
    Form->SetBounds(0, 0, 360, 240);
    Form->Show();
  }
  void TearDown() override {
    SetMouseControl(nullptr);
    delete Form;
    Application()->ProcessMessages();
  }
  template <class T = TTypedBox> T &Box(TComboBoxStyle Style, const std::vector<std::wstring> &Texts) {
    auto *Box = NewComponent<T>(Form);
    Box->SkinData->SetSkinManager(&Skin.Manager);
    Box->SetStyle(Style);
    Box->SetBounds(10, 10, 145, 22);
    Box->SetParent(Form);
    Box->Loaded();
    for (const std::wstring &Text : Texts)
      Box->Items().Add(Text);
    return *Box;
  }
  static void Type(HWND Wnd, const std::wstring &Keys) {
    for (wchar_t Key : Keys)
      SendMessageW(Wnd, WM_CHAR, Key, 1);
  }
};

const std::vector<std::wstring> Names{L"Альфа", L"Бета", L"Борис", L"Вега"};

TEST_F(CommonCombo, AListBoxSearchesTheKeysTypedInQuickSuccessionAndStartsAfreshAfterAPause) {
  TTypedBox &List = Box(csDropDownList, Names);
  int Selects = 0;
  List.OnSelect = [&Selects](TObject *) { ++Selects; };
  Type(List.Handle(), L"б");
  EXPECT_EQ(List.ItemIndex(), 1);
  Type(List.Handle(), L"о");
  EXPECT_EQ(List.ItemIndex(), 2);
  EXPECT_EQ(List.Filter(), L"бо");
  EXPECT_EQ(Selects, 2);
  // A key that matches nothing changes neither the selection nor the search text.
  Type(List.Handle(), L"ю");
  EXPECT_EQ(List.ItemIndex(), 2);
  EXPECT_EQ(List.Filter(), L"бо");
  List.LetPausePass();
  Type(List.Handle(), L"в");
  EXPECT_EQ(List.ItemIndex(), 3);
  EXPECT_EQ(List.Filter(), L"в");
}

TEST_F(CommonCombo, BackspaceInAListBoxShortensTheSearchTextAndReportsAChange) {
  TTypedBox &List = Box(csDropDownList, Names);
  Type(List.Handle(), L"бо");
  int Changes = 0;
  List.OnChange = [&Changes](TObject *) { ++Changes; };
  Type(List.Handle(), L"\b");
  EXPECT_EQ(List.Filter(), L"б");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(List.ItemIndex(), 2);
}

TEST_F(CommonCombo, AnEditBoxCompletesTheTypedBeginningWithTheRestOfTheItemSelected) {
  TTypedBox &Edit = Box(csDropDown, Names);
  COMBOBOXINFO Info{sizeof Info};
  GetComboBoxInfo(Edit.Handle(), &Info);
  ASSERT_TRUE(Info.hwndItem);
  Type(Info.hwndItem, L"бо");
  // The part typed keeps the case it was typed in.
  EXPECT_EQ(Edit.Text(), L"борис");
  EXPECT_EQ(Edit.ItemIndex(), 2);
  const LRESULT Selection = SendMessageW(Edit.Handle(), CB_GETEDITSEL, 0, 0);
  EXPECT_EQ(LOWORD(Selection), 2);
  EXPECT_EQ(HIWORD(Selection), 5);
}

// The list drops DropDownCount rows at most and one at least: the window is sized for them just
// before it drops.
TEST_F(CommonCombo, TheDroppedListShowsItsRowsUpToTheDropDownCountAndAtLeastOne) {
  struct TCase {
    int Items, Rows;
  };
  for (const TCase &C : {TCase{0, 1}, TCase{3, 3}, TCase{20, 14}}) {
    SCOPED_TRACE(C.Items);
    std::vector<std::wstring> Texts;
    for (int i = 0; i < C.Items; ++i)
      Texts.push_back(L"Пункт " + std::to_wstring(i));
    TTypedBox &List = Box(csOwnerDrawFixed, Texts);
    List.SetDroppedDown(true);
    COMBOBOXINFO Info{sizeof Info};
    GetComboBoxInfo(List.Handle(), &Info);
    ASSERT_TRUE(IsWindowVisible(Info.hwndList));
    RECT Rows;
    GetClientRect(Info.hwndList, &Rows);
    EXPECT_EQ(Rows.bottom, C.Rows * List.GetItemHeight());
    List.SetDroppedDown(false);
    delete &List;
  }
}

TEST_F(CommonCombo, ItemsAreReadWholeWhateverTheirLengthAndBadIndexesAreTold) {
  TTypedBox &List = Box(csDropDownList, {});
  const std::wstring Long(5000, L'Ж');
  List.Items().Add(L"Короткий");
  List.Items().Add(Long);
  EXPECT_EQ(List.Items().Strings(1), Long);
  EXPECT_EQ(List.Items().Strings(0), L"Короткий");
  EXPECT_EQ(List.Items().Strings(7), L"");
  EXPECT_THROW(List.Items().Objects(7), EStringListError);
}

TEST_F(CommonCombo, ANewStyleMakesTheWindowAgainWithItsItemsAndSelection) {
  TTypedBox &List = Box(csDropDownList, Names);
  int Marker = 0;
  List.Items().SetObjects(2, reinterpret_cast<TObject *>(&Marker));
  List.SetItemIndex(2);
  const HWND Old = List.Handle();
  List.SetStyle(csOwnerDrawFixed);
  EXPECT_NE(List.Handle(), Old);
  EXPECT_EQ(List.Items().Count(), 4);
  EXPECT_EQ(List.Items().Strings(3), L"Вега");
  EXPECT_EQ(List.Items().Objects(2), reinterpret_cast<TObject *>(&Marker));
  EXPECT_EQ(List.ItemIndex(), 2);
}

// The face under the program's skins: the box takes its section's hot colour and shows the skin's
// drop-down glyph where the button lies; without a skin the system paints the box.
struct SkinnedFamily : ::testing::Test {
  TsSkinManager Manager{nullptr};
  // Owned by the application, so that the manager's broadcasts reach it.
  TForm *Form = new TForm(Application());

  void SetUp() override {
    Form->SetBounds(0, 0, 300, 120);
    Form->Show();
  }
  void TearDown() override {
    Free(Form);
    Application()->ProcessMessages();
  }
  TsComboBoxEx &Box() {
    auto *Box = Create<TsComboBoxEx>(Form);
    Box->SkinData->SetSkinManager(&Manager);
    Box->SetBounds(10, 10, 160, 22);
    Box->SetParent(Form);
    Box->Items().Add(L"Пункт");
    Application()->ProcessMessages();
    return *Box;
  }
  static std::unique_ptr<TBitmap> Picture(TWinControl &Control) {
    auto Shot = std::make_unique<TBitmap>(Control.Width(), Control.Height(), pf24bit);
    Control.Perform(WM_PAINT, reinterpret_cast<WPARAM>(Shot->Canvas().Handle()), 0);
    return Shot;
  }
  // Whether the glyph's first state is on the picture at Where, pixel for pixel.
  ::testing::AssertionResult ShowsGlyph(TBitmap &Shot, const TsCommonData &SkinData, TPoint Where) {
    const int Index = Manager.GetMaskIndex(SkinData.SkinIndex, SkinData.SkinSection(), L"GLYPHMASK");
    if (!Manager.IsValidMaskIndex(Index)) return ::testing::AssertionFailure() << "no glyph in the skin";
    const TsMaskData &Mask = Manager.Masks[Index];
    TBitmap Alone(MaskSize(Mask).X, MaskSize(Mask).Y, pf24bit);
    FillSolidRect(Alone.Canvas().Handle(), {0, 0, Alone.Width(), Alone.Height()}, KeyColor);
    DrawStateGlyph(Alone, {0, 0}, 0, 1, Mask);
    int Compared = 0;
    for (int Y = 0; Y < Alone.Height(); ++Y)
      for (int X = 0; X < Alone.Width(); ++X) {
        const COLORREF Own = Alone.Canvas().Pixel(X, Y);
        if (Own == static_cast<COLORREF>(KeyColor)) continue;
        ++Compared;
        if (Shot.Canvas().Pixel(Where.X + X, Where.Y + Y) != Own)
          return ::testing::AssertionFailure() << "differs at " << X << "," << Y;
      }
    if (!Compared) return ::testing::AssertionFailure() << "the glyph is all transparent";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(SkinnedFamily, TheFaceComesFromTheInternalSkinAndFromLagoonAndIsPlainWithout) {
  struct TSkin {
    std::wstring Folder, Name;
  };
  // The internal skin through its folder twin; Lagoon from the program's own skin folder.
  for (const TSkin &S : {TSkin{RepoPath(L"tests\\skin\\data"), L"Emberline"}, TSkin{L"Skins", L"Lagoon"}}) {
    SCOPED_TRACE(WideToUtf8(S.Name));
    Manager.SetSkinDirectory(S.Folder);
    Manager.SetSkinName(S.Name);
    Manager.SetActive(true);
    ASSERT_TRUE(Manager.LoadedSkin->Active);
    TsComboBoxEx &Shown = Box();
    ASSERT_TRUE(Shown.SkinData->IsSkinned());
    const TsGeneralData &Section = Manager.Sections[Shown.SkinData->SkinIndex];
    const auto Shot = Picture(Shown);
    EXPECT_EQ(Shown.Color(), Section.HotColor);
    const TRect Button = Shown.ButtonRect();
    EXPECT_TRUE(ShowsGlyph(*Shot, *Shown.SkinData, {Button.Left, Button.Top}));
    Manager.SetActive(false);
    Application()->ProcessMessages();
    EXPECT_EQ(Shown.Color(), clWindow);
    EXPECT_EQ(Shown.Font.Color(), clWindowText);
    EXPECT_TRUE(Shown.ButtonRect().Width() == 0);
    // The system's own button, in the face colour of buttons.
    const auto Plain = Picture(Shown);
    const int ButtonX = Shown.Width() - GetSystemMetrics(SM_CXVSCROLL) / 2 - 2;
    EXPECT_EQ(Plain->Canvas().Pixel(ButtonX, 4), GetSysColor(COLOR_BTNFACE));
    delete &Shown;
  }
}

TEST_F(CommonCombo, CreatingAndDestroyingBoxesGivesEveryHandleBack) {
  const auto Cycle = [this] {
    TsComboBoxEx &Shown = Box<TsComboBoxEx>(csOwnerDrawVariable, Names);
    Shown.SetItemIndex(1);
    Shown.SetFocus();
    Shown.Repaint();
    delete &Shown;
  };
  const TCountsAround Counts = CountsAround(Cycle, 100);
  EXPECT_EQ(Counts.After, Counts.Before);
}

} // namespace
