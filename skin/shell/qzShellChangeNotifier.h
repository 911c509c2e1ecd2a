// Watches one file-system folder and calls OnChange on the GUI thread when the system reports a
// change there. A worker thread waits for the system's report; it starts once OnChange is set.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "ui/Component.h"
#include "ui/Handles.h"

enum TqzNotifyFilter : unsigned {
  nfFileNameChange = 1,
  nfDirNameChange = 2,
  nfAttributeChange = 4,
  nfSizeChange = 8,
  nfWriteChange = 16,
  nfSecurityChange = 32
};
using TqzNotifyFilters = unsigned;

DWORD NotifyFiltersToFlags(TqzNotifyFilters filters);

// The worker and what it shares with the GUI thread. The state lives as long as its last user
// (the notifier or the worker), so neither ever touches a freed lock or handle.
class TqzShellChangeThread {
public:
  struct TState;
  // Starts a worker that watches with these options and asks `window` to run the change handler.
  static std::shared_ptr<TState> Start(HWND window, const std::wstring &folder, bool subTree, DWORD filters);
  // New options: the worker gives up its current handle and watches with these at once.
  static void SetDirectoryOptions(TState &state, const std::wstring &folder, bool subTree, DWORD filters);
  // The worker ends at its next wake-up, which this causes; it never calls the handler again.
  static void Terminate(TState &state);
  static bool Ended(TState &state);
  // Called on the GUI thread once the change handler has run: the waiting worker goes on.
  static void ChangeHandled(TState &state);
};

class TqzCustomShellChangeNotifier : public TComponent {
public:
  explicit TqzCustomShellChangeNotifier(TComponent *owner);
  ~TqzCustomShellChangeNotifier() override;
  std::wstring ClassName() const override { return L"TqzCustomShellChangeNotifier"; }

  const std::wstring &Root() const { return FRoot; }
  // Compared without regard to the case of A to Z; a running worker watches the new folder at once.
  void SetRoot(const std::wstring &root);
  TqzNotifyFilters NotifyFilters() const { return FNotifyFilters; }
  void SetNotifyFilters(TqzNotifyFilters filters);
  bool WatchSubTree() const { return FWatchSubTree; }
  void SetWatchSubTree(bool watch);
  const std::function<void()> &OnChange() const { return FOnChange; }
  // Setting a handler starts the worker when none runs.
  void SetOnChange(std::function<void()> handler);

  // Starts the worker when a handler is set (a notifier whose folder could not be watched starts
  // again with its next options).
  void Start();

private:
  static LRESULT CALLBACK CallWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void ApplyOptions();
  void RunChange();

  std::wstring FRoot = L"C:\\";
  TqzNotifyFilters FNotifyFilters = nfFileNameChange | nfDirNameChange;
  bool FWatchSubTree = true;
  std::function<void()> FOnChange;
  std::shared_ptr<TqzShellChangeThread::TState> FThread;
  unique_hwnd FCallWindow;
};

class TqzShellChangeNotifier : public TqzCustomShellChangeNotifier {
public:
  using TqzCustomShellChangeNotifier::TqzCustomShellChangeNotifier;
  std::wstring ClassName() const override { return L"TqzShellChangeNotifier"; }
};
