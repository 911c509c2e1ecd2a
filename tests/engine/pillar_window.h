#pragma once

// The controls of a pillars window that the Four Pillars calculator writes into: eight pictures,
// eight element edits, four animal edits and the luck grid (3 columns, header row and 12 periods),
// on a form that is never shown.

#include "engine/StolbUnit.h"

#include "pillar_reference.h"
#include "ui/Edit.h"
#include "ui/Grid.h"
#include "ui/Image.h"

#include <memory>

struct TPillarWindow {
  TPillarWindow() : Form(new TForm(nullptr)) {
    for (TImage *&image : Images)
      image = new TImage(Form.get());
    for (TEdit *&edit : ElementEdits)
      edit = new TEdit(Form.get());
    for (TEdit *&edit : AnimalEdits)
      edit = new TEdit(Form.get());
    Grid = new TStringGrid(Form.get());
    Grid->SetColCount(3);
    Grid->SetRowCount(13);
  }

  std::unique_ptr<TForm> Form;
  TPillarImages Images{};
  TPillarElementEdits ElementEdits{};
  TPillarAnimalEdits AnimalEdits{};
  TStringGrid *Grid = nullptr;
};

inline TPillarTablePaths PillarTablePaths() {
  return {Stolp(L"YearSky"),    Stolp(L"YearEarth"), Stolp(L"MonthSky"),
          Stolp(L"MonthEarth"), Stolp(L"DaySky"),    Stolp(L"DayEarth"),
          Stolp(L"HourSky"),    Stolp(L"HourEarth"), Stolp(L"K5")};
}
