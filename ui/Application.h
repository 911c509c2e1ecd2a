// The application object: creates forms, runs the message loop, reports errors.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "ui/ApplicationHost.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/ModuleSteps.h"

class THintWindow;

using TExceptionEvent = std::function<void(TObject *sender, const std::exception_ptr &error)>;

class TApplication : public TComponent, public TApplicationHost {
public:
  TApplication();
  ~TApplication() override;
  std::wstring ClassName() const override { return L"TApplication"; }

  // Starts the modules in their order (OLE, the common controls, the standard classes, then
  // the program's own steps added before); the destructor ends them in reverse.
  void Initialize();
  TModuleSteps Modules;
  // Creates a form owned by the application; the first becomes the main form.
  template <typename T> void CreateForm(T *&reference) {
    reference = NewComponent<T>(this);
    if (!FMainForm) FMainForm = reference;
  }
  TCustomForm *MainForm() const override { return FMainForm; }
  void SetMainForm(TCustomForm *form) override { FMainForm = form; }
  void Run();
  void ProcessMessages();
  // Waits for one message and handles it (a modal loop's step).
  void HandleMessage() override;
  // Minimises the main window.
  void Minimize();
  // Runs a call on the GUI thread and waits for it; an exception it throws comes back to the caller.
  // Called on the GUI thread, it runs at once.
  void Synchronize(const std::function<void()> &call);
  void Terminate() override;
  bool Terminated() const override { return FTerminated; }
  // Reports the exception being handled in a plain message box.
  void HandleException(TObject *sender) override;
  void ShowException(const std::wstring &message);
  TExceptionEvent OnException;

  const std::wstring &Title() const override { return FTitle; }
  bool ShowHint = true;
  bool ShowsHints() const override { return ShowHint; }
  int HintPause() const override { return FHintPause; }
  // The folder of the running executable, with its trailing backslash.
  std::wstring ProgramFolder() const;
  std::wstring ExeName() const;
  HICON Icon() const override { return FIcon; }

  // The control under the mouse changed: shows or hides its hint.
  void HintMouseChanged(TControl *control);
  void CancelHint();

private:
  struct TSyncCall;
  static LRESULT CALLBACK SyncWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void RunSyncCalls();
  bool ProcessMessage(MSG &msg);
  bool IsPreviewKey(MSG &msg);
  bool IsKeyMessage(MSG &msg);
  bool IsMDIMessage(MSG &msg);
  std::wstring FTitle = L"Vantrel";
  int FHintPause = 500;
  TCustomForm *FMainForm = nullptr;
  bool FTerminated = false;
  HICON FIcon = nullptr;
  std::unique_ptr<THintWindow> FHint;
  DWORD FThreadId;
  unique_hwnd FSyncWindow;
  std::mutex FSyncLock;
  std::vector<TSyncCall *> FSyncCalls;
};

TApplication *Application();
