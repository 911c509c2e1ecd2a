// The pressing and clicking of a skinned push or bit button, taken out of the system button's hands:
// the face shows the pressed state while the left mouse button or the space key is held, and the
// button clicks when the mouse is released over it or the space key comes up. Plain state and rules,
// so that the window procedure only turns messages into events.
#pragma once

struct TButtonPress {
  bool MouseDown = false; // a left or right button went down on the control and has not come up
  bool Pressed = false;   // the face shows the pressed state
};

enum class TPressEvent {
  LeftDown,
  RightDown,
  LeftUpInside,
  LeftUpOutside,
  RightUp,
  SpaceDown, // the space character reached the focused, enabled button
  SpaceUp,
  FocusLost,
};

struct TPressResult {
  bool Repaint = false;
  bool Click = false;
};

// Down: the button's own published Down setting, which keeps it pressed regardless.
TPressResult ApplyPress(TButtonPress &Press, TPressEvent Event, bool Down);

inline bool ReadsDown(const TButtonPress &Press, bool Down) { return Press.Pressed || Down; }

// The image of a state strip the face is painted with: 2 pressed, 1 hot, 0 normal.
inline int ButtonStateIndex(bool ReadsDown, bool Hot) { return ReadsDown ? 2 : Hot ? 1 : 0; }
