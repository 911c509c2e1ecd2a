// A form whose layout gives its skinned title an icon of its own and two extra buttons, under Xvfb:
// the window shows the icon's and the buttons' pictures, a button turns hot under the mouse and
// pressed on a press, and tells its owner of a left press and of the release on the same button.
#include "tests/resource_counts.h"
#include "tests/skin_forms/form_fixture.h"

#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"
#include "ui/LayoutReader.h"

#include <windowsx.h>

#include <memory>
#include <vector>

namespace {

const char *const TitledLayout = R"(Titled: TForm {
  Caption = "Окно с кнопками"
  Left = 40 Top = 40 Width = 360 Height = 200
  sSkinProvider1: TsSkinProvider {
    TitleIcon.Glyph = file("images/star_table_calculate.bmp")
    TitleButtons = <
      item { Name = "Save" Glyph = file("images/star_table_save.bmp") OnMouseDown = TitleDown OnMouseUp = TitleUp }
      item { Name = "Ruler" UseSkinData = false Glyph = file("images/ruler_left.bmp") OnMouseUp = TitleUp }
    >
  }
})";

std::unique_ptr<TBitmap> Picture(const wchar_t *Path) {
  auto Bmp = std::make_unique<TBitmap>();
  Bmp->LoadFromBytes(EmbeddedFile(Path));
  return Bmp;
}

struct TEvent {
  char Kind;
  TObject *Sender;
  TMouseButton Button;
  int X, Y;
  bool operator==(const TEvent &) const = default;
};

struct TitleBarExtras : ::testing::Test {
  TErrorCatcher Errors;
  TsSkinManager Manager{nullptr};
  TForm *Form = nullptr;
  TsSkinProvider *Provider = nullptr;
  std::vector<TEvent> Events;
  // The pointer is put back where it was: other tests open menus where it would otherwise rest.
  POINT Pointer{};

  void SetUp() override {
    GetCursorPos(&Pointer);
    Manager.SetSkinDirectory(RepoPath(L"tests\\skin\\data"));
    Manager.SetSkinName(L"Emberline");
    ASSERT_TRUE(Manager.LoadedSkin->Active);
    Form = OpenTitled(Events);
    Provider = dynamic_cast<TsSkinProvider *>(Form->FindComponent(L"sSkinProvider1"));
    ASSERT_TRUE(Provider);
    MoveTo(Caption());
  }
  void TearDown() override {
    SetCursorPos(Pointer.x, Pointer.y);
    Free(Form);
    EXPECT_TRUE(Errors.Messages.empty());
  }

  static TForm *OpenTitled(std::vector<TEvent> &Events) {
    RegisterFormSkinClasses();
    TForm *Form = new TForm(Application());
    const auto Record = [&Events](char Kind) {
      return TMouseEvent([&Events, Kind](TObject *Sender, TMouseButton Button, TShiftState, int X, int Y) {
        Events.push_back({Kind, Sender, Button, X, Y});
      });
    };
    Form->RegisterMethod(L"TitleDown", Record('d'));
    Form->RegisterMethod(L"TitleUp", Record('u'));
    ReadComponentLayoutText(Form, TitledLayout);
    Form->Show();
    Application()->ProcessMessages();
    return Form;
  }

  HWND Wnd() const { return Form->WindowHandle(); }
  TsTitleButton *Button(int Index) const { return Provider->TitleButtons.Items(Index); }
  TRect Place(int Index) const { return Button(Index)->Button.Rect; }
  LPARAM ScreenPointIn(const TRect &R) const {
    RECT Window;
    GetWindowRect(Wnd(), &Window);
    return MAKELPARAM(Window.left + (R.Left + R.Right) / 2, Window.top + (R.Top + R.Bottom) / 2);
  }
  // The title beside the buttons.
  TRect Caption() const { return {Place(1).Left - 40, Place(1).Top, Place(1).Left - 20, Place(1).Bottom}; }
  int HitTest(const TRect &At) const {
    return static_cast<int>(SendMessageW(Wnd(), WM_NCHITTEST, 0, ScreenPointIn(At)));
  }
  // The pointer goes where the messages say, as a user's would: the system follows the real pointer
  // to tell when the mouse leaves the frame, and asks the frame what lies under it.
  void MoveTo(const TRect &At) {
    const LPARAM P = ScreenPointIn(At);
    SetCursorPos(GET_X_LPARAM(P), GET_Y_LPARAM(P));
    Post(WM_NCMOUSEMOVE, HitTest(At), At);
  }
  // As the system posts the mouse's messages to the window under it.
  void Post(UINT Message, int Code, const TRect &At) {
    PostMessageW(Wnd(), Message, Code, ScreenPointIn(At));
    Application()->ProcessMessages();
  }
  // The pixels the window shows in a rectangle of its frame.
  std::vector<COLORREF> Shown(const TRect &R) const {
    const window_dc DC(Wnd(), GetWindowDC);
    std::vector<COLORREF> Pixels;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X)
        Pixels.push_back(GetPixel(DC.get(), X, Y));
    return Pixels;
  }
  // Counts the picture's pixels the window does not show at Origin: those of its key colour must
  // show what lies behind, every other one must be there as it is.
  int Mismatches(TBitmap &Pic, TPoint Origin, COLORREF Key) const {
    const window_dc DC(Wnd(), GetWindowDC);
    int Wrong = 0;
    for (int Y = 0; Y < Pic.Height(); ++Y)
      for (int X = 0; X < Pic.Width(); ++X) {
        const COLORREF Own = Pic.Canvas().Pixel(X, Y);
        const COLORREF Seen = GetPixel(DC.get(), Origin.X + X, Origin.Y + Y);
        Wrong += (Own == Key ? Seen == Key : Seen != Own) ? 1 : 0;
      }
    return Wrong;
  }
};

TEST_F(TitleBarExtras, LayoutGivesTheIconAndTheButtons) {
  ASSERT_EQ(Provider->TitleButtons.Count(), 2);
  EXPECT_EQ(Button(0)->Name(), L"Save");
  EXPECT_TRUE(Button(0)->UseSkinData);
  EXPECT_EQ(Button(1)->Name(), L"Ruler");
  EXPECT_FALSE(Button(1)->UseSkinData);
  EXPECT_EQ(Provider->TitleIcon.Glyph.Width(), 16);
  // Only the button that asks for it wears the skin's button glyph.
  EXPECT_GE(Button(0)->Button.MaskIndex, 0);
  EXPECT_EQ(Button(1)->Button.MaskIndex, -1);
}

TEST_F(TitleBarExtras, WindowShowsTheOwnIconAndTheButtonGlyphs) {
  const TsFrameGeometry G = Provider->Geometry();
  const TRect Icon = IconRect(G);
  ASSERT_EQ(Icon.Width(), 16);
  EXPECT_EQ(Mismatches(*Picture(L"images/star_table_calculate.bmp"), {Icon.Left, Icon.Top}, RGB(255, 0, 255)),
            0);

  const TRect Close = Provider->Buttons[sbClose].Rect;
  const wchar_t *Glyphs[] = {L"images/star_table_save.bmp", L"images/ruler_left.bmp"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const TRect R = Place(i);
    EXPECT_EQ(R.Top, Close.Top);
    EXPECT_EQ(R.Right, Close.Left - 1 - (G.ButtonWidth + 1) * (SystemButtonCount(G) - 1 + i));
    const std::unique_ptr<TBitmap> Glyph = Picture(Glyphs[i]);
    const TPoint Centred{R.Left + (R.Width() - 16) / 2, R.Top + (R.Height() - 16) / 2};
    EXPECT_EQ(Mismatches(*Glyph, Centred, ColorToRGB(Glyph->TransparentColor())), 0);
  }
}

TEST_F(TitleBarExtras, ButtonTurnsHotPressedAndTellsItsPressAndReleaseOnce) {
  const TRect R = Place(0);
  const std::vector<COLORREF> Normal = Shown(R);

  EXPECT_EQ(HitTest(R), htTitleButton);
  MoveTo(R);
  EXPECT_EQ(Button(0)->Button.State, 1);
  const std::vector<COLORREF> Hot = Shown(R);
  EXPECT_NE(Hot, Normal);

  Post(WM_NCLBUTTONDOWN, htTitleButton, R);
  EXPECT_EQ(Button(0)->Button.State, 2);
  const std::vector<COLORREF> Pressed = Shown(R);
  EXPECT_NE(Pressed, Hot);
  Post(WM_NCLBUTTONUP, htTitleButton, R);
  EXPECT_NE(Button(0)->Button.State, 2);
  EXPECT_NE(Shown(R), Pressed);
  MoveTo(Caption());
  EXPECT_EQ(Button(0)->Button.State, 0);
  EXPECT_EQ(Shown(R), Normal);

  RECT Window;
  GetWindowRect(Wnd(), &Window);
  const int X = Window.left + (R.Left + R.Right) / 2, Y = Window.top + (R.Top + R.Bottom) / 2;
  EXPECT_EQ(Events, (std::vector<TEvent>{{'d', Button(0), mbLeft, X, Y}, {'u', Button(0), mbLeft, X, Y}}));
}

TEST_F(TitleBarExtras, ReleaseActsOnlyOnTheButtonPressed) {
  EXPECT_EQ(HitTest(Place(1)), htTitleButton + 1);
  MoveTo(Place(0));
  Post(WM_NCLBUTTONDOWN, htTitleButton, Place(0));
  MoveTo(Place(1));
  Post(WM_NCLBUTTONUP, htTitleButton + 1, Place(1));
  // The first is no longer pressed, the one under the mouse is hot.
  EXPECT_EQ(Button(0)->Button.State, 0);
  EXPECT_EQ(Button(1)->Button.State, 1);
  // Nothing is pressed any more: a later release on the first button does nothing either.
  MoveTo(Place(0));
  Post(WM_NCLBUTTONUP, htTitleButton, Place(0));
  ASSERT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0].Kind, 'd');

  // A disabled button is caption to the mouse, and a press given to it does not make it act.
  Button(1)->Enabled = false;
  EXPECT_EQ(HitTest(Place(1)), HTCAPTION);
  MoveTo(Place(1));
  Post(WM_NCLBUTTONDOWN, htTitleButton + 1, Place(1));
  Post(WM_NCLBUTTONUP, htTitleButton + 1, Place(1));
  EXPECT_EQ(Events.size(), 1u);
}

TEST(TitleBarExtrasRounds, OpenedAndClosedAgainGiveBackWhatTheyTook) {
  TsSkinManager Manager(nullptr);
  Manager.SetSkinDirectory(RepoPath(L"tests\\skin\\data"));
  Manager.SetSkinName(L"Emberline");
  std::vector<TEvent> Events;
  const auto Round = [&Events] {
    TForm *Form = TitleBarExtras::OpenTitled(Events);
    auto *Provider = dynamic_cast<TsSkinProvider *>(Form->FindComponent(L"sSkinProvider1"));
    Provider->SetHotButton(htTitleButton + 1);
    SendMessageW(Form->WindowHandle(), WM_NCACTIVATE, FALSE, 0);
    Free(Form);
    Application()->ProcessMessages();
  };
  Round();
  const TResourceCounts Start = CountResources();
  for (int i = 0; i < 10; ++i)
    Round();
  EXPECT_EQ(CountResources(), Start);
}

} // namespace
