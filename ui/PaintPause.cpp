/*
 * Keeps the list of windows whose redrawing is switched off and reads visibility with that list in
 * mind. Pauses are not counted: pausing a window twice adds one entry, and a single resume ends
 * it.
 */
#include "ui/PaintPause.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<HWND> Paused;

bool IsPaused(HWND window) { return std::find(Paused.begin(), Paused.end(), window) != Paused.end(); }

} // namespace

void PausePainting(HWND window) {
  if (IsPaused(window)) return;
  SendMessageW(window, WM_SETREDRAW, FALSE, 0);
  Paused.push_back(window);
}

void ResumePainting(HWND window) {
  const auto found = std::find(Paused.begin(), Paused.end(), window);
  if (found == Paused.end()) return;
  // Goes before the IsWindow test, so the entry of a destroyed window is dropped too.
  Paused.erase(found);
  if (!IsWindow(window)) return;
  SendMessageW(window, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool IsPaintingPaused(HWND window) {
  return !Paused.empty() && window && IsPaused(GetAncestor(window, GA_ROOT));
}

bool IsWindowShown(HWND window) {
  if (IsWindowVisible(window)) return true;
  if (Paused.empty() || !window) return false;
  const HWND desktop = GetDesktopWindow();
  // Walks up towards the desktop: one hidden ancestor hides the window, but a listed one is
  // excused its missing WS_VISIBLE.
  for (HWND w = window; w && w != desktop; w = GetAncestor(w, GA_PARENT))
    if (!(GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE) && !IsPaused(w)) return false;
  return true;
}
