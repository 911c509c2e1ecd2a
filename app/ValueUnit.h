// The value window: one description text that a calculator shows.
#pragma once
#include "ui/Application.h"

class TMemo;

class TValueForm : public TForm {
public:
  explicit TValueForm(TComponent *owner);
  std::wstring ClassName() const override { return L"TValueForm"; }

  TMemo *sMemo1;
};

extern TValueForm *ValueForm;

// A new value window, a child of the main window, with the caption and the text.
void OpenValueWindow(const std::wstring &text, const std::wstring &caption);

// Makes the engine's ShowValueWindow open value windows.
void InstallValueWindow();
