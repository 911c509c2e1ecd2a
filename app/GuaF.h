// The Gua window: a birth moment in, the personal Gua number's description out.
#pragma once
#include "app/BirthDataForm.h"

class TGua;

class TGuaForm : public TBirthDataForm {
public:
  explicit TGuaForm(TComponent *owner);
  std::wstring ClassName() const override { return L"TGuaForm"; }

private:
  void FormCreate(TObject *sender);
  void sButton1Click(TObject *sender);
};

// The newest Gua window.
extern TGuaForm *GuaForm;
// The calculator of the newest Gua window, which every Gua window uses; an older one is left
// alive. Its first number (of 11 October 1999) is the one shown after a date out of range.
extern TGua *GuaCalc;
