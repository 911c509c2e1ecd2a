// Program start: the application object, the main window, the message loop.
#include <windows.h>

#include "app/MainUnit.h"
#include "ui/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  TApplication *application = Application();
  try {
    application->Initialize();
    RegisterProgramClasses();
    application->CreateForm(MainForm);
  } catch (...) {
    application->HandleException(application);
    return 1;
  }
  application->Run();
  delete application;
  return 0;
}
