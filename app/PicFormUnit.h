// The picture window: one reference picture from the program folder.
#pragma once
#include "ui/Application.h"

class TImage;

class TPicForm : public TForm {
public:
  explicit TPicForm(TComponent *owner);
  std::wstring ClassName() const override { return L"TPicForm"; }

  TImage *Image1;
};

extern TPicForm *PicForm;

// A new picture window showing the picture file under the caption. A picture that cannot be
// loaded is reported by the application's error report, and the window stays open without it.
void ShowPictureWindow(const std::wstring &fileName, const std::wstring &caption);
