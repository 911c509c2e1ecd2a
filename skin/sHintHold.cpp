/*
 * Holders share one depth count: the first saves and clears ShowHint, the last restores it, and
 * each counts once at most.
 */
#include "skin/sHintHold.h"

#include "ui/Application.h"

namespace {

int Depth = 0;
bool SavedShowHint = true;

} // namespace

void THintHold::Take() {
  if (FHeld) return;
  FHeld = true;
  if (Depth++ == 0) {
    SavedShowHint = Application()->ShowHint;
    Application()->ShowHint = false;
  }
}

void THintHold::Release() {
  if (!FHeld) return;
  FHeld = false;
  if (--Depth == 0) Application()->ShowHint = SavedShowHint;
}
