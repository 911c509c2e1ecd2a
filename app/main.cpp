// Program start: the application object, the main window, the message loop.
#include <windows.h>

#include "app/MainUnit.h"
#include "ui/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  TApplication *application = Application();
  try {
    application->Modules.Add({L"program classes", RegisterProgramClasses, nullptr});
    application->Initialize();
    application->CreateForm(MainForm);
  } catch (...) {
    application->HandleException(application);
    delete application;
    return 1;
  }
  application->Run();
  // Forms first, then the modules in reverse order of their start.
  delete application;
  return 0;
}
