/*
 * Builds the main window and sends its menu and tool bar clicks to the modules that open the child
 * windows. The constructor ties the handler names used by the layout to methods, and each opening
 * method either creates a form through the application object or calls its module's own function.
 * Child forms hand CloseChildWindow back as their close handler. RegisterProgramClasses has to run
 * before the main form is created, because the layouts name the classes it registers.
 */
#include "app/MainUnit.h"

#include "app/GuaF.h"
#include "ui/LayoutParts.h"
#include "app/NavigateForm.h"
#include "app/StolpForm.h"

#include "app/BookForm.h"
#include "app/GeomanticLineForm.h"
#include "app/GeomanticTableForm.h"
#include "app/PicFormUnit.h"
#include "app/ShowStarUnit.h"
#include "app/TableUnit.h"
#include "app/TriGrammUnit.h"
#include "app/ValueUnit.h"

#include "skin/SkinClasses.h"
#include "skin/controls/sControlClasses.h"
#include "skin/dialogs/sDialogClasses.h"
#include "skin/forms/sSkinProvider.h"
#include "ui/LayoutReader.h"

TMainForm *MainForm = nullptr;

// The names are bound before LoadLayout, so that the events named in the layout find their methods
// while it is read.
TMainForm::TMainForm(TComponent *owner) : TForm(owner) {
  Bind(this, L"FormPaint", &TMainForm::FormPaint);
  Bind(this, L"GeomanticLineToolButtonClick", &TMainForm::GeomanticLineToolButtonClick);
  Bind(this, L"GeomanticTableToolButtonClick", &TMainForm::GeomanticTableToolButtonClick);
  Bind(this, L"GuaToolButtonClick", &TMainForm::GuaToolButtonClick);
  Bind(this, L"StolbToolButtonClick", &TMainForm::StolbToolButtonClick);
  Bind(this, L"NavigateToolButtonClick", &TMainForm::NavigateToolButtonClick);
  Bind(this, L"BookToolButtonClick", &TMainForm::BookToolButtonClick);
  // The menu items open what the tool buttons open.
  Bind(this, L"GeomanticLineMenuClick", &TMainForm::GeomanticLineToolButtonClick);
  Bind(this, L"GeomanticTableMenuClick", &TMainForm::GeomanticTableToolButtonClick);
  Bind(this, L"N2Click", &TMainForm::GuaToolButtonClick);
  Bind(this, L"N3Click", &TMainForm::StolbToolButtonClick);
  Bind(this, L"N4Click", &TMainForm::NavigateToolButtonClick);
  Bind(this, L"N5Click", &TMainForm::BookToolButtonClick);
  // From here on the menu items have handlers of their own, with no tool button beside them.
  Bind(this, L"N7Click", &TMainForm::N7Click);
  Bind(this, L"N8Click", &TMainForm::N8Click);
  Bind(this, L"N9Click", &TMainForm::N9Click);
  Bind(this, L"N10Click", &TMainForm::N10Click);
  Bind(this, L"N11Click", &TMainForm::N11Click);
  Bind(this, L"N12Click", &TMainForm::N12Click);
  Bind(this, L"N13Click", &TMainForm::N13Click);
  LoadLayout(L"MainForm");
}

void TMainForm::FormPaint(TObject *) { Update(); }

// The windows these open come with their own modules.
void TMainForm::GeomanticLineToolButtonClick(TObject *) { OpenGeomanticLineWindow(); }
void TMainForm::GeomanticTableToolButtonClick(TObject *) { OpenGeomanticTableWindow(); }
// CreateForm stores the new form in the variable it is given, so a second click opens another
// window and the variable then points to the newest one.
void TMainForm::GuaToolButtonClick(TObject *) { Application()->CreateForm(GuaForm); }
void TMainForm::StolbToolButtonClick(TObject *) { Application()->CreateForm(StolpForm); }
void TMainForm::NavigateToolButtonClick(TObject *) { Application()->CreateForm(NavigateForm); }
void TMainForm::BookToolButtonClick(TObject *) { OpenBookWindow(); }
void TMainForm::N7Click(TObject *) {
  ShowPictureWindow(Application()->ProgramFolder() + L"usin.bmp", L"Диаграмма У-Синь");
}
void TMainForm::N8Click(TObject *) {
  // The first text goes to the grid's top left cell, the last one to the window's title.
  ShowTableWindow(L"ГОД", Application()->ProgramFolder() + L"Tables\\Showsunmonth",
                  L"Таблица солнечных месяцев");
}
void TMainForm::N9Click(TObject *) {
  ShowTableWindow(L"Год по григорианскому календарю", Application()->ProgramFolder() + L"tables\\China",
                  L"Китайский календарь");
}
void TMainForm::N10Click(TObject *) { Application()->CreateForm(TriGrammForm); }
void TMainForm::N11Click(TObject *) { Application()->CreateForm(StarForm); }
void TMainForm::N12Click(TObject *) {
  ShowPictureWindow(Application()->ProgramFolder() + L"earlysky.bmp", L"Ба-Гуа Прежнего Неба");
}
void TMainForm::N13Click(TObject *) {
  ShowPictureWindow(Application()->ProgramFolder() + L"lastsky.bmp", L"Ба-Гуа Позднего Неба");
}

void CloseChildWindow(TObject *sender, TCloseAction &action) {
  // Set before the early returns below, so the closing window is freed even when there is no other
  // window to show.
  action = caFree;
  auto *closing = dynamic_cast<TCustomForm *>(sender);
  TCustomForm *main = Application()->MainForm();
  if (!main) return;
  // The window being closed may still head the list: show the next one.
  for (int i = 0; i < main->MDIChildCount(); ++i) {
    TCustomForm *child = main->MDIChildren(i);
    // With children A, B and C and A closing, A is passed over and B comes forward; if B closes
    // instead, A does. When the closing window is the only child, the loop ends without showing
    // one.
    if (child == closing) continue;
    child->Show();
    child->BringToFront();
    return;
  }
}

void RegisterProgramClasses() {
  RegisterSkinClasses();
  RegisterSkinControlClasses();
  RegisterFormSkinClasses();
  RegisterSkinDialogClasses();
  // Not a class registration: it gives the engine the function that opens its description texts in
  // a window.
  InstallValueWindow();
}
