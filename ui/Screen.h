// The screen: the system's menu font and work area, and the program's forms with the active one.
#pragma once
#include <windows.h>

#include <vector>

#include "ui/Graphics.h"

class TCustomForm;

class TScreen {
public:
  TScreen();
  TScreen(const TScreen &) = delete;
  TScreen &operator=(const TScreen &) = delete;

  // The font the system draws menus with.
  TFont MenuFont;
  // The desktop without the task bars; what a centred or maximised window may cover.
  RECT WorkAreaRect() const;
  int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
  int Height() const { return GetSystemMetrics(SM_CYSCREEN); }

  int FormCount() const { return static_cast<int>(FForms.size()); }
  TCustomForm *Forms(int index) const { return FForms.at(index); }
  // The form that was activated last and still is; null when none of ours is.
  TCustomForm *ActiveForm() const { return FActiveForm; }

  // Kept by the forms themselves.
  void AddForm(TCustomForm *form);
  void RemoveForm(TCustomForm *form);
  void FormActivated(TCustomForm *form, bool active);

private:
  std::vector<TCustomForm *> FForms;
  TCustomForm *FActiveForm = nullptr;
};

TScreen &Screen();
