#include "app/ShowStarUnit.h"

#include "ui/LayoutParts.h"
#include "app/MainUnit.h"
#include "engine/Reader.h"
#include "engine/Tools.h"
#include "ui/ComboBox.h"
#include "ui/Memo.h"
TStarForm *StarForm = nullptr;
std::unique_ptr<TValueReader> StarReader;

TStarForm::TStarForm(TComponent *owner) : TForm(owner) {
  RegisterMethod(L"FormClose", TCloseEvent(CloseChildWindow));
  RegisterMethod(L"FormCreate", TNotifyEvent([this](TObject *sender) { FormCreate(sender); }));
  RegisterMethod(L"sComboBox1Change", TNotifyEvent([this](TObject *sender) { sComboBox1Change(sender); }));
  LoadLayout(L"StarForm");
  sComboBox1 = LayoutPart<TCustomComboBox>(this, L"sComboBox1");
  sMemo1 = LayoutPart<TMemo>(this, L"sMemo1");
}

// The star file is looked for in the current directory, not the program folder.
void TStarForm::FormCreate(TObject *) { StarReader = std::make_unique<TValueReader>(L"tables\\Stars"); }

void TStarForm::sComboBox1Change(TObject *) {
  const std::wstring number = ClampNumberText(sComboBox1->Text(), false, 1, 9);
  // Writing back an unchanged text would move the caret while the user types.
  if (number != sComboBox1->Text()) sComboBox1->SetText(number);
  sMemo1->SetText(StarReader->FindText(number));
}
