// The application object: creates forms, runs the message loop, reports errors.
#pragma once
#include "ui/Form.h"

class THintWindow;

using TExceptionEvent = std::function<void(TObject *sender, const std::exception_ptr &error)>;

class TApplication : public TComponent {
public:
  TApplication();
  ~TApplication() override;
  std::wstring ClassName() const override { return L"TApplication"; }

  void Initialize();
  // Creates a form owned by the application; the first becomes the main form.
  template <typename T> void CreateForm(T *&reference) {
    reference = NewComponent<T>(this);
    if (!FMainForm) FMainForm = reference;
  }
  TCustomForm *MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm *form) { FMainForm = form; }
  void Run();
  void ProcessMessages();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Reports the exception being handled in a plain message box.
  void HandleException(TObject *sender);
  void ShowException(const std::wstring &message);
  TExceptionEvent OnException;

  std::wstring Title = L"Vantrel";
  bool ShowHint = true;
  int HintPause = 500;
  // The folder of the running executable, with its trailing backslash.
  std::wstring ProgramFolder() const;
  std::wstring ExeName() const;
  HICON Icon() const { return FIcon; }

  // The control under the mouse changed: shows or hides its hint.
  void HintMouseChanged(TControl *control);
  void CancelHint();

private:
  bool ProcessMessage(MSG &msg);
  bool IsKeyMessage(MSG &msg);
  bool IsMDIMessage(MSG &msg);
  TCustomForm *FMainForm = nullptr;
  bool FTerminated = false;
  HICON FIcon = nullptr;
  THintWindow *FHint = nullptr;
};

TApplication *Application();
// Whether a control shows hints: its own ShowHint, or its parent's when it follows the parent.
bool ControlShowsHint(const TControl *control);
