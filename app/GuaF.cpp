#include "app/GuaF.h"

#include "engine/GuaUnit.h"
#include "ui/Memo.h"

TGuaForm *GuaForm = nullptr;
TGua *GuaCalc = nullptr;

TGuaForm::TGuaForm(TComponent *owner) : TBirthDataForm(owner, {false, false}) {
  Bind(L"FormCreate", &TGuaForm::FormCreate);
  Bind(L"sButton1Click", &TGuaForm::sButton1Click);
  LoadLayout(L"GuaForm");
}

// The tables are taken relative to the current directory; a window that cannot make its own
// calculator keeps the previous one.
void TGuaForm::FormCreate(TObject *) {
  PrepareInputs();
  if (TGua *calculator = CreateCurrentFolderGua(L"Tables\\Gua", L"Tables\\SunMonth")) GuaCalc = calculator;
}

void TGuaForm::sButton1Click(TObject *) {
  if (!TotalSee()) return;
  if (!GuaCalc) return ReportMissingGuaTables();
  GuaCalc->Calculate(Female(), GetDateAttrib(), BirthDate());
  Part<TMemo>(L"sMemo1").SetText(GuaCalc->GetDescription(GuaCalc->Number()));
}
