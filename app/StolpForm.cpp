/*
 * Calculates the pillars for the entered birth data and shows them in the window's pictures, edits
 * and grid. FormCreate prepares the grid and makes a new shared calculator from the table files
 * and this window's controls. Since a later window replaces that calculator, FormActivate hands it
 * the controls of the window in use, so that a click shows its result there.
 */
#include "app/StolpForm.h"

#include "ui/Edit.h"
#include "ui/Grid.h"
#include "ui/Image.h"

TStolpForm *StolpForm = nullptr;
TStolb *StolbCalc = nullptr;

TStolpForm::TStolpForm(TComponent *owner) : TBirthDataForm(owner, {true, true}) {
  Bind(L"FormCreate", &TStolpForm::FormCreate);
  Bind(L"FormActivate", &TStolpForm::FormActivate);
  Bind(L"sButton1Click", &TStolpForm::sButton1Click);
  LoadLayout(L"StolpForm");
}

// The order counts, as the parts are handed over by position: year, month, day, hour, with sky
// before earth in each pair. ElementEdits keeps the same order.
TPillarImages TStolpForm::Images() const {
  return {&Part<TImage>(L"YearSkyImage"),  &Part<TImage>(L"YearEarthImage"),
          &Part<TImage>(L"MonthSkyImage"), &Part<TImage>(L"MonthEarthImage"),
          &Part<TImage>(L"DaySkyImage"),   &Part<TImage>(L"DayEarthImage"),
          &Part<TImage>(L"HourSkyImage"),  &Part<TImage>(L"HourEarthImage")};
}

TPillarElementEdits TStolpForm::ElementEdits() const {
  return {&Part<TEdit>(L"YearSkysEdit"),    &Part<TEdit>(L"YearEarthsEdit"), &Part<TEdit>(L"MonthSkysEdit"),
          &Part<TEdit>(L"MonthEarthsEdit"), &Part<TEdit>(L"DaySkysEdit"),    &Part<TEdit>(L"DayEarthsEdit"),
          &Part<TEdit>(L"HourSkysEdit"),    &Part<TEdit>(L"HourEarthsEdit")};
}

// One edit for each pillar, not a sky and earth pair.
TPillarAnimalEdits TStolpForm::AnimalEdits() const {
  return {&Part<TEdit>(L"EnimalYearsEdit"), &Part<TEdit>(L"EnimalMonthsEdit"),
          &Part<TEdit>(L"EnimalDaysEdit"), &Part<TEdit>(L"EnimalHoursEdit")};
}

void TStolpForm::FormCreate(TObject *) {
  PrepareInputs();
  auto &grid = Part<TStringGrid>(L"StringGrid");
  const wchar_t *const headers[] = {L"Возраст", L"Небесный ствол", L"Земная ветвь"};
  const int widths[] = {48, 96, 82}; // each as wide as its header needs
  for (int col = 0; col < 3; ++col) {
    grid.SetCell(col, 0, headers[col]);
    grid.SetColWidth(col, widths[col]);
  }
  const std::wstring folder = Application()->ProgramFolder();
  TPillarTablePaths tables;
  const wchar_t *const names[] = {L"YearSky",  L"YearEarth", L"MonthSky",  L"MonthEarth", L"DaySky",
                                  L"DayEarth", L"HourSky",   L"HourEarth", L"K5"};
  // Path i takes name i: 0 gives Stolps\YearSky and 8 gives Stolps\K5. The list of names must be
  // at least as long as the table array, or the loop reads past its end.
  for (std::size_t i = 0; i < tables.size(); ++i)
    tables[i] = folder + L"Stolps\\" + names[i];
  StolbCalc =
      new TStolb(tables, Images(), ElementEdits(), AnimalEdits(), folder + L"tables\\SunMonth", &grid);
}

void TStolpForm::FormActivate(TObject *) {
  if (StolbCalc)
    StolbCalc->SetControls(Images(), ElementEdits(), AnimalEdits(), &Part<TStringGrid>(L"StringGrid"));
}

void TStolpForm::sButton1Click(TObject *) {
  if (!TotalSee()) return;
  // Relies on FormCreate having made the calculator; Show comes second because it presents this
  // result.
  StolbCalc->Calculate(GetDateAttrib(), Female(), BirthDate());
  StolbCalc->Show();
}
