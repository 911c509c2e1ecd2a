#include "skin/shell/qzShellChangeNotifier.h"

#include <mutex>
#include <thread>

#include "skin/shell/qzShellText.h"
#include "ui/ControlHost.h"

namespace {
constexpr wchar_t CallWindowClass[] = L"VantrelShellChange";
constexpr UINT WM_SHELLCHANGE = WM_APP + 1;

void RegisterCallWindowClass(WNDPROC proc) {
  WNDCLASSW windowClass{};
  if (GetClassInfoW(GetModuleHandleW(nullptr), CallWindowClass, &windowClass)) return;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = CallWindowClass;
  RegisterClassW(&windowClass);
}
} // namespace

struct TqzShellChangeThread::TState {
  // Guards the fields below between the GUI thread and the worker; held only around them, never
  // while waiting.
  std::mutex Lock;
  // The handle for the newest options, opened on the GUI thread as they are set, so that a change
  // made right after is caught; the worker takes it over and closes the one it waited on, so no
  // handle is ever closed under its wait.
  unique_hfind_change Pending;
  bool Rearm = false;
  bool Terminated = false;
  bool Ended = false;
  HWND Window = nullptr;
  // Wakes the worker for new options or its end.
  unique_hkernel Wake{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  unique_hkernel Handled{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
};

namespace {
using TState = TqzShellChangeThread::TState;

unique_hfind_change TakePendingHandle(TState &state) {
  std::lock_guard lock(state.Lock);
  state.Rearm = false;
  return std::move(state.Pending);
}

bool IsTerminated(TState &state) {
  std::lock_guard lock(state.Lock);
  return state.Terminated;
}

// Asks the GUI thread to run the handler and waits until it has, or until the notifier is gone.
bool CallChangeHandler(TState &state) {
  if (!PostMessageW(state.Window, WM_SHELLCHANGE, 0, 0)) return false;
  HANDLE waits[] = {state.Handled.get(), state.Wake.get()};
  for (;;) {
    const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0) return true;
    // New options wait for the call to finish; the end does not.
    if (woken != WAIT_OBJECT_0 + 1 || IsTerminated(state)) return false;
  }
}

void Execute(std::shared_ptr<TState> state) {
  unique_hfind_change change = TakePendingHandle(*state);
  while (change && !IsTerminated(*state)) {
    HANDLE waits[] = {change.get(), state->Wake.get()};
    const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (woken == WAIT_FAILED) break;
    // The watch is armed again before the handler runs: under Wine a change made before the
    // re-arming is never reported, so one made while the handler runs, or just after, would be lost.
    if (woken == WAIT_OBJECT_0) {
      FindNextChangeNotification(change.get());
      if (!CallChangeHandler(*state)) break;
    }
    bool rearm;
    {
      std::lock_guard lock(state->Lock);
      if (state->Terminated) break;
      rearm = state->Rearm;
    }
    // A folder that cannot be watched ends the worker; the notifier starts another with its next options.
    if (rearm) change = TakePendingHandle(*state);
  }
  std::lock_guard lock(state->Lock);
  state->Ended = true;
}
} // namespace

DWORD NotifyFiltersToFlags(TqzNotifyFilters filters) {
  DWORD flags = 0;
  if (filters & nfFileNameChange) flags |= FILE_NOTIFY_CHANGE_FILE_NAME;
  if (filters & nfDirNameChange) flags |= FILE_NOTIFY_CHANGE_DIR_NAME;
  if (filters & nfAttributeChange) flags |= FILE_NOTIFY_CHANGE_ATTRIBUTES;
  if (filters & nfSizeChange) flags |= FILE_NOTIFY_CHANGE_SIZE;
  if (filters & nfWriteChange) flags |= FILE_NOTIFY_CHANGE_LAST_WRITE;
  if (filters & nfSecurityChange) flags |= FILE_NOTIFY_CHANGE_SECURITY;
  return flags;
}

std::shared_ptr<TState> TqzShellChangeThread::Start(HWND window, const std::wstring &folder, bool subTree,
                                                    DWORD filters) {
  auto state = std::make_shared<TState>();
  state->Window = window;
  SetDirectoryOptions(*state, folder, subTree, filters);
  // The worker holds the state too and frees its share when it ends.
  std::thread(Execute, state).detach();
  return state;
}

void TqzShellChangeThread::SetDirectoryOptions(TState &state, const std::wstring &folder, bool subTree,
                                               DWORD filters) {
  unique_hfind_change change(FindFirstChangeNotificationW(folder.c_str(), subTree, filters));
  {
    std::lock_guard lock(state.Lock);
    state.Pending = std::move(change);
    state.Rearm = true;
  }
  SetEvent(state.Wake.get());
}

void TqzShellChangeThread::Terminate(TState &state) {
  {
    std::lock_guard lock(state.Lock);
    state.Terminated = true;
  }
  SetEvent(state.Wake.get());
}

bool TqzShellChangeThread::Ended(TState &state) {
  std::lock_guard lock(state.Lock);
  return state.Ended;
}

void TqzShellChangeThread::ChangeHandled(TState &state) { SetEvent(state.Handled.get()); }

TqzCustomShellChangeNotifier::TqzCustomShellChangeNotifier(TComponent *owner) : TComponent(owner) { Start(); }

TqzCustomShellChangeNotifier::~TqzCustomShellChangeNotifier() {
  if (FThread) TqzShellChangeThread::Terminate(*FThread);
  FThread.reset();
  // A change call already queued for the GUI thread goes with the window: it never reaches the
  // handler of a notifier that is gone.
  FCallWindow.reset();
}

void TqzCustomShellChangeNotifier::SetRoot(const std::wstring &root) {
  if (SameRootName(root, FRoot)) return;
  FRoot = root;
  ApplyOptions();
}

void TqzCustomShellChangeNotifier::SetNotifyFilters(TqzNotifyFilters filters) {
  FNotifyFilters = filters;
  ApplyOptions();
}

void TqzCustomShellChangeNotifier::SetWatchSubTree(bool watch) {
  FWatchSubTree = watch;
  ApplyOptions();
}

void TqzCustomShellChangeNotifier::SetOnChange(std::function<void()> handler) {
  FOnChange = std::move(handler);
  Start();
}

void TqzCustomShellChangeNotifier::ApplyOptions() {
  if (FThread && !TqzShellChangeThread::Ended(*FThread))
    TqzShellChangeThread::SetDirectoryOptions(*FThread, FRoot, FWatchSubTree,
                                              NotifyFiltersToFlags(FNotifyFilters));
  else
    Start();
}

void TqzCustomShellChangeNotifier::Start() {
  if (!FOnChange || (FThread && !TqzShellChangeThread::Ended(*FThread))) return;
  if (!FCallWindow) {
    RegisterCallWindowClass(CallWndProc);
    FCallWindow.reset(CreateWindowExW(0, CallWindowClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr));
    SetWindowLongPtrW(FCallWindow.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  FThread = TqzShellChangeThread::Start(FCallWindow.get(), FRoot, FWatchSubTree,
                                        NotifyFiltersToFlags(FNotifyFilters));
}

void TqzCustomShellChangeNotifier::RunChange() {
  // The handler may free this notifier: what the end needs is held here.
  std::shared_ptr<TqzShellChangeThread::TState> thread = FThread;
  std::function<void()> handler = FOnChange;
  scope_exit handled([&thread] {
    if (thread) TqzShellChangeThread::ChangeHandled(*thread);
  });
  if (handler) handler();
}

LRESULT CALLBACK TqzCustomShellChangeNotifier::CallWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_SHELLCHANGE) return DefWindowProcW(wnd, msg, wParam, lParam);
  auto *notifier = reinterpret_cast<TqzCustomShellChangeNotifier *>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  // An exception must not cross into the system: the application reports it.
  try {
    if (notifier) notifier->RunChange();
  } catch (...) {
    if (const auto handle = ControlServices().HandleException) handle(notifier);
  }
  return 0;
}
