// The star window: the description of one of the nine flying stars, chosen by its number.
#pragma once
#include <memory>

#include "ui/Application.h"

class TCustomComboBox;
class TMemo;
class TValueReader;

class TStarForm : public TForm {
public:
  explicit TStarForm(TComponent *owner);
  std::wstring ClassName() const override { return L"TStarForm"; }

  TCustomComboBox *sComboBox1;
  TMemo *sMemo1;

private:
  void FormCreate(TObject *sender);
  void sComboBox1Change(TObject *sender);
};

extern TStarForm *StarForm;
// The star descriptions; every new star window reads them afresh, and all star windows use the newest.
extern std::unique_ptr<TValueReader> StarReader;
