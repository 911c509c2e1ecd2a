/*
 * Opens a new window for a text and its caption; InstallValueWindow stores that function in
 * ShowValueWindowProc, through which the engine can open windows without knowing the form.
 */
#include "app/ValueUnit.h"

#include "ui/LayoutParts.h"
#include "app/MainUnit.h"
#include "engine/Tools.h"
#include "ui/Memo.h"

TValueForm *ValueForm = nullptr;

TValueForm::TValueForm(TComponent *owner) : TForm(owner) {
  RegisterMethod(L"FormClose", TCloseEvent(CloseChildWindow));
  LoadLayout(L"ValueForm");
  sMemo1 = LayoutPart<TMemo>(this, L"sMemo1");
}

void OpenValueWindow(const std::wstring &text, const std::wstring &caption) {
  Application()->CreateForm(ValueForm);
  ValueForm->SetCaption(caption);
  ValueForm->sMemo1->SetText(text);
}

void InstallValueWindow() { ShowValueWindowProc = OpenValueWindow; }
