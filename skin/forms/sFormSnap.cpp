/*
 * Snaps right and bottom first, so left and top have the last word.
 */
#include "skin/forms/sFormSnap.h"

#include <cstdlib>

void SnapPosition(int &P, int Edge, int Amount, int Buffer) {
  // With Edge 1920, Amount 800 and Buffer 10, 1115 becomes 1120 but 1110 stays.
  if (std::abs(P + Amount - Edge) < Buffer) P = Edge - Amount;
}

void SnapToWorkArea(WINDOWPOS &Pos, SIZE FormSize, const RECT &WorkArea, POINT MonitorOrigin, int Buffer) {
  SnapPosition(Pos.x, WorkArea.right, FormSize.cx, Buffer);
  SnapPosition(Pos.y, WorkArea.bottom, FormSize.cy, Buffer);
  SnapPosition(Pos.x, WorkArea.left, MonitorOrigin.x, Buffer);
  SnapPosition(Pos.y, WorkArea.top, MonitorOrigin.y, Buffer);
}
