// The flying-star window: the construction year and facing angle, the chart of the building's
// stars, the readings of the star pairs, and saving the chart as a bitmap.
#pragma once
#include "ui/Application.h"

class TGeomanticGlobal;
class TImage;
class TMemo;

class TGeomanticTableForm : public TForm {
public:
  explicit TGeomanticTableForm(TComponent *owner);
  std::wstring ClassName() const override { return L"TGeomanticTableForm"; }

private:
  void FormActivate(TObject *sender);
  void YearsEditChange(TObject *sender);
  void CornersEditChange(TObject *sender);
  void sSpeedButton1Click(TObject *sender);
  void sSpeedButton2Click(TObject *sender);
  void Image1MouseDown(TObject *sender, TMouseButton button, TShiftState shift, int x, int y);
  void Image1MouseMove(TObject *sender, TShiftState shift, int x, int y);
  // Found by name each time: the window is activated, and so bound, before its layout is read.
  TImage *Image1();
  TMemo *sMemo1();
};

extern TGeomanticTableForm *GeomanticTableForm;
// One chart for the whole run, made at the first calculation in any flying-star window and
// bound to the window last activated.
extern TGeomanticGlobal *ChartCalc;

// A new flying-star window, a child of the main window.
void OpenGeomanticTableWindow();

// The file the chart is saved to: the chosen name, with ".bmp" added unless it already ends in
// exactly ".bmp".
std::wstring ChartFileName(const std::wstring &chosen);
