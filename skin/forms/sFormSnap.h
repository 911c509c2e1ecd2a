// Snapping of a moved form to the edges of the work area: a form dropped within the snap buffer of an
// edge lands flush with it.
#pragma once

#include <windows.h>

// P := Edge - Amount when P + Amount lies less than Buffer pixels from Edge.
void SnapPosition(int &P, int Edge, int Amount, int Buffer);
// The new position in Pos, in this order: its right side to the work area's right, its bottom to the
// work area's bottom, its left to the work area's left and its top to the work area's top (the last
// two by the monitor's origin, which is where the work area starts on a single monitor).
void SnapToWorkArea(WINDOWPOS &Pos, SIZE FormSize, const RECT &WorkArea, POINT MonitorOrigin, int Buffer);
