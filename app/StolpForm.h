// The pillars window: a birth moment in, the Four Pillars of Destiny with their stem and branch
// pictures, elements and animals, and the ten-year luck pillars out.
#pragma once
#include "app/BirthDataForm.h"
#include "engine/StolbUnit.h"

class TStolpForm : public TBirthDataForm {
public:
  explicit TStolpForm(TComponent *owner);
  std::wstring ClassName() const override { return L"TStolpForm"; }

private:
  void FormCreate(TObject *sender);
  void FormActivate(TObject *sender);
  void sButton1Click(TObject *sender);
  TPillarImages Images() const;
  TPillarElementEdits ElementEdits() const;
  TPillarAnimalEdits AnimalEdits() const;
};

// The newest pillars window.
extern TStolpForm *StolpForm;
// The calculator of the newest pillars window, which every pillars window binds to its own
// controls when activated; an older one is left alive.
extern TStolb *StolbCalc;
