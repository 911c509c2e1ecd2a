// What forms, dialogs and hints ask of the application that runs them. The application includes
// them, so they reach it through this interface alone.
#pragma once
#include <windows.h>

#include <string>

class TObject;
class TCustomForm;

class TApplicationHost {
public:
  virtual TCustomForm *MainForm() const = 0;
  virtual void SetMainForm(TCustomForm *form) = 0;
  // Waits for one message and handles it (a modal loop's step).
  virtual void HandleMessage() = 0;
  virtual bool Terminated() const = 0;
  virtual void Terminate() = 0;
  // Reports the exception being handled.
  virtual void HandleException(TObject *sender) = 0;
  // The title of the program's message boxes.
  virtual const std::wstring &Title() const = 0;
  // Whether the program shows hints at all (the application's ShowHint).
  virtual bool ShowsHints() const = 0;
  // How long the mouse rests on a control before its hint shows, in milliseconds.
  virtual int HintPause() const = 0;
  // The program's icon, which its windows show.
  virtual HICON Icon() const = 0;

protected:
  ~TApplicationHost() = default;
};

// The running application, made on first use.
TApplicationHost &ApplicationHost();
