// The skinned message dialog: its layout as built (not shown) against measurements made with the
// dialog's own font, its default and cancel buttons per set, its face painted from the skin's "DIALOG"
// section, the answers of the confirmation box, and the system's save-dialog title.
#include "tests/resource_counts.h"
#include "tests/skin_dialogs/dialog_fixture.h"

#include "skin/controls/sButton.h"
#include "skin/controls/sLabel.h"
#include "skin/controls/sScrollBar.h"
#include "skin/dialogs/sDialogClasses.h"
#include "skin/dialogs/sConfirmations.h"
#include "skin/dialogs/sDialogs.h"
#include "skin/forms/sSkinProvider.h"
#include "ui/Application.h"
#include "ui/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The dialog units of a font, measured here as a user's ruler would: the average letter and a line.
struct TFontUnits {
  // Pixels: X is the width of an average letter, Y the height of a line. The tests below take a
  // horizontal unit as a quarter of X and a vertical one as an eighth of Y.
  int X, Y;
};

// Averages the 26 capitals and 26 small letters. The integer division drops the fraction, so a
// string 371 pixels wide gives X = 7. Use is declared after DC and so destroyed before it: the
// font is out of the device context before the context goes.
TFontUnits UnitsOf(const TFont &Font) {
  const unique_hdc DC = MeasuringDC();
  select_object Use(DC.get(), Font.Handle());
  SIZE Size{};
  const std::wstring Letters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  GetTextExtentPoint32W(DC.get(), Letters.c_str(), 52, &Size);
  return {Size.cx / 52, Size.cy};
}

// Measures a single line: GetTextExtentPoint32W does not break at CR LF, so callers pass one line
// of a message and not the whole text.
SIZE TextSize(const TFont &Font, const std::wstring &Text) {
  const unique_hdc DC = MeasuringDC();
  select_object Use(DC.get(), Font.Handle());
  SIZE Size{};
  GetTextExtentPoint32W(DC.get(), Text.c_str(), static_cast<int>(Text.size()), &Size);
  return Size;
}

// Keeps the order of Components(), and the tests index the result by it: Buttons[0] is expected to
// be the leftmost button.
std::vector<TsBitBtn *> ButtonsOf(TForm *Form) {
  std::vector<TsBitBtn *> Buttons;
  for (TComponent *Component : Form->Components())
    if (auto *Button = dynamic_cast<TsBitBtn *>(Component)) Buttons.push_back(Button);
  return Buttons;
}

// Null both when no component has that name and when it is of another type, so an ASSERT_TRUE on
// the result checks the two at once.
template <class T> T *Part(TForm *Form, const wchar_t *Name) {
  return dynamic_cast<T *>(Form->FindComponent(Name));
}

// Keeps each form it builds until the test ends, so one test can build several and compare them
// without freeing any.
struct MessageDialog : SkinnedDialogs {
  TsMessageForm *Build(const std::wstring &Msg, TMsgDlgType Kind, TMsgDlgButtons Buttons,
                       const std::wstring &Title = L"") {
    Forms.push_back(CreateSkinMessageDialog(Title, Msg, Kind, Buttons));
    return Forms.back();
  }
  void TearDown() override {
    // The forms go before the base class looks at Errors, so a message reported while a form is
    // being destroyed fails the test too. It also puts their end before that of Manager, a member
    // of the fixture.
    for (TsMessageForm *Form : Forms)
      Free(Form);
    SkinnedDialogs::TearDown();
  }
  std::vector<TsMessageForm *> Forms;
};

} // namespace

TEST_F(MessageDialog, ConfirmationLaysOutIconTextAndCentredButtonsFromTheFontsUnits) {
  const std::wstring Text = L"chart.bmp\r\nFile exists. Overwrite?";
  TsMessageForm *Form = Build(Text, mtConfirmation, MsgDlgButtons({mbYes, mbNo}));
  const TFontUnits U = UnitsOf(Form->Font);
  // MulDiv rounds to the nearest whole number. With X = 7 and Y = 16 the margins are 28 and 24 and
  // the spacings 18 (from 17.5) and 20, so the text starts at 28 + 32 + 18 = 78.
  const int HorzMargin = MulDiv(16, U.X, 4), VertMargin = MulDiv(12, U.Y, 8);
  const int HorzSpacing = MulDiv(10, U.X, 4), VertSpacing = MulDiv(10, U.Y, 8);

  EXPECT_EQ(Form->Caption(), L"Confirm");
  EXPECT_EQ(Form->BorderStyle(), bsDialog);
  auto *Icon = Part<TImage>(Form, L"Image");
  ASSERT_TRUE(Icon);
  const RECT IconRect = Icon->BoundsRect();
  EXPECT_EQ(IconRect.left, HorzMargin);
  EXPECT_EQ(IconRect.top, VertMargin);
  EXPECT_EQ(IconRect.right - IconRect.left, 32);
  EXPECT_EQ(IconRect.bottom - IconRect.top, 32);

  // The text sits right of the icon, as wide as its longest line: its terminating zero is no glyph.
  auto *Message = Part<TsLabel>(Form, L"Message");
  ASSERT_TRUE(Message);
  EXPECT_EQ(Message->Caption(), Text);
  EXPECT_EQ(Message->Left(), HorzMargin + 32 + HorzSpacing);
  EXPECT_EQ(Message->Top(), VertMargin);
  EXPECT_EQ(Message->Width(), TextSize(Form->Font, L"File exists. Overwrite?").cx);

  const std::vector<TsBitBtn *> Buttons = ButtonsOf(Form);
  ASSERT_EQ(Buttons.size(), 2u);
  EXPECT_EQ(Buttons[0]->Name(), L"Yes");
  EXPECT_EQ(Buttons[1]->Name(), L"No");
  EXPECT_EQ(Buttons[0]->Caption(), L"&Yes");
  EXPECT_EQ(Buttons[0]->ModalResult, mrYes);
  EXPECT_EQ(Buttons[1]->ModalResult, mrNo);
  // The button row hangs from whichever ends lower, text or icon; a one-line text in a small font
  // ends above the icon's 32 pixels.
  const int TextBottom = std::max(Message->Top() + Message->Height(), Icon->Top() + 32);
  for (TsBitBtn *Button : Buttons) {
    EXPECT_EQ(Button->Top(), TextBottom + VertSpacing) << Button->Name();
    EXPECT_EQ(Button->Width(), MulDiv(50, U.X, 4)) << Button->Name();
    EXPECT_EQ(Button->Height(), MulDiv(14, U.Y, 8)) << Button->Name();
  }
  // The gap is four horizontal units, MulDiv(4, X, 4), which is X itself.
  EXPECT_EQ(Buttons[1]->Left() - (Buttons[0]->Left() + Buttons[0]->Width()), U.X);
  const int LeftGap = Buttons[0]->Left(), RightGap = Form->ClientWidth() - Buttons[1]->Left() - Buttons[1]->Width();
  // Centring halves the space left over; when that is odd, one side is a pixel wider than the
  // other.
  EXPECT_LE(std::abs(LeftGap - RightGap), 1);
  // The expected width comes from the text, so the message has to stay wider than the row of two
  // buttons for this to hold.
  EXPECT_EQ(Form->ClientWidth(), Message->Left() + Message->Width() + HorzMargin);
  EXPECT_EQ(Form->ClientHeight(), Buttons[0]->Top() + Buttons[0]->Height() + VertMargin);
}

TEST_F(MessageDialog, EachSetHasItsDefaultAndCancelButton) {
  // A lone OK answers both Enter and Escape. Abort, Retry, Ignore has a default but no cancel
  // button, and Ignore with All has neither.
  const struct {
    TMsgDlgButtons Set;
    const wchar_t *Default, *Cancel; // "" for none
  } Cases[] = {
      {MsgDlgButtons({mbYes, mbNo}), L"Yes", L"No"},
      {MsgDlgButtons({mbOK}), L"OK", L"OK"},
      {MsgDlgButtons({mbOK, mbCancel}), L"OK", L"Cancel"},
      {MsgDlgButtons({mbYes, mbNo, mbCancel}), L"Yes", L"Cancel"},
      {MsgDlgButtons({mbRetry, mbCancel}), L"Retry", L"Cancel"},
      {MsgDlgButtons({mbAbort, mbRetry, mbIgnore}), L"Retry", L""},
      {MsgDlgButtons({mbIgnore, mbAll}), L"", L""},
  };
  for (const auto &Case : Cases) {
    TsMessageForm *Form = Build(L"Текст", mtWarning, Case.Set);
    // Names are appended, not assigned, so a second default button would show up as "YesNo" and
    // fail the comparison instead of replacing the first.
    std::wstring Default, Cancel;
    for (TsBitBtn *Button : ButtonsOf(Form)) {
      if (Button->Default()) Default += Button->Name();
      if (Button->Cancel) Cancel += Button->Name();
    }
    EXPECT_EQ(Default, Case.Default) << Case.Set;
    EXPECT_EQ(Cancel, Case.Cancel) << Case.Set;
  }
}

TEST_F(MessageDialog, ButtonsKeepTheirKindsOrderAndWidenToTheLongestCaption) {
  // The set is written as Help, NoToAll, Yes, but the buttons must come out in the order of their
  // kinds. The mask adds bits 11 to 15, and these must produce no button: three are expected in
  // all.
  TsMessageForm *Form = Build(L"?", mtInformation, MsgDlgButtons({mbHelp, mbNoToAll, mbYes}) | 0xF800);
  const std::vector<TsBitBtn *> Buttons = ButtonsOf(Form);
  ASSERT_EQ(Buttons.size(), 3u);
  EXPECT_EQ(Buttons[0]->Name(), L"Yes");
  EXPECT_EQ(Buttons[1]->Name(), L"NoToAll");
  EXPECT_EQ(Buttons[2]->Name(), L"Help");
  // The widths are indexed by button kind. "No to All" is the longest of the three captions, and
  // its width applies to the whole row unless 50 horizontal units are more.
  const int Widest = ButtonCaptionWidths()[mbNoToAll];
  EXPECT_GE(Widest, TextSize(Form->Font, L"No to All").cx + 8);
  for (TsBitBtn *Button : Buttons)
    EXPECT_EQ(Button->Width(), std::max(Widest, MulDiv(50, UnitsOf(Form->Font).X, 4)));
  EXPECT_EQ(Form->Caption(), L"Information");
}

TEST_F(MessageDialog, CustomKindHasNoIconAndTheApplicationsTitle) {
  TsMessageForm *Form = Build(L"Без значка", mtCustom, MsgDlgButtons({mbOK}));
  EXPECT_FALSE(Form->FindComponent(L"Image"));
  EXPECT_EQ(Form->Caption(), Application()->Title());
  EXPECT_EQ(Part<TsLabel>(Form, L"Message")->Left(), MulDiv(16, UnitsOf(Form->Font).X, 4));
  // A title that is passed in wins over the application's, even for a dialog without buttons.
  EXPECT_EQ(Build(L"x", mtCustom, 0, L"Свой заголовок")->Caption(), L"Свой заголовок");
}

TEST_F(MessageDialog, NoButtonsAndALongTextWrappedAtHalfTheScreen) {
  std::wstring Long;
  for (int I = 0; I < 80; ++I)
    Long += L"слово ";
  TsMessageForm *Form = Build(Long, mtError, 0);
  EXPECT_TRUE(ButtonsOf(Form).empty());
  auto *Message = Part<TsLabel>(Form, L"Message");
  // The limit of half the screen holds for the label, not for the window, which adds icon, spacing
  // and margins. A height above two lines shows that the text really was wrapped.
  EXPECT_LE(Message->Width(), GetSystemMetrics(SM_CXSCREEN) / 2);
  EXPECT_GT(Message->Height(), 2 * UnitsOf(Form->Font).Y);
  // The window is as wide as icon and text alone.
  EXPECT_EQ(Form->ClientWidth(), Message->Left() + Message->Width() + MulDiv(16, UnitsOf(Form->Font).X, 4));
}

TEST_F(MessageDialog, IsPaintedFromTheDialogSection) {
  const TColor DialogColor = MakeRGB(30, 140, 90);
  // The colour is changed before the form is built and painted. Manager belongs to the fixture,
  // made anew for each test, so the change does not reach the others.
  Manager.Sections[Manager.GetSkinIndex(L"DIALOG")].Color = DialogColor;
  TsMessageForm *Form = Build(L"Окрашено", mtWarning, MsgDlgButtons({mbOK}));
  EXPECT_EQ(Form->SkinProvider->SkinData.SkinIndex, Manager.GetSkinIndex(L"DIALOG"));
  EXPECT_FALSE(Form->SkinProvider->MakeSkinMenu);
  Form->Show();
  // Lets the pending paint messages run; without it the pixel could be read before the face is
  // drawn.
  Application()->ProcessMessages();
  // Below the text, left of the button: nothing but the form's face.
  const window_dc DC(Form->WindowHandle(), GetDC);
  auto *Ok = Part<TsBitBtn>(Form, L"OK");
  EXPECT_EQ(GetPixel(DC.get(), 3, Ok->Top() + 2), ColorToRGB(DialogColor));
}

TEST_F(MessageDialog, ConfirmationAnswersNoOnEscapeAndYesOnEnterAndLeavesNothingBehind) {
  const auto Answer = [](WPARAM Key) {
    // The timer has to be set first, because AskYesNo does not return until the box is closed; the
    // timer then fires from inside the box's own message loop.
    PressWhenShown(L"Confirm", Key);
    return AskYesNo(L"chart.bmp\r\nFile exists. Overwrite?");
  };
  EXPECT_FALSE(Answer(VK_ESCAPE));
  EXPECT_TRUE(Answer(VK_RETURN));
  // Both answers have already been given once, so whatever is created on first use exists before
  // the counting starts.
  const TCountsAround Counts = CountsAround([&] { Answer(VK_ESCAPE); }, 5);
  EXPECT_EQ(Counts.Before, Counts.After);
}

TEST_F(MessageDialog, WarningAndErrorCloseOnEnter) {
  // The check is that the calls return: a box that ignored its key would keep its modal loop
  // running and the test would never get to SUCCEED.
  PressWhenShown(L"Warning", VK_RETURN);
  ShowWarning(L"C:\\Нет\\\r\nPath not found");
  PressWhenShown(L"Error", VK_ESCAPE);
  ShowError(L"Ошибка");
  SUCCEED();
}

TEST(SystemDialogStrings, SaveTitleIsTheSystemsOwnTextNeverEmpty) {
  // An identifier without a text gives an empty string, which the lines below use to tell whether
  // 385 is present; if it is not, the title must be the text of 1204.
  EXPECT_EQ(LoadSystemDialogString(0xFFF0), L"");
  const std::wstring Title = SystemSaveDialogTitle();
  EXPECT_FALSE(Title.empty());
  const std::wstring Own = LoadSystemDialogString(385);
  EXPECT_EQ(Title, Own.empty() ? LoadSystemDialogString(1204) : Own);
}

// The dialogs layer gives the skinned controls its error box: a skinned scroll bar's empty range is
// shown in the skinned "Error" window, not in the application's plain report.
TEST_F(MessageDialog, ScrollBarRangeErrorShowsTheSkinnedErrorBox) {
  RegisterSkinDialogClasses();
  // This form is not in Forms, so the test deletes it itself, and the bar with it.
  TForm *Form = new TForm(nullptr);
  auto *Bar = Create<TsScrollBar>(Form);
  Bar->SetName(L"Bar");
  Bar->SetParent(Form);
  Bar->HandleNeeded();
  bool Shown = false;
  // Inspect runs before the key is posted, so Shown proves that the box appeared. The
  // application's plain report would leave it false.
  PressWhenShown(L"Error", VK_RETURN, [&](HWND) { Shown = true; });
  Bar->SetParams(0, 5, 5);
  EXPECT_TRUE(Shown);
  EXPECT_EQ(Bar->Max(), 5);
  delete Form;
}
