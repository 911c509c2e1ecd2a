#include "app/BookForm.h"

#include "app/MainUnit.h"
#include "engine/BookUnit.h"
#include "ui/Animate.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/LayoutParts.h"
#include "ui/Memo.h"

TBookForm *BookForm = nullptr;
TBook *BookCalc = nullptr;

namespace {

const wchar_t *const AnimationFile = L"Pic\\Money.avi";
const wchar_t *const TextsFile = L"tables\\book";

TCoinControls CoinControls(TComponent *form) {
  return {{{LayoutPart<TAnimate>(form, L"Animate1"), LayoutPart<TButton>(form, L"sTopButton1")},
           {LayoutPart<TAnimate>(form, L"Animate2"), LayoutPart<TButton>(form, L"sTopButton2")},
           {LayoutPart<TAnimate>(form, L"Animate3"), LayoutPart<TButton>(form, L"sTopButton3")}}};
}

} // namespace

TBookForm::TBookForm(TComponent *owner) : TForm(owner) {
  Bind(this, L"FormCreate", &TBookForm::FormCreate);
  Bind(this, L"FormActivate", &TBookForm::FormActivate);
  Bind(this, L"sButton1Click", &TBookForm::sButton1Click);
  RegisterMethod(L"FormClose",
                 TCloseEvent([this](TObject *sender, TCloseAction &action) { FormClose(sender, action); }));
  LoadLayout(L"BookForm");
}

TBookForm::~TBookForm() {
  if (BookCalc == Calculator.get()) BookCalc = nullptr;
}

// The calculator is made and bound before the animations are opened, so that a missing clip
// leaves a window whose coins can still be thrown.
void TBookForm::FormCreate(TObject *) {
  Calculator = std::make_unique<TBook>(
      LayoutPart<TImage>(this, L"Image"), CoinControls(this), LayoutPart<TMemo>(this, L"sMemo1"),
      Application()->ProgramFolder() + TextsFile, LayoutPart<TButton>(this, L"sButton1"));
  BookCalc = Calculator.get();
  OpenAnimations();
}

void TBookForm::FormActivate(TObject *) {
  OpenAnimations();
  Calculator->SetControls(LayoutPart<TImage>(this, L"Image"), CoinControls(this),
                          LayoutPart<TMemo>(this, L"sMemo1"), LayoutPart<TButton>(this, L"sButton1"));
}

// A clip that cannot be opened is reported once, not at every activation, and the coins are
// thrown without it.
void TBookForm::OpenAnimations() {
  try {
    for (const TCoinControl &coin : CoinControls(this)) {
      coin.Animation->SetFileName(Application()->ProgramFolder() + AnimationFile);
      coin.Animation->Seek(coin.Animation->StartFrame); // a coin at rest shows its face
    }
    AnimationMissing = false;
  } catch (const std::exception &) {
    if (!AnimationMissing) Application()->HandleException(this);
    AnimationMissing = true;
  }
}

void TBookForm::FormClose(TObject *sender, TCloseAction &action) {
  CloseChildWindow(sender, action);
  BookForm = nullptr;
}

void TBookForm::sButton1Click(TObject *) { Calculator->Start(); }

void OpenBookWindow() {
  if (!BookForm) Application()->CreateForm(BookForm);
}
