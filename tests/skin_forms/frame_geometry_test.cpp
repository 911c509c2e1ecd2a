// What lies under the mouse in a skinned frame, and where its title buttons go, for the frames the
// program shows: a sizeable main window restored and maximised, a dialog-border child window; and
// the extra title buttons a form may add left of the system ones.
#include "skin/forms/sFormGeometry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The other builders start from this one directly or through Sizeable, Maximized or DialogChild,
// so a change here moves the coordinates the tests expect. Border serves both axes, and an
// IconWidth of 0 stands for a frame without an icon.
TsFrameGeometry Frame(int Width, int Height, int Border, int IconWidth, std::initializer_list<int> Buttons) {
  TsFrameGeometry G;
  G.Width = Width;
  G.Height = Height;
  G.FrameX = G.FrameY = Border;
  G.CaptionHeight = 19;
  G.IconWidth = G.IconHeight = IconWidth;
  // A listed button is both shown and enabled; a builder that needs a shown but disabled one
  // clears Enabled afterwards.
  for (int Kind : Buttons)
    G.Shown[Kind] = G.Enabled[Kind] = true;
  return G;
}

// A sizeable 400 x 300 window with icon, close, maximise and minimise buttons of 21 x 21 pixels.
TsFrameGeometry Sizeable() { return Frame(400, 300, 4, 16, {sbClose, sbMaximize, sbMinimize}); }

// The outer size includes the 4-pixel borders, so the right one begins at x 1284. The hit cases
// probe both sides of it: 1286 answers htTransparent, 1284 still htNowhere.
TsFrameGeometry Maximized() {
  TsFrameGeometry G = Frame(1288, 1000, 4, 16, {sbClose, sbMaximize, sbMinimize});
  G.Maximized = true;
  return G;
}

// A child window with a dialog border: close alone, no icon.
TsFrameGeometry DialogChild() { return Frame(300, 200, 3, 0, {sbClose}); }

TsFrameGeometry WithDisabledMaximize() {
  TsFrameGeometry G = Sizeable();
  // Shown stays true, so the button keeps its place while its hit falls back to the caption.
  G.Enabled[sbMaximize] = false;
  return G;
}

// At 160 wide the third button from the right starts at 160 - 4 - 3 * 22 = 90, which puts the hit
// case's x of 100 inside minimise.
TsFrameGeometry Minimized() {
  TsFrameGeometry G = Sizeable();
  G.Width = 160;
  G.Height = 24;
  G.Minimized = true;
  // Disabled on purpose: in a minimised frame this button restores the window, so it must answer
  // htMinButton even so, unlike the disabled maximise of a restored frame.
  G.Enabled[sbMinimize] = false;
  return G;
}

TsFrameGeometry WithGrip() {
  TsFrameGeometry G = Sizeable();
  G.HasGrip = true;
  // The grip's top left corner, 19 pixels in from the right and bottom edges of the 400 x 300
  // frame.
  G.Grip = {381, 281};
  return G;
}

// A multiple-document parent whose active child is maximised: the child's 15 x 15 buttons at the right
// end of the menu line below the title, close over x 380..394, restore 364..378, minimise 348..362,
// rows 24..38.
TsFrameGeometry WithMaximizedChild() {
  TsFrameGeometry G = Sizeable();
  G.ChildButtons = true;
  G.ChildButtonWidth = G.ChildButtonHeight = 15;
  // The menu line starts at 4 + 19 = 23. A 15-pixel button in its 18 pixels leaves 3 over, one of
  // them above, which gives the first button row 24.
  G.MenuRowHeight = 18;
  // Border, caption and menu line together, 41 pixels; it has to follow MenuRowHeight if that
  // changes.
  G.TopHeight = 4 + 19 + 18;
  return G;
}

// Three extra buttons, the middle one disabled: over x 308..329, 286..307 and 264..285 when restored.
const std::vector<bool> ExtraButtons{true, false, true};

TsFrameGeometry WithExtraButtons() {
  TsFrameGeometry G = Sizeable();
  // One entry for each extra button, counted from the right, with the value telling whether it is
  // enabled. A false entry still takes up its place, so the third button stays at x 264.
  G.TitleButtons = ExtraButtons;
  return G;
}

// Maximised 1288 wide: the first extra button over x 1196..1217.
TsFrameGeometry MaximizedWithExtraButtons() {
  TsFrameGeometry G = Maximized();
  G.TitleButtons = ExtraButtons;
  return G;
}

// Beside the dialog child's close alone: the first over x 253..274.
TsFrameGeometry DialogChildWithExtraButtons() {
  TsFrameGeometry G = DialogChild();
  G.TitleButtons = ExtraButtons;
  return G;
}

// One probe of a frame. Frame is a builder function, not a finished geometry, so each case gets a
// fresh one; Point is in window coordinates, with the frame's outer top left corner as the origin.
struct THitCase {
  const char *Name;
  TsFrameGeometry (*Frame)();
  TPoint Point;
  int Code;
};

// The sizeable frame's buttons: close over x 374..396, maximise 352..373, minimise 330..351, rows 1..22.
const THitCase HitCases[] = {
    {"caption between icon and buttons", Sizeable, {200, 10}, htCaption},
    {"icon", Sizeable, {10, 10}, htSysMenu},
    {"icon's right edge", Sizeable, {20, 10}, htSysMenu},
    {"close", Sizeable, {385, 10}, htClose},
    {"close's left edge", Sizeable, {374, 12}, htClose},
    {"maximise", Sizeable, {360, 10}, htMaxButton},
    {"minimise", Sizeable, {340, 10}, htMinButton},
    {"left of the buttons", Sizeable, {328, 10}, htCaption},
    {"right frame beside close", Sizeable, {398, 10}, htCaption},
    {"button row's last line", Sizeable, {385, 22}, htClose},
    {"below the button row", Sizeable, {385, 23}, htNowhere},
    {"left border", Sizeable, {1, 150}, htNowhere},
    {"bottom right corner", Sizeable, {398, 298}, htNowhere},
    {"client area", Sizeable, {200, 150}, htNowhere},
    {"maximised: left edge", Maximized, {1, 500}, htTransparent},
    {"maximised: right edge", Maximized, {1286, 500}, htTransparent},
    {"maximised: inside the right edge", Maximized, {1284, 500}, htNowhere},
    {"maximised: bottom edge", Maximized, {500, 998}, htTransparent},
    {"maximised: inside the bottom edge", Maximized, {500, 996}, htNowhere},
    {"maximised: close", Maximized, {1270, 10}, htClose},
    {"maximised: caption at the top", Maximized, {600, 1}, htCaption},
    {"dialog child: close", DialogChild, {286, 10}, htClose},
    {"dialog child: where maximise would be", DialogChild, {265, 10}, htCaption},
    {"dialog child: where the icon would be, without an icon", DialogChild, {3, 10}, htCaption},
    {"dialog child: beside it", DialogChild, {4, 10}, htCaption},
    {"disabled maximise", WithDisabledMaximize, {360, 10}, htCaption},
    {"minimised: minimise restores", Minimized, {100, 10}, htMinButton},
    {"grip", WithGrip, {390, 290}, htBottomRight},
    {"beside the grip", WithGrip, {370, 290}, htNowhere},
    {"maximised child: close", WithMaximizedChild, {387, 30}, htChildClose},
    {"maximised child: restore", WithMaximizedChild, {370, 24}, htChildRestore},
    {"maximised child: minimise", WithMaximizedChild, {348, 38}, htChildMinimize},
    {"maximised child: between restore and close", WithMaximizedChild, {379, 30}, htNowhere},
    {"maximised child: below the buttons", WithMaximizedChild, {387, 39}, htNowhere},
    {"maximised child: the menu items", WithMaximizedChild, {200, 30}, htNowhere},
    {"maximised child: the title's close above", WithMaximizedChild, {385, 10}, htClose},
    {"no maximised child: where its close would be", Sizeable, {387, 30}, htNowhere},
    {"extra button", WithExtraButtons, {318, 10}, htTitleButton},
    {"extra button's right edge", WithExtraButtons, {329, 10}, htTitleButton},
    {"minimise still beside it", WithExtraButtons, {331, 10}, htMinButton},
    {"disabled extra button", WithExtraButtons, {296, 10}, htCaption},
    {"extra button after a disabled one", WithExtraButtons, {270, 10}, htTitleButton + 2},
    {"left of the extra buttons", WithExtraButtons, {262, 10}, htCaption},
    {"below an extra button", WithExtraButtons, {318, 23}, htNowhere},
    {"maximised: extra button", MaximizedWithExtraButtons, {1200, 10}, htTitleButton},
    {"maximised: extra button after a disabled one",
     MaximizedWithExtraButtons,
     {1160, 10},
     htTitleButton + 2},
    {"dialog child: extra button beside close", DialogChildWithExtraButtons, {270, 10}, htTitleButton},
    {"dialog child: disabled extra button", DialogChildWithExtraButtons, {250, 10}, htCaption},
};

TEST(FrameHitTest, AnswersTheTitleButtonsIconEdgesAndGrip) {
  // The expectation does not stop the loop, so one run reports each failing case by its name.
  for (const THitCase &Case : HitCases)
    EXPECT_EQ(HitTestFrame(Case.Frame(), Case.Point), Case.Code) << Case.Name;
}

TEST(FrameGeometry, PlacesTitleButtonsFromTheRightInTheCaption) {
  const TsFrameGeometry G = Sizeable();
  EXPECT_EQ(SystemButtonCount(G), 3);
  // Slots count from 1 at the right. Slot n starts at width - border - 22 * n, a 21-pixel button
  // and a pixel of gap: 400 - 4 - 22 = 374 for close and 330 for slot 3.
  const TRect Close = TitleButtonRect(G, 1);
  EXPECT_EQ(std::make_tuple(Close.Left, Close.Top, Close.Right, Close.Bottom),
            std::make_tuple(374, 1, 395, 22));
  EXPECT_EQ(TitleButtonRect(G, 3).Left, 330);
  EXPECT_EQ(ButtonSlot(G, sbMinimize), 3);
  // Slot 0 means that the frame does not show this kind of button.
  EXPECT_EQ(ButtonSlot(G, sbHelp), 0);
  EXPECT_EQ(ButtonSlot(DialogChild(), sbClose), 1);

  // Small glyphs sit two pixels lower than centred.
  TsFrameGeometry Small = DialogChild();
  Small.ButtonWidth = Small.ButtonHeight = 15;
  // Border and caption make 3 + 19 = 22 pixels; centring 15 in them gives (22 - 15) / 2 = 3 in
  // whole numbers, and the two extra pixels make 5.
  EXPECT_EQ(TitleButtonRect(Small, 1).Top, 5);
}

TEST(FrameGeometry, EveryButtonAnswersOnItsOwnRectangle) {
  for (TsFrameGeometry (*Frame)() : {Sizeable, Maximized, DialogChild}) {
    const TsFrameGeometry G = Frame();
    // N advances only for shown kinds, because a hidden button leaves no gap: the dialog child
    // uses slot 1 alone.
    int N = 1;
    for (int Kind = sbClose; Kind < SystemButtonKinds; ++Kind) {
      if (!G.Shown[Kind]) continue;
      const TRect R = TitleButtonRect(G, N++);
      // The rectangle's centre is probed, for example (384, 11) for close of the sizeable frame,
      // so placement and hit testing have to agree.
      const int Code = HitTestFrame(G, {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
      EXPECT_TRUE(IsTitleButtonCode(Code)) << "button " << Kind << " of a frame " << G.Width << " wide";
    }
  }
}

TEST(FrameGeometry, ExtraButtonsLieLeftOfTheSystemButtonsClearOfTheIcon) {
  // Right and Bottom count as outside, so rectangles that merely touch do not overlap.
  const auto Overlap = [](const TRect &A, const TRect &B) {
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
  };
  // The three frames differ in width, border and number of system buttons, so the extra buttons
  // start from slot 4 in the first two and from slot 2 beside the dialog child's single close.
  for (TsFrameGeometry (*Frame)() :
       {WithExtraButtons, MaximizedWithExtraButtons, DialogChildWithExtraButtons}) {
    const TsFrameGeometry G = Frame();
    for (int i = 0; i < static_cast<int>(G.TitleButtons.size()); ++i) {
      SCOPED_TRACE(testing::Message() << "extra button " << i << " of a frame " << G.Width << " wide");
      const TRect R = ExtraButtonRect(G, i);
      EXPECT_FALSE(Overlap(R, IconRect(G)));
      // System slots count from 1, whereas extra buttons count from 0.
      for (int n = 1; n <= SystemButtonCount(G); ++n)
        EXPECT_FALSE(Overlap(R, TitleButtonRect(G, n))) << "system button " << n;
      // Comparing with earlier buttons only covers each pair once and keeps a button from being
      // compared with itself.
      for (int j = 0; j < i; ++j)
        EXPECT_FALSE(Overlap(R, ExtraButtonRect(G, j))) << "extra button " << j;
      const int Code = HitTestFrame(G, {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
      // The code carries the button's index in the whole list, disabled ones included: the third
      // button answers htTitleButton + 2, although it is only the second enabled one.
      EXPECT_EQ(Code, G.TitleButtons[i] ? htTitleButton + i : htCaption);
      // ExtraButtonIndex turns the code back into that index and gives -1 for the caption code a
      // disabled button answers with.
      EXPECT_EQ(ExtraButtonIndex(Code), G.TitleButtons[i] ? i : -1);
    }
  }
}

} // namespace
