// Brushes cut from a skinned form's painted face for the system's animation controls on it. A
// transparent animation control fills what its clip leaves clear with the brush its parent answers to
// WM_CTLCOLORSTATIC: a solid brush of the skin's colour shows as a square behind the picture wherever
// the face is not that one flat colour.
#pragma once
#include <windows.h>

#include <vector>

#include "ui/Handles.h"

// Whether a child fills its clear parts with its parent's brush: the animation control made
// transparent.
bool FillsWithParentBrush(HWND Child);

class TsFaceBrushes {
public:
  // A brush showing the face under the child, its pattern starting at the child's top-left corner.
  // Face holds the painted face, on which the parent's client area begins at ClientOrigin.
  HBRUSH For(HWND Child, HDC Face, POINT ClientOrigin);
  // The face was painted anew: the children holding a cut brush are repainted with a new one. The
  // brushes handed out last live one more round, as a player on another thread may be filling with
  // one.
  void FaceChanged();

private:
  struct TCut {
    HWND Child;
    RECT Place;
    unique_hbitmap Picture;
    unique_hbrush Brush;
  };
  std::vector<TCut> FCuts, FRetired;
};
