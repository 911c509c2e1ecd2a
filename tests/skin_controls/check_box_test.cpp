// The skinned check box: a face built from its section and the skin's check masks and kept until what it
// shows changes; glyph state and side; clicks, the space key and read-only boxes; its size fitted to
// glyph and caption.
#include "skin/controls/sCheckBox.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "tests/skin_controls/shown_form_fixture.h"
#include "ui/ImageList.h"

#include <functional>
#include <memory>
#include <span>

namespace {

constexpr TColor Face = 0x00E0D0C0, HotFace = 0x00F0E0D0;
// The check masks' state pictures: normal, hot, pressed.
constexpr TColor CheckedStates[] = {0x000000C0, 0x0000C000, 0x00C00000};
constexpr TColor UncheckedStates[] = {0x00404040, 0x00505050, 0x00606060};
constexpr int GlyphSize = 12;

// An own picture of three states side by side over black mask rows, so that each state shows whole.
TsMaskData CheckMask(const wchar_t *Property, const TColor (&States)[3]) {
  TsMaskData Mask;
  Mask.SectionName = L"GLOBALINFO";
  Mask.PropertyName = Property;
  Mask.Bmp = std::make_unique<TBitmap>(3 * GlyphSize, 2 * GlyphSize, pf24bit);
  for (int State = 0; State < 3; ++State) {
    Mask.Bmp->Canvas().Brush.Color = States[State];
    Mask.Bmp->Canvas().FillRect({State * GlyphSize, 0, (State + 1) * GlyphSize, GlyphSize});
  }
  Mask.Bmp->Canvas().Brush.Color = 0;
  Mask.Bmp->Canvas().FillRect({0, GlyphSize, 3 * GlyphSize, 2 * GlyphSize});
  Mask.R = {0, 0, 3 * GlyphSize, 2 * GlyphSize};
  Mask.ImageCount = 3;
  Mask.MaskType = 1;
  return Mask;
}

struct CheckBox : ShownSkinnedForm {
  void SetUp() override {
    ShownSkinnedForm::SetUp();
    Manager.Masks.push_back(CheckMask(L"BOXCHECKED", CheckedStates));
    Manager.Masks.push_back(CheckMask(L"BOXUNCHECKED", UncheckedStates));
    UseSections({PlainSection(L"GLOBALINFO", Face, Face), PlainSection(L"CHECKBOX", Face, HotFace)});
  }
  TsCheckBox *NewBox(const wchar_t *Caption = L"Летнее время", TAlignment Side = taRightJustify) {
    auto *Box = NewComponent<TsCheckBox>(Form);
    Box->SkinData->SetSkinManager(&Manager);
    Box->SetBounds(10, 10, 150, 20);
    Box->SetAlignment(Side);
    Box->SetCaption(Caption);
    Box->SetParent(Form);
    Box->Loaded();
    Box->HandleNeeded();
    return Box;
  }
  TColor GlyphColor(TsCheckBox *Box) {
    auto Shot = Picture(*Box);
    const TRect R = Box->GlyphRect();
    return At(*Shot, R.Left + GlyphSize / 2, R.Top + GlyphSize / 2);
  }
};

// The face is kept between paints: a section changed behind the box's back does not show until the
// box changes in a way that shows, which builds the face again, on the new section.
TEST_F(CheckBox, KeepsItsFaceUntilSomethingItShowsChanges) {
  TsCheckBox *Box = NewBox();
  const auto Background = [&] {
    auto Shot = Picture(*Box);
    return At(*Shot, 0, 1);
  };
  const std::pair<const char *, std::function<void()>> Changes[] = {
      {"checked", [&] { Box->SetChecked(true); }},
      {"caption", [&] { Box->SetCaption(L"Декретное время"); }},
      {"font colour", [&] { Box->Font.SetColor(clRed); }},
      {"font", [&] { Box->Font.SetStyle(fsBold); }},
      {"size", [&] { Box->SetBounds(Box->Left(), Box->Top(), Box->Width(), Box->Height() + 2); }},
      {"mouse over", [&] { Box->Perform(CM_MOUSEENTER); }},
      {"focus", [&] { Box->SetFocus(); }},
      {"pressed", [&] { Box->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }},
      {"released", [&] { Box->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5)); }},
      {"side", [&] { Box->SetAlignment(taLeftJustify); }},
      {"read-only", [&] { Box->ReadOnly = true; }},
      {"disabled", [&] { Box->SetEnabled(false); }},
      {"skin refreshed",
       [&] {
         Box->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRefresh),
                      reinterpret_cast<LPARAM>(&Manager));
       }},
  };
  TsGeneralData &Section = Manager.Sections[Manager.GetSkinIndex(L"CHECKBOX")];
  TColor Shade = 0x00405060;
  for (const auto &[Name, Change] : Changes) {
    const TColor Before = Background();
    Shade += 0x00080808;
    Section.Color = Section.HotColor = Shade;
    EXPECT_EQ(Background(), Before) << Name << ": the face is kept";
    Change();
    EXPECT_NE(Background(), Before) << Name << ": the face is built again";
  }
}

TEST_F(CheckBox, GlyphShowsTheStateAndStandsOnTheSideTheAlignmentGives) {
  TsCheckBox *Left = NewBox(L"Декретное время", taRightJustify);
  TsCheckBox *Right = NewBox(L"Декретное время", taLeftJustify);
  EXPECT_EQ(Left->GlyphRect().Left, 2);
  EXPECT_EQ(Right->GlyphRect().Right, Right->Width() - 2);
  for (TsCheckBox *Box : {Left, Right}) {
    Box->SetChecked(true);
    EXPECT_EQ(GlyphColor(Box), CheckedStates[0]);
    Box->SetFocus();
    EXPECT_EQ(GlyphColor(Box), CheckedStates[1]); // hot while focused
    Box->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(GlyphColor(Box), CheckedStates[2]); // pressed
    Box->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(GlyphColor(Box), UncheckedStates[1]);
  }
}

TEST_F(CheckBox, ClicksAndTheSpaceKeyToggleOnceAndAReadOnlyBoxIgnoresThem) {
  TsCheckBox *Box = NewBox();
  int Clicks = 0, Downs = 0;
  Box->OnClick = [&](TObject *) { ++Clicks; };
  Box->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int, int) { ++Downs; };
  Box->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  Box->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(Box->Checked());
  Box->Perform(WM_KEYDOWN, VK_SPACE, 0);
  Box->Perform(WM_KEYUP, 'A', 0); // any key's release ends the press
  Box->Perform(WM_KEYUP, VK_SPACE, 0);
  EXPECT_FALSE(Box->Checked());
  EXPECT_EQ(Clicks, 2);
  // Leaving the box with the button down cancels the press.
  Box->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  Box->Perform(CM_MOUSELEAVE);
  Box->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(Box->Checked());
  Box->ReadOnly = true;
  for (UINT Msg : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
    Box->Perform(Msg, 0, MAKELPARAM(5, 5));
  Box->Perform(WM_KEYDOWN, VK_SPACE, 0);
  Box->Perform(WM_KEYUP, VK_SPACE, 0);
  EXPECT_FALSE(Box->Checked());
  EXPECT_EQ(Clicks, 2);
  EXPECT_EQ(Downs, 2);
}

// Space held while Tab leaves the box: the press ends with the focus, so the key-up that a later
// Shift+Tab brings back does not toggle the box, and it shows no pressed glyph meanwhile.
TEST_F(CheckBox, APressEndsWhenTheBoxLosesTheFocus) {
  TsCheckBox *Box = NewBox();
  TsCheckBox *Next = NewBox(L"Другой");
  Next->SetTop(40);
  Box->SetFocus();
  Box->Perform(WM_KEYDOWN, VK_SPACE, 0);
  Next->SetFocus();
  EXPECT_FALSE(Box->Pressed());
  EXPECT_EQ(GlyphColor(Box), UncheckedStates[0]);
  Box->SetFocus();
  Box->Perform(WM_KEYUP, VK_TAB, 0);
  EXPECT_FALSE(Box->Checked());
  EXPECT_FALSE(Next->Checked());
}

TEST_F(CheckBox, FitsItselfToGlyphAndCaptionAndTakesSixteenPixelsForAMissingMask) {
  TsCheckBox *Box = NewBox(L"");
  EXPECT_EQ(Box->Width(), GlyphSize + 4);
  EXPECT_EQ(Box->Height(), GlyphSize + 2);
  Manager.Masks.clear();
  Manager.UpdateFixedIndexes();
  Box->SetCaption(L"Летнее время");
  SIZE Text{};
  GetTextSize(Box->Font.Handle(), L"Летнее время", Text);
  EXPECT_EQ(Box->Width(), 16 + 4 + Text.cx + 5);
  EXPECT_EQ(Box->Height(), std::max<int>(16, Text.cy + 4) + 2);
}

TEST_F(CheckBox, WithoutTheSkinTheSystemBoxShowsTheState) {
  TsCheckBox *Box = NewBox();
  Box->SetChecked(true);
  Manager.LoadedSkin->Active = false;
  Box->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
               reinterpret_cast<LPARAM>(&Manager));
  EXPECT_EQ(SendMessageW(Box->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  Box->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  Box->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(WaitFor([&] { return !Box->Checked(); }));
}

// A strip drawn by tools/gen_check_box_strips.py, embedded in the test program: 16 x 16 glyphs whose
// box has a colour of its own per strip and state, a two-pixel clear margin and a ring of ink mixed
// half and half with the face.
std::unique_ptr<TBitmap> Strip(const wchar_t *Name) {
  const HRSRC Info = FindResourceW(nullptr, Name, MAKEINTRESOURCEW(10));
  const auto *Bytes = static_cast<const uint8_t *>(LockResource(LoadResource(nullptr, Info)));
  auto Bmp = std::make_unique<TBitmap>();
  Bmp->LoadFromBytes(std::span(Bytes, SizeofResource(nullptr, Info)));
  return Bmp;
}
constexpr int StripGlyph = 16;
const TColor CheckedBoxes[] = {MakeRGB(40, 120, 200), MakeRGB(60, 160, 240), MakeRGB(20, 80, 140)};
const TColor UncheckedBoxes[] = {MakeRGB(200, 200, 190), MakeRGB(230, 230, 210), MakeRGB(160, 160, 150)};
// A strip pixel S over the face pixel D through mask value M: each channel (D * M + S * (256 - M)) / 256.
TColor Through(TColor D, TColor S, int M) {
  auto Channel = [&](int Shift) {
    return (((D >> Shift & 0xFF) * M + (S >> Shift & 0xFF) * (256 - M)) / 256) << Shift;
  };
  return static_cast<TColor>(Channel(0) | Channel(8) | Channel(16));
}
// The clear margin is key colour over white mask rows; the ring is ink (0, 0, 96) over mid-grey ones.
const TColor ClearMargin = Through(Face, KeyColor, 255), HalfRing = Through(Face, MakeRGB(0, 0, 96), 128);

// Own strips and an image list's strips take the place of the skin's check masks: the box sizes itself
// to them, and each state shows its own cell through the cell's mask rows.
TEST_F(CheckBox, OwnStripsAndImageListStripsShowTheirStateThroughTheirMaskRows) {
  const auto Checked = Strip(L"CHECKEDSTRIP"), Unchecked = Strip(L"UNCHECKEDSTRIP");
  ASSERT_EQ(Checked->Width(), 3 * StripGlyph);
  auto *List = NewComponent<TCustomImageList>(Form);
  List->SetWidth(3 * StripGlyph);
  List->SetHeight(2 * StripGlyph);
  List->Add(*Unchecked, nullptr);
  List->Add(*Checked, nullptr);
  const std::pair<const char *, std::function<void(TsCheckBox &)>> Sources[] = {
      {"own strips",
       [&](TsCheckBox &Box) {
         Box.SetGlyphChecked(*Checked);
         Box.SetGlyphUnChecked(*Unchecked);
       }},
      {"image list",
       [&](TsCheckBox &Box) {
         Box.SetImgUnchecked(0);
         Box.SetImgChecked(1);
         Box.SetImages(List);
       }},
  };
  for (const auto &[Name, Give] : Sources) {
    TsCheckBox *Box = NewBox(L"");
    Give(*Box);
    EXPECT_EQ(Box->Width(), StripGlyph + 4) << Name;
    EXPECT_EQ(Box->Height(), StripGlyph + 2) << Name;
    const TRect R = Box->GlyphRect();
    ASSERT_EQ(R.Width(), StripGlyph) << Name;
    auto Shot = Picture(*Box);
    EXPECT_EQ(At(*Shot, R.Left + 4, R.Top + 4), UncheckedBoxes[0]) << Name;
    EXPECT_EQ(At(*Shot, R.Left, R.Top), ClearMargin) << Name << ": the clear margin shows the face";
    EXPECT_EQ(At(*Shot, R.Left + 2, R.Top + 2), HalfRing) << Name;
    Box->SetChecked(true);
    Shot = Picture(*Box);
    EXPECT_EQ(At(*Shot, R.Left + 4, R.Top + 4), CheckedBoxes[0]) << Name;
    Box->SetFocus();
    Shot = Picture(*Box);
    EXPECT_EQ(At(*Shot, R.Left + 4, R.Top + 4), CheckedBoxes[1]) << Name << ": hot";
    Box->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    Shot = Picture(*Box);
    EXPECT_EQ(At(*Shot, R.Left + 4, R.Top + 4), CheckedBoxes[2]) << Name << ": pressed";
    Box->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Shot = Picture(*Box);
    EXPECT_EQ(At(*Shot, R.Left + 4, R.Top + 4), UncheckedBoxes[1]) << Name;
    delete Box;
  }
}

// The image list serves only while both indexes are at least 0, and is forgotten when freed; the skin's
// check masks serve again then.
TEST_F(CheckBox, ANegativeImageIndexOrAFreedImageListGivesTheSkinsGlyphBack) {
  auto *List = NewComponent<TCustomImageList>(Form);
  List->SetWidth(3 * StripGlyph);
  List->SetHeight(2 * StripGlyph);
  List->Add(*Strip(L"UNCHECKEDSTRIP"), nullptr);
  TsCheckBox *Box = NewBox();
  Box->SetImages(List);
  EXPECT_EQ(Box->GlyphRect().Width(), StripGlyph);
  Box->SetImgChecked(-1);
  EXPECT_EQ(Box->GlyphRect().Width(), GlyphSize);
  EXPECT_EQ(GlyphColor(Box), UncheckedStates[0]);
  Box->SetImgChecked(0);
  EXPECT_EQ(GlyphColor(Box), UncheckedBoxes[0]);
  delete List;
  EXPECT_EQ(Box->Images(), nullptr);
  EXPECT_EQ(GlyphColor(Box), UncheckedStates[0]);
}

TEST_F(CheckBox, BoxesPaintedAndFreedGiveBackTheirResources) {
  delete NewBox();
  const TResourceCounts Before = CountResources();
  for (int i = 0; i < 20; ++i) {
    TsCheckBox *Box = NewBox();
    Picture(*Box);
    Box->SetEnabled(false);
    Picture(*Box);
    delete Box;
  }
  Application()->ProcessMessages();
  EXPECT_EQ(CountResources(), Before);
}

} // namespace
