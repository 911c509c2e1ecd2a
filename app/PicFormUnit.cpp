#include "app/PicFormUnit.h"

#include "ui/LayoutParts.h"
#include "app/MainUnit.h"
#include "ui/Image.h"

TPicForm *PicForm = nullptr;

TPicForm::TPicForm(TComponent *owner) : TForm(owner) {
  RegisterMethod(L"FormClose", TCloseEvent(CloseChildWindow));
  LoadLayout(L"PicForm");
  Image1 = LayoutPart<TImage>(this, L"Image1");
}

void ShowPictureWindow(const std::wstring &fileName, const std::wstring &caption) {
  Application()->CreateForm(PicForm);
  PicForm->SetCaption(caption);
  PicForm->Image1->Picture()->LoadFromFile(fileName);
  // The window grows by a fixed margin over its layout size, which the pictures are made for.
  PicForm->SetClientWidth(PicForm->Image1->Width() + 2);
  PicForm->SetClientHeight(PicForm->Image1->Height() + 60);
}
