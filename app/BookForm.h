// The hexagram window: three coins with their stop buttons, the start button, the hexagram's
// lines and its text. Only one is open at a time.
#pragma once
#include "ui/Application.h"

class TBook;
struct TCoinControl;

class TBookForm : public TForm {
public:
  explicit TBookForm(TComponent *owner);
  std::wstring ClassName() const override { return L"TBookForm"; }

private:
  void FormCreate(TObject *sender);
  void FormActivate(TObject *sender);
  void FormClose(TObject *sender, TCloseAction &action);
  void sButton1Click(TObject *sender);
  void OpenAnimations();
  bool AnimationMissing = false;
};

// The open hexagram window; empty when none is open.
extern TBookForm *BookForm;
// The newest hexagram window's calculator.
extern TBook *BookCalc;

// Opens the hexagram window unless one is open already.
void OpenBookWindow();
