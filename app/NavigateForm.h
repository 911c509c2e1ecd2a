// The directions window: a birth moment in, the Gua number's direction group and its picture of
// favourable and unfavourable directions out.
#pragma once
#include "app/BirthDataForm.h"

class TGua;
class TNavigate;

class TNavigateForm : public TBirthDataForm {
public:
  explicit TNavigateForm(TComponent *owner);
  std::wstring ClassName() const override { return L"TNavigateForm"; }

private:
  void FormCreate(TObject *sender);
  void FormActivate(TObject *sender);
  void FormShow(TObject *sender);
  void sButton1Click(TObject *sender);
};

// The newest directions window.
extern TNavigateForm *NavigateForm;
// The direction presenter and Gua calculator of the newest directions window, which every
// directions window uses (the presenter bound to the active one); older ones are left alive.
extern TNavigate *NavigateCalc;
extern TGua *NavigateGua;
