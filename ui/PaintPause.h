// Painting held back on a shown top-level window while many changes go round its controls, so that
// the screen never shows a window half changed and each control paints once, at the end.
#pragma once

#include <windows.h>

// Stops all painting of the window and its children (the system takes its visible style away
// meanwhile, leaving the window on the screen as it was).
void PausePainting(HWND window);
// Lets the window paint again and paints it whole, frames and children included, at once.
void ResumePainting(HWND window);
// Whether the window's painting waits for its top-level window's: invalidating or updating it
// meanwhile is work the whole repaint at the end does anyway (under Wine a round trip each).
bool IsPaintingPaused(HWND window);
// Whether the window is shown, a window whose painting is paused counted as shown: what the window
// lays out and which parts it keeps must not change because its painting waits.
bool IsWindowShown(HWND window);
