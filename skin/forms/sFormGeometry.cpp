/*
 * Works out where the parts of a skinned frame lie and which part a point hits, from a
 * TsFrameGeometry alone and without touching a window. Buttons are laid out in slots counted from
 * the right edge, the shown system buttons first and the extra title buttons to their left. The
 * rectangle functions and the hit test use the same step of button width plus one, so a change to
 * one side has to be made on the other. Coordinates count from the window's top-left corner.
 */
#include "skin/forms/sFormGeometry.h"

namespace {

// The button shown in the slot, counted from the right from 1.
TsSystemButton ButtonInSlot(const TsFrameGeometry &G, int Slot) {
  // The slot is counted down at shown buttons only: with close and minimise shown, slot 2 is
  // minimise. A slot beyond them gives SystemButtonKinds, which CodeOfButton answers as caption.
  for (int Kind = sbClose; Kind < SystemButtonKinds; ++Kind)
    if (G.Shown[Kind] && --Slot == 0) return static_cast<TsSystemButton>(Kind);
  return SystemButtonKinds;
}

int CodeOfButton(const TsFrameGeometry &G, TsSystemButton Button) {
  switch (Button) {
  case sbClose:
    return htClose;
  case sbMaximize:
    return G.Enabled[sbMaximize] ? htMaxButton : htCaption;
  case sbMinimize:
    // On a minimised window this button restores, so it keeps its code even when minimising is
    // disabled.
    return G.Minimized || G.Enabled[sbMinimize] ? htMinButton : htCaption;
  case sbHelp:
    return htHelp;
  default:
    return htCaption;
  }
}

// The extra title buttons follow the system ones to the left; a disabled one is caption.
int CodeOfSlot(const TsFrameGeometry &G, int Slot) {
  const int System = SystemButtonCount(G);
  if (Slot <= System) return CodeOfButton(G, ButtonInSlot(G, Slot));
  // With three system buttons, slot 5 is the extra button at index 1.
  const int Index = Slot - System - 1;
  return G.TitleButtons[Index] ? htTitleButton + Index : htCaption;
}

int HitTestButtonRow(const TsFrameGeometry &G, TPoint P) {
  // A title without an icon has no system-menu spot: a double click there would close the window.
  if (G.IconWidth > 0 && P.X >= G.FrameX && P.X <= G.FrameX + G.IconWidth) return htSysMenu;
  const int Step = G.ButtonWidth + 1;
  const int Slots = SystemButtonCount(G) + static_cast<int>(G.TitleButtons.size());
  for (int Slot = 1; Slot <= Slots; ++Slot) {
    const int Right = G.Width - G.FrameX - Step * (Slot - 1);
    // Neighbouring slots share an edge, and the right one wins because it is tested first. For a
    // width of 400, a frame of 8 and buttons of 21, slot 1 covers 370 to 392 and slot 2 covers 348
    // to 370.
    if (P.X >= Right - Step && P.X <= Right) return CodeOfSlot(G, Slot);
  }
  return htCaption;
}

} // namespace

int SystemButtonCount(const TsFrameGeometry &G) {
  int Count = 0;
  for (bool Shown : G.Shown)
    Count += Shown ? 1 : 0;
  return Count;
}

TRect TitleButtonRect(const TsFrameGeometry &G, int N) {
  const int Left = G.Width - G.FrameX - (G.ButtonWidth + 1) * N;
  // Centred over caption and upper frame together: a caption of 23, a frame of 4 and a button of
  // 21 give 3. Glyphs lower than 16 sit two pixels further down.
  int Top = (G.CaptionHeight - G.ButtonHeight + G.FrameY) / 2;
  if (G.ButtonHeight < 16) Top += 2;
  return {Left, Top, Left + G.ButtonWidth, Top + G.ButtonHeight};
}

TRect ExtraButtonRect(const TsFrameGeometry &G, int Index) {
  return TitleButtonRect(G, SystemButtonCount(G) + Index + 1);
}

TRect IconRect(const TsFrameGeometry &G) {
  const int Top = (G.CaptionHeight + G.FrameY - G.IconHeight) / 2;
  return {G.FrameX, Top, G.FrameX + G.IconWidth, Top + G.IconHeight};
}

TRect ChildButtonRect(const TsFrameGeometry &G, TsChildButton Button) {
  // Measured upwards from the client area's top edge: 46 with a row of 19 and a button of 16 gives
  // 46 - 1 - 16 - 1 = 28.
  const int Top = G.TopHeight - (G.MenuRowHeight - G.ChildButtonHeight) / 2 - G.ChildButtonHeight - 1;
  const int Left = G.Width - G.FrameX - (G.ChildButtonWidth + 1) * (Button + 1);
  return {Left, Top, Left + G.ChildButtonWidth, Top + G.ChildButtonHeight};
}

int ChildButtonCode(TsChildButton Button) { return htChildClose + static_cast<int>(Button); }

int ButtonSlot(const TsFrameGeometry &G, TsSystemButton Button) {
  // Slots begin at 1, so 0 can stand for a hidden button.
  if (!G.Shown[Button]) return 0;
  int Slot = 0;
  for (int Kind = sbClose; Kind <= Button; ++Kind)
    Slot += G.Shown[Kind] ? 1 : 0;
  return Slot;
}

int HitTestFrame(const TsFrameGeometry &G, TPoint P) {
  const int RowTop = (G.FrameY + G.BorderWidth + G.CaptionHeight - G.ButtonHeight) / 2;
  // The button row is tested first and answers for its full width, with caption where no button is
  // hit.
  if (P.Y >= RowTop && P.Y <= RowTop + G.ButtonHeight) return HitTestButtonRow(G, P);
  // Everything right of and below the grip's corner counts, the frame beside it included.
  if (G.HasGrip && P.X >= G.Grip.X && P.Y >= G.Grip.Y) return htBottomRight;
  for (int Button = cbClose; G.ChildButtons && Button < ChildButtonKinds; ++Button) {
    const TRect R = ChildButtonRect(G, static_cast<TsChildButton>(Button));
    if (P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom)
      return ChildButtonCode(static_cast<TsChildButton>(Button));
  }
  // The outermost two pixels of a maximised window lie off the screen's edge: the mouse passes them.
  if (G.Maximized && (P.X < 2 || P.Y < 2 || P.X >= G.Width - 2 || P.Y >= G.Height - 2)) return htTransparent;
  return htNowhere;
}

bool IsTitleButtonCode(int Code) {
  return Code == htSysMenu || Code == htMinButton || Code == htMaxButton || Code == htClose ||
         Code == htHelp || (Code >= htChildClose && Code <= htChildMinimize) || Code >= htTitleButton;
}

// The codes from htTitleButton upwards are open-ended, one for each extra button, so no other code
// may lie above it.
int ExtraButtonIndex(int Code) { return Code >= htTitleButton ? Code - htTitleButton : -1; }
