/*
 * Reads the system's desktop settings and tracks the program's forms through calls the forms make.
 * The form pointers are not owned, so a form must be removed before it dies.
 */
#include "ui/Screen.h"

#include <algorithm>

TScreen::TScreen() {
  NONCLIENTMETRICSW metrics{sizeof metrics};
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return;
  MenuFont.SetName(metrics.lfMenuFont.lfFaceName);
  MenuFont.SetHeight(metrics.lfMenuFont.lfHeight);
  MenuFont.SetCharset(metrics.lfMenuFont.lfCharSet);
  MenuFont.SetColor(clMenuText);
}

RECT TScreen::WorkAreaRect() const {
  // The whole screen stands in if the system call fails.
  RECT area{0, 0, Width(), Height()};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

void TScreen::AddForm(TCustomForm *form) { FForms.push_back(form); }

void TScreen::RemoveForm(TCustomForm *form) {
  std::erase(FForms, form);
  if (FActiveForm == form) FActiveForm = nullptr;
}

void TScreen::FormActivated(TCustomForm *form, bool active) {
  if (active)
    FActiveForm = form;
  else if (FActiveForm == form)
    FActiveForm = nullptr;
}

TScreen &Screen() {
  static TScreen screen;
  return screen;
}
