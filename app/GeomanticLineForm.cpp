#include "app/GeomanticLineForm.h"

#include "app/FieldRewrite.h"
#include "ui/LayoutParts.h"
#include "app/MainUnit.h"
#include "engine/GeomanticlineUnit.h"
#include "engine/Tools.h"
#include "ui/Convert.h"
#include "ui/Edit.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/MessageHook.h"

TGeomanticLineForm *GeomanticLineForm = nullptr;
TLine *LineCalc = nullptr;

namespace {

constexpr double ValueStep = 0.1;
const wchar_t *const BadValueMessage = L"Неправльно ввели значение";

} // namespace

TGeomanticLineForm::TGeomanticLineForm(TComponent *owner) : TForm(owner) {
  Bind(this, L"FormCreate", &TGeomanticLineForm::FormCreate);
  Bind(this, L"FormActivate", &TGeomanticLineForm::FormActivate);
  Bind(this, L"sEdit1Change", &TGeomanticLineForm::sEdit1Change);
  Bind(this, L"LeftsSpeedButtonClick", &TGeomanticLineForm::LeftsSpeedButtonClick);
  Bind(this, L"sSpeedButton2Click", &TGeomanticLineForm::sSpeedButton2Click);
  RegisterMethod(L"FormClose", TCloseEvent(CloseChildWindow));
  LoadLayout(L"GeomanticLineForm");
}

// The value is set only now, once the calculator exists: its change draws the ruler.
void TGeomanticLineForm::FormCreate(TObject *) {
  LineCalc = new TLine(LayoutPart<TImage>(this, L"GeomanticLineImage"),
                       LayoutPart<TCustomLabel>(this, L"ResultsLabel"), L"Tables\\GeomanticLine", 0);
  LayoutPart<TCustomEdit>(this, L"sEdit1")->SetText(L"0");
}

void TGeomanticLineForm::FormActivate(TObject *) {
  LineCalc->SetControls(LayoutPart<TImage>(this, L"GeomanticLineImage"),
                        LayoutPart<TCustomLabel>(this, L"ResultsLabel"));
}

void TGeomanticLineForm::sEdit1Change(TObject *) {
  TCustomEdit *edit = LayoutPart<TCustomEdit>(this, L"sEdit1");
  // Filtered, a number with an exponent would become another number: it is refused, and the field
  // shows the value the ruler shows.
  if (ExponentNumber(edit->Text())) {
    ShowMessage(BadValueMessage);
    RewriteField(*edit, FDrawnText);
    return;
  }
  try {
    RewriteField(*edit, FilterNumberText(edit->Text(), false));
    LineCalc->Draw(TextToFloat(edit->Text()));
    FDrawnText = edit->Text();
  } catch (const std::exception &) {
    ShowMessage(BadValueMessage);
  }
}

void TGeomanticLineForm::LeftsSpeedButtonClick(TObject *) { Step(-ValueStep); }

void TGeomanticLineForm::sSpeedButton2Click(TObject *) { Step(ValueStep); }

// Setting the text runs the value rule, which draws the ruler.
void TGeomanticLineForm::Step(double delta) {
  TCustomEdit *edit = LayoutPart<TCustomEdit>(this, L"sEdit1");
  try {
    edit->SetText(FloatToStr(TextToFloat(edit->Text()) + delta));
  } catch (const std::exception &) {
    ShowMessage(BadValueMessage);
  }
}

void OpenGeomanticLineWindow() { Application()->CreateForm(GeomanticLineForm); }
