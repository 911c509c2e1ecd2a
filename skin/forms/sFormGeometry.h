// The geometry of a skinned window's frame: where the title icon and the title buttons lie and what
// the mouse is over, worked out from the frame's measures alone, so that no window is needed.
#pragma once

#include "skin/SkinTypes.h"

#include <vector>

// The hit codes a skinned frame answers, with the system's values.
enum TsHitCode : int {
  htTransparent = -1,
  htNowhere = 0,
  htCaption = 2,
  htSysMenu = 3,
  htMinButton = 8,
  htMaxButton = 9,
  htBottomRight = 17,
  htClose = 20,
  htHelp = 21,
  // The buttons of a maximised multiple-document child in its parent's menu line.
  htChildClose = 101,
  htChildRestore = 102,
  htChildMinimize = 103,
  // The provider's extra title buttons answer this code plus their index.
  htTitleButton = 1000,
};

// The system title buttons, in the order they are placed from the right.
enum TsSystemButton { sbClose, sbMaximize, sbMinimize, sbHelp, SystemButtonKinds };
// A maximised child's buttons, in the order they are placed from the right.
enum TsChildButton { cbClose, cbRestore, cbMinimize, ChildButtonKinds };

struct TsFrameGeometry {
  int Width = 0, Height = 0; // the window
  int FrameX = 0, FrameY = 0, CaptionHeight = 0, BorderWidth = 0;
  int ButtonWidth = 21, ButtonHeight = 21;
  int IconWidth = 0, IconHeight = 0; // 0 when the title shows no icon
  bool Minimized = false, Maximized = false;
  bool Shown[SystemButtonKinds]{};
  // Whether the button's command can be given now; for maximise, maximise or restore.
  bool Enabled[SystemButtonKinds]{};
  // The extra title buttons, placed left of the system ones in collection order: whether each is
  // enabled.
  std::vector<bool> TitleButtons;
  bool HasGrip = false;
  TPoint Grip; // the size grip's top-left corner
  // A maximised child's buttons, shown at the right end of the last menu row, which ends TopHeight
  // from the window's top and is MenuRowHeight high.
  bool ChildButtons = false;
  int ChildButtonWidth = 16, ChildButtonHeight = 16;
  int TopHeight = 0, MenuRowHeight = 0;
};

int SystemButtonCount(const TsFrameGeometry &G);
// The title button placed N-th from the right, from 1.
TRect TitleButtonRect(const TsFrameGeometry &G, int N);
// The extra title button of that index.
TRect ExtraButtonRect(const TsFrameGeometry &G, int Index);
// The title's icon, at the frame's left, centred in the title's height.
TRect IconRect(const TsFrameGeometry &G);
TRect ChildButtonRect(const TsFrameGeometry &G, TsChildButton Button);
// The hit code of a maximised child's button.
int ChildButtonCode(TsChildButton Button);
// The system button's place counted from the right, 0 when it is not shown.
int ButtonSlot(const TsFrameGeometry &G, TsSystemButton Button);
// What lies under a window-relative point: a title button, the icon, the grip, a maximised child's
// button, the transparent edge
// of a maximised window, else htCaption between the buttons or htNowhere for the window's own answer.
int HitTestFrame(const TsFrameGeometry &G, TPoint P);
// Whether the code names a title button, which then turns hot under the mouse.
bool IsTitleButtonCode(int Code);
// The index of the extra title button the code names, -1 for other codes.
int ExtraButtonIndex(int Code);
