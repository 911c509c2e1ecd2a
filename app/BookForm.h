// The hexagram window: three coins with their stop buttons, the start button, the hexagram's
// lines and its text. Only one is open at a time.
#pragma once
#include "ui/Application.h"

#include <memory>

class TBook;
struct TCoinControl;

class TBookForm : public TForm {
public:
  explicit TBookForm(TComponent *owner);
  ~TBookForm() override;
  std::wstring ClassName() const override { return L"TBookForm"; }

private:
  void FormCreate(TObject *sender);
  void FormActivate(TObject *sender);
  void FormClose(TObject *sender, TCloseAction &action);
  void sButton1Click(TObject *sender);
  void OpenAnimations();
  bool AnimationMissing = false;
  // The window's own calculator, freed with it; BookCalc shows it while the window lives.
  std::unique_ptr<TBook> Calculator;
};

// The open hexagram window; empty when none is open.
extern TBookForm *BookForm;
// The open hexagram window's calculator; empty when none is open.
extern TBook *BookCalc;

// Opens the hexagram window unless one is open already.
void OpenBookWindow();
