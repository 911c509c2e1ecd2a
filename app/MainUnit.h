// The main window: the multiple-document frame whose menu and tool bar open
// every calculation and reference window.
#pragma once
#include "ui/Application.h"

class TMainForm : public TForm {
public:
  explicit TMainForm(TComponent *owner);
  std::wstring ClassName() const override { return L"TMainForm"; }

private:
  void FormPaint(TObject *sender);
  void GeomanticLineToolButtonClick(TObject *sender);
  void GeomanticTableToolButtonClick(TObject *sender);
  void GuaToolButtonClick(TObject *sender);
  void StolbToolButtonClick(TObject *sender);
  void NavigateToolButtonClick(TObject *sender);
  void BookToolButtonClick(TObject *sender);
  void N7Click(TObject *sender);
  void N8Click(TObject *sender);
  void N9Click(TObject *sender);
  void N10Click(TObject *sender);
  void N11Click(TObject *sender);
  void N12Click(TObject *sender);
  void N13Click(TObject *sender);
};

extern TMainForm *MainForm;

// Every child window closes by this rule: it frees itself, and the window
// that becomes active is shown and brought forward.
void CloseChildWindow(TObject *sender, TCloseAction &action);

// Registers the component classes the program's layouts name.
void RegisterProgramClasses();
