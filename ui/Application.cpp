#include "ui/Application.h"

#include <commctrl.h>
#include <objbase.h>
#include <ole2.h>

#include <future>

#include "ui/ControlHost.h"
#include "ui/Convert.h"
#include "ui/Dialogs.h"
#include "ui/Exceptions.h"
#include "ui/Hint.h"
#include "ui/LayoutReader.h"
#include "ui/Strings.h"

namespace {
TApplication *GApplication = nullptr;
constexpr UINT WM_SYNCHRONIZE = WM_APP + 1;
constexpr wchar_t SyncWindowClass[] = L"VantrelSynchronize";

void StartCommonControls() {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES |
                                             ICC_COOL_CLASSES | ICC_ANIMATE_CLASS};
  InitCommonControlsEx(&init);
}

// The shell browsing needs OLE on the GUI thread for the whole run.
void StartOle() {
  if (FAILED(OleInitialize(nullptr))) throw Exception(L"Не удалось запустить OLE");
}

std::wstring FromUtf8(const char *text) {
  int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
  if (length > 1) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
  return wide;
}
} // namespace

TApplication *Application() {
  if (!GApplication) GApplication = NewComponent<TApplication>();
  return GApplication;
}

TApplicationHost &ApplicationHost() { return *Application(); }

struct TApplication::TSyncCall {
  const std::function<void()> &Call;
  std::exception_ptr Error;
  std::promise<void> Done;
};

TApplication::TApplication() : TComponent(nullptr), FThreadId(GetCurrentThreadId()) {
  GApplication = this;
  ControlServices() = {[](TObject *sender) { Application()->HandleException(sender); },
                       [](TControl *control) { Application()->HintMouseChanged(control); },
                       [] { Application()->CancelHint(); }};
  Modules.Add({L"OLE", StartOle, OleUninitialize});
  Modules.Add({L"common controls", StartCommonControls, nullptr});
  Modules.Add({L"standard classes", RegisterStandardClasses, nullptr});
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = SyncWndProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = SyncWindowClass;
  RegisterClassW(&windowClass);
  FSyncWindow.reset(CreateWindowExW(0, SyncWindowClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    GetModuleHandleW(nullptr), nullptr));
  SetWindowLongPtrW(FSyncWindow.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TApplication::~TApplication() {
  // Calls still waiting are answered: their threads must not wait for a loop that is gone.
  std::vector<TSyncCall *> waiting;
  {
    std::lock_guard lock(FSyncLock);
    waiting.swap(FSyncCalls);
  }
  for (TSyncCall *call : waiting) {
    call->Error = std::make_exception_ptr(EAbort());
    call->Done.set_value();
  }
  FSyncWindow.reset();
  // The forms go while the modules they use still run, and before the hint: the control under the
  // mouse cancels the hint as it goes.
  while (ComponentCount() > 0)
    delete Components().back();
  FHint.reset();
  Modules.EndAll();
  // A control outliving the application must not make a new one to report to.
  if (GApplication == this) {
    ControlServices() = {};
    GApplication = nullptr;
  }
}

void TApplication::Initialize() {
  Modules.StartAll();
  FIcon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
  ShowMessageProc = ShowMessageBox;
  // Number texts follow the user's locale, as the system's own number formatting does.
  wchar_t separator[4] = L".";
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4) > 0)
    SetDecimalSeparator(separator[0]);
}

void TApplication::Synchronize(const std::function<void()> &call) {
  if (GetCurrentThreadId() == FThreadId) {
    call();
    return;
  }
  TSyncCall waiting{call, nullptr, {}};
  std::future<void> done = waiting.Done.get_future();
  {
    std::lock_guard lock(FSyncLock);
    FSyncCalls.push_back(&waiting);
  }
  PostMessageW(FSyncWindow.get(), WM_SYNCHRONIZE, 0, 0);
  done.wait();
  if (waiting.Error) std::rethrow_exception(waiting.Error);
}

LRESULT CALLBACK TApplication::SyncWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_SYNCHRONIZE) return DefWindowProcW(wnd, msg, wParam, lParam);
  reinterpret_cast<TApplication *>(GetWindowLongPtrW(wnd, GWLP_USERDATA))->RunSyncCalls();
  return 0;
}

void TApplication::RunSyncCalls() {
  for (;;) {
    TSyncCall *next = nullptr;
    {
      std::lock_guard lock(FSyncLock);
      if (FSyncCalls.empty()) return;
      next = FSyncCalls.front();
      FSyncCalls.erase(FSyncCalls.begin());
    }
    try {
      next->Call();
    } catch (...) {
      next->Error = std::current_exception();
    }
    next->Done.set_value();
  }
}

void TApplication::Minimize() {
  if (FMainForm && FMainForm->HandleAllocated()) ShowWindow(FMainForm->WindowHandle(), SW_MINIMIZE);
}

std::wstring TApplication::ExeName() const {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring TApplication::ProgramFolder() const {
  std::wstring exe = ExeName();
  return exe.substr(0, exe.find_last_of(L"\\/") + 1);
}

void TApplication::Run() {
  if (FMainForm && FMainForm->Visible()) FMainForm->Show();
  MSG msg;
  while (!FTerminated) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) break;
    ProcessMessage(msg);
  }
  FTerminated = true;
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      FTerminated = true;
      break;
    }
    ProcessMessage(msg);
  }
}

void TApplication::HandleMessage() {
  MSG msg;
  if (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ProcessMessage(msg);
    return;
  }
  // The outer loop must see the quit too.
  FTerminated = true;
  PostQuitMessage(0);
}

void TApplication::Terminate() {
  if (!FTerminated) PostQuitMessage(0);
  FTerminated = true;
}

bool TApplication::ProcessMessage(MSG &msg) {
  if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && FHint) FHint->RelayMouse(msg);
  if (IsPreviewKey(msg) || IsKeyMessage(msg) || IsMDIMessage(msg)) return true;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
  return true;
}

// The form a key message is for sees it first: its key events when it previews keys, its menu's short-cuts.
bool TApplication::IsPreviewKey(MSG &msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  TCustomForm *form = nullptr;
  for (HWND wnd = msg.hwnd; wnd && !form; wnd = GetAncestor(wnd, GA_PARENT))
    form = dynamic_cast<TCustomForm *>(TWinControl::FromHandle(wnd));
  if (!form) return false;
  try {
    return form->PreviewKey(msg);
  } catch (...) {
    HandleException(form);
    return true;
  }
}

// Key messages are first offered to the control they are for (CN_KEYDOWN and
// its kin), which may hand dialog keys to its form.
bool TApplication::IsKeyMessage(MSG &msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  HWND wnd = msg.hwnd;
  TWinControl *control = TWinControl::FromHandle(wnd);
  // A window of someone else's that asks for the key (an editor inside a list, a dropped
  // combo box's edit taking Enter) keeps it.
  if (!control && (SendMessageW(wnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) &
                   (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)))
    return false;
  // Inner windows of native controls (a combo box's edit) speak for their owner.
  while (!control && wnd && (GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD)) {
    wnd = GetParent(wnd);
    control = TWinControl::FromHandle(wnd);
  }
  if (!control) return false;
  LRESULT handled = 0;
  try {
    handled = control->Perform(CN_BASE + msg.message, msg.wParam, msg.lParam);
  } catch (...) {
    HandleException(control);
    return true;
  }
  return handled != 0;
}

bool TApplication::IsMDIMessage(MSG &msg) {
  if (!FMainForm || FMainForm->FormStyle != fsMDIForm || !FMainForm->ClientHandle()) return false;
  return TranslateMDISysAccel(FMainForm->ClientHandle(), &msg);
}

void TApplication::HandleException(TObject *sender) {
  std::exception_ptr error = std::current_exception();
  if (!error) return;
  if (OnException) {
    OnException(sender, error);
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const EAbort &) {
  } catch (const Exception &e) {
    ShowException(e.Message());
  } catch (const std::exception &e) {
    ShowException(FromUtf8(e.what()));
  } catch (...) {
    ShowException(L"Unknown error");
  }
}

void TApplication::ShowException(const std::wstring &message) {
  std::wstring text = message;
  if (!text.empty() && text.back() != L'.') text += L'.';
  HWND owner = FMainForm ? FMainForm->WindowHandle() : nullptr;
  MessageBoxW(owner, text.c_str(), FTitle.c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::HintMouseChanged(TControl *control) {
  if (!FHint) FHint = std::make_unique<THintWindow>();
  FHint->MouseControlChanged(control);
}

void TApplication::CancelHint() {
  if (FHint) FHint->Cancel();
}
