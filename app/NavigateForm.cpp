/*
 * Turns the birth data entered in the window into a Gua number and shows the directions for it.
 * FormCreate makes the presenter and the calculator, which all directions windows share, and
 * FormActivate points the presenter at the controls of the window now in use. A button click then
 * checks the input, calculates and shows.
 */
#include "app/NavigateForm.h"

#include "engine/GuaUnit.h"
#include "engine/Navigate.h"
#include "ui/ComboBox.h"
#include "ui/Image.h"
#include "ui/Panel.h"
#include "ui/Strings.h"

TNavigateForm *NavigateForm = nullptr;
TNavigate *NavigateCalc = nullptr;
TGua *NavigateGua = nullptr;

TNavigateForm::TNavigateForm(TComponent *owner) : TBirthDataForm(owner, {false, false}) {
  Bind(L"FormCreate", &TNavigateForm::FormCreate);
  Bind(L"FormActivate", &TNavigateForm::FormActivate);
  Bind(L"FormShow", &TNavigateForm::FormShow);
  Bind(L"sButton1Click", &TNavigateForm::sButton1Click);
  LoadLayout(L"NavigateForm");
}

// The tables are taken relative to the current directory; a window that cannot make its own
// Gua calculator keeps the previous one.
void TNavigateForm::FormCreate(TObject *) {
  PrepareInputs();
  NavigateCalc = new TNavigate(&Part<TPanel>(L"DirrectionssPanel"), &Part<TImage>(L"Image1"));
  if (TGua *calculator = CreateCurrentFolderGua(L"tables\\Gua", L"tables\\SunMonth"))
    NavigateGua = calculator;
}

void TNavigateForm::FormActivate(TObject *) {
  // SetControls takes the image first and the panel second, the reverse of the constructor's
  // order.
  if (NavigateCalc) NavigateCalc->SetControls(&Part<TImage>(L"Image1"), &Part<TPanel>(L"DirrectionssPanel"));
}

void TNavigateForm::FormShow(TObject *) { YearsComboBox().SetFocus(); }

void TNavigateForm::sButton1Click(TObject *) {
  if (!TotalSee()) return;
  // Null only while no directions window has yet managed to load the tables.
  if (!NavigateGua) return ReportMissingGuaTables();
  const bool female = Female();
  const int number = NavigateGua->Calculate(female, GetDateAttrib(), BirthDate());
  NavigateCalc->SetGua(IntToStr(number), female);
  NavigateCalc->Show();
}
