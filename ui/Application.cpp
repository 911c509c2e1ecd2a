#include "ui/Application.h"

#include <commctrl.h>

#include "ui/Convert.h"
#include "ui/Dialogs.h"
#include "ui/Exceptions.h"
#include "ui/Hint.h"
#include "ui/LayoutReader.h"
#include "ui/Strings.h"

namespace {
TApplication *GApplication = nullptr;

std::wstring FromUtf8(const char *text) {
  int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
  if (length > 1) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
  return wide;
}
} // namespace

TApplication *Application() {
  if (!GApplication) GApplication = new TApplication();
  return GApplication;
}

bool ControlShowsHint(const TControl *control) {
  while (control && control->ParentShowHint && control->Parent())
    control = control->Parent();
  return control && (control->ParentShowHint ? Application()->ShowHint : control->ShowHint());
}

TApplication::TApplication() : TComponent(nullptr) { GApplication = this; }

TApplication::~TApplication() {
  delete FHint;
  if (GApplication == this) GApplication = nullptr;
}

void TApplication::Initialize() {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES |
                                             ICC_COOL_CLASSES | ICC_ANIMATE_CLASS};
  InitCommonControlsEx(&init);
  FIcon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
  ShowMessageProc = ShowMessageBox;
  // Number texts follow the user's locale, as the system's own number formatting does.
  wchar_t separator[4] = L".";
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4) > 0)
    SetDecimalSeparator(separator[0]);
  RegisterStandardClasses();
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

void TApplication::Terminate() {
  if (!FTerminated) PostQuitMessage(0);
  FTerminated = true;
}

bool TApplication::ProcessMessage(MSG &msg) {
  if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && FHint) FHint->RelayMouse(msg);
  if (IsKeyMessage(msg) || IsMDIMessage(msg)) return true;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
  return true;
}

// Key messages are first offered to the control they are for (CN_KEYDOWN and
// its kin), which may hand dialog keys to its form.
bool TApplication::IsKeyMessage(MSG &msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  HWND wnd = msg.hwnd;
  TWinControl *control = TWinControl::FromHandle(wnd);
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
  MessageBoxW(owner, text.c_str(), Title.c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::HintMouseChanged(TControl *control) {
  if (!FHint) FHint = new THintWindow();
  FHint->MouseControlChanged(control);
}

void TApplication::CancelHint() {
  if (FHint) FHint->Cancel();
}
