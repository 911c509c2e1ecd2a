// The ruler window: a value, two step buttons, the ruler with its marker and the sector's reading.
#pragma once
#include "ui/Application.h"

class TLine;

class TGeomanticLineForm : public TForm {
public:
  explicit TGeomanticLineForm(TComponent *owner);
  std::wstring ClassName() const override { return L"TGeomanticLineForm"; }

private:
  void FormCreate(TObject *sender);
  void FormActivate(TObject *sender);
  void sEdit1Change(TObject *sender);
  void LeftsSpeedButtonClick(TObject *sender);
  void sSpeedButton2Click(TObject *sender);
  void Step(double delta);
  std::wstring FDrawnText = L"0"; // the value text the ruler shows
};

extern TGeomanticLineForm *GeomanticLineForm;
// The newest ruler window's calculator; every ruler window uses it, rebound when activated.
extern TLine *LineCalc;

// A new ruler window, a child of the main window.
void OpenGeomanticLineWindow();
