// The image combo box: rows of the dropped list indented 16 pixels per level with their images, the
// highlight of a selected row as wide as its text, the selected image of a selected row, and the
// closed box showing the chosen item's image at its base place, highlighted while it has the focus.
#include <gtest/gtest.h>

#include "skin/controls/sComboBoxEx.h"
#include "skin/controls/sControlClasses.h"
#include "skin/sPainting.h"
#include "tests/skin_controls/tiny_skin.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/LayoutReader.h"

#include <memory>

namespace {

constexpr int ImageSize = 16, RowWidth = 200, RowHeight = 16, BoxHeight = 22;
const TColor ImageColors[] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0, 0xC000C0, 0xC0C000};

struct ImageCombo : ::testing::Test {
  TTinySkin Skin;
  TForm *Form = new TForm(nullptr);
  TImageList *Images = nullptr;

  void SetUp() override {
    Form->SetBounds(0, 0, 320, 200);
    Form->Show();
    Images = Create<TImageList>(Form);
    for (TColor Color : ImageColors) {
      TBitmap Image(ImageSize, ImageSize, pf24bit);
      FillSolidRect(Image.Canvas().Handle(), {0, 0, ImageSize, ImageSize}, Color);
      Images->Add(Image, nullptr);
    }
  }
  void TearDown() override {
    delete Form;
    Application()->ProcessMessages();
  }
  TsComboBoxEx &Box(bool WithImages = true) {
    auto *Box = Create<TsComboBoxEx>(Form);
    Box->SkinData->SetSkinManager(&Skin.Manager);
    Box->SetBounds(10, 10, 200, BoxHeight);
    if (WithImages) Box->SetImages(Images);
    struct TItem {
      const wchar_t *Caption;
      int Image, Selected, Indent;
    };
    for (const TItem &Item : {TItem{L"Корень", 0, -1, -1}, TItem{L"Папка", 1, -1, 0},
                              TItem{L"Глубже", 2, 5, 2}, TItem{L"Ещё", 3, -1, 1}})
      Box->ItemsEx().AddItem(Item.Caption, Item.Image, Item.Selected, -1, Item.Indent, nullptr);
    Box->SetParent(Form);
    Application()->ProcessMessages();
    return *Box;
  }
  // A row of the dropped list as the box draws it when the system asks, into a bitmap.
  std::unique_ptr<TBitmap> Row(TsComboBoxEx &Box, int Index, UINT State) {
    auto Shot = std::make_unique<TBitmap>(RowWidth, RowHeight, pf24bit);
    DRAWITEMSTRUCT Item{ODT_COMBOBOX,
                        static_cast<UINT>(GetDlgCtrlID(Box.Handle())),
                        static_cast<UINT>(Index),
                        ODA_DRAWENTIRE,
                        State,
                        Box.Handle(),
                        Shot->Canvas().Handle(),
                        {0, 0, RowWidth, RowHeight},
                        0};
    SendMessageW(Form->Handle(), WM_DRAWITEM, Item.CtlID, reinterpret_cast<LPARAM>(&Item));
    return Shot;
  }
  static std::unique_ptr<TBitmap> Closed(TsComboBoxEx &Box) {
    auto Shot = std::make_unique<TBitmap>(Box.Width(), Box.Height(), pf24bit);
    Box.Perform(WM_PAINT, reinterpret_cast<WPARAM>(Shot->Canvas().Handle()), 0);
    return Shot;
  }
  static TColor At(TBitmap &Shot, int X, int Y) { return static_cast<TColor>(Shot.Canvas().Pixel(X, Y)); }
  // The image's distance from the box's top, and from a row's left before any indent: it is centred
  // in the height the system gave the box.
  static int ImageMargin(TsComboBoxEx &Box) { return (Box.Height() - ImageSize) / 2; }
};

TEST_F(ImageCombo, ANewBoxIsAnOwnerDrawnListOfItemsOfTheirOwnHeights) {
  TsComboBoxEx &Shown = Box();
  EXPECT_EQ(Shown.Style(), csOwnerDrawVariable);
  EXPECT_EQ(GetWindowLongW(Shown.Handle(), GWL_STYLE) & (CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE),
            static_cast<LONG>(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE));
  EXPECT_EQ(Shown.GetItemHeight(), 16);
  // The captions reached the window when it was made.
  ASSERT_EQ(Shown.Items().Count(), 4);
  EXPECT_EQ(Shown.Items().Strings(2), L"Глубже");
}

TEST_F(ImageCombo, RowsAreIndentedSixteenPixelsPerLevelWithTheirImages) {
  TsComboBoxEx &Shown = Box();
  struct TCase {
    int Index, Level;
  };
  // Levels -1 and 0 do not indent.
  for (const TCase &C : {TCase{0, 0}, TCase{1, 0}, TCase{2, 2}, TCase{3, 1}}) {
    SCOPED_TRACE(C.Index);
    const auto Shot = Row(Shown, C.Index, 0);
    const int ImageLeft = ImageMargin(Shown) + 16 * C.Level;
    EXPECT_EQ(At(*Shot, ImageLeft - 1, 8), ComboFaceColor);
    EXPECT_EQ(At(*Shot, ImageLeft, 8), ImageColors[C.Index]);
    EXPECT_EQ(At(*Shot, ImageLeft + ImageSize - 1, 8), ImageColors[C.Index]);
    EXPECT_EQ(At(*Shot, ImageLeft + ImageSize, 8), ComboFaceColor);
  }
}

TEST_F(ImageCombo, WithoutImagesNoLevelIndentsAndTheTextBeginsFivePixelsIn) {
  TsComboBoxEx &Shown = Box(false);
  const auto Selected = Row(Shown, 2, ODS_SELECTED);
  // The highlight begins 2 pixels before the text.
  EXPECT_EQ(At(*Selected, 2, 1), ComboFaceColor);
  EXPECT_EQ(At(*Selected, 3, 1), static_cast<TColor>(GetSysColor(COLOR_HIGHLIGHT)));
}

TEST_F(ImageCombo, ASelectedRowIsHighlightedUnderItsTextAloneAndShowsItsSelectedImage) {
  TsComboBoxEx &Shown = Box();
  const auto Shot = Row(Shown, 2, ODS_SELECTED);
  const int TextLeft = ImageMargin(Shown) + 32 + ImageSize + 5;
  const TColor Highlight = static_cast<TColor>(GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(At(*Shot, ImageMargin(Shown) + 32, 8), ImageColors[5]);
  EXPECT_EQ(At(*Shot, TextLeft - 3, 1), ComboFaceColor);
  EXPECT_EQ(At(*Shot, TextLeft - 1, 1), Highlight);
  // It ends 6 pixels after the text: far from the row's end.
  int Last = TextLeft;
  while (Last + 1 < RowWidth && At(*Shot, Last + 1, 1) == Highlight)
    ++Last;
  EXPECT_GT(Last, TextLeft + 10);
  EXPECT_LT(Last, RowWidth - 40);
  EXPECT_EQ(At(*Shot, RowWidth - 2, 1), ComboFaceColor);
  // Not selected, the same row shows its own image.
  EXPECT_EQ(At(*Row(Shown, 2, 0), ImageMargin(Shown) + 32, 8), ImageColors[2]);
}

TEST_F(ImageCombo, TheClosedBoxShowsTheChosenImageAtItsBasePlaceAndIsHighlightedWhileFocused) {
  TsComboBoxEx &Shown = Box();
  Shown.SetItemIndex(2);
  const auto Shot = Closed(Shown);
  // No indent and no selected image in the closed box.
  EXPECT_EQ(At(*Shot, ImageMargin(Shown) + 8, ImageMargin(Shown) + 8), ImageColors[2]);
  const int TextLeft = ImageMargin(Shown) + ImageSize + 3;
  EXPECT_EQ(At(*Shot, TextLeft + 1, ImageMargin(Shown) + 1), ComboFaceColor);
  Shown.SetFocus();
  Application()->ProcessMessages();
  EXPECT_EQ(At(*Closed(Shown), TextLeft + 1, ImageMargin(Shown) + 1),
            static_cast<TColor>(GetSysColor(COLOR_HIGHLIGHT)));
}

TEST_F(ImageCombo, ItemsAddedAfterTheWindowExistsShowOnceTheirCaptionsAreGiven) {
  TsComboBoxEx &Shown = Box();
  Shown.ItemsEx().AddItem(L"Новый", 4, -1, -1, 0, nullptr);
  EXPECT_EQ(Shown.Items().Count(), 4);
  Shown.UpdateItems();
  ASSERT_EQ(Shown.Items().Count(), 5);
  EXPECT_EQ(Shown.Items().Strings(4), L"Новый");
}

TEST_F(ImageCombo, ATallerImageListMakesTheItemsTallerAndAShorterOneLeavesThem) {
  TsComboBoxEx &Shown = Box(false);
  auto *Small = Create<TImageList>(Form);
  Small->SetHeight(12);
  Shown.SetImages(Small);
  EXPECT_EQ(Shown.GetItemHeight(), 16);
  auto *Tall = Create<TImageList>(Form);
  Tall->SetHeight(20);
  const HWND Old = Shown.Handle();
  Shown.SetImages(Tall);
  EXPECT_EQ(Shown.GetItemHeight(), 20);
  EXPECT_NE(Shown.Handle(), Old);
  EXPECT_EQ(Shown.Items().Count(), 4);
  // A freed list is forgotten.
  delete Tall;
  EXPECT_EQ(Shown.Images(), nullptr);
}

// A layout names the image combo box by its class and gives it its image list, whose taller images
// make the items taller.
TEST_F(ImageCombo, ALayoutBuildsOneWithItsImageList) {
  RegisterSkinControlClasses();
  ReadComponentLayoutText(Form, R"(Form1: TForm {
    Pictures: TImageList { Width = 24 Height = 24 }
    Folders: TsComboBoxEx { Left = 10 Top = 40 Width = 200 SkinData.SkinSection = "COMBOBOX" Images = Pictures }
  })");
  auto *Folders = dynamic_cast<TsComboBoxEx *>(Form->FindComponent(L"Folders"));
  ASSERT_NE(Folders, nullptr);
  EXPECT_EQ(Folders->Parent(), Form);
  EXPECT_EQ(Folders->Images(), Form->FindComponent(L"Pictures"));
  EXPECT_GE(Folders->GetItemHeight(), 24);
}

} // namespace
