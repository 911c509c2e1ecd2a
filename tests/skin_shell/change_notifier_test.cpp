// The folder change notifier on the test's own folders: changes made from outside reach OnChange
// on this thread, a new root is watched at once, and destroying the notifier while changes pour in
// never runs the handler of a notifier that is gone.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "shell_tree_fixture.h"
#include "skin/shell/qzShellChangeNotifier.h"

#include <tlhelp32.h>

namespace {
namespace tree = shell_tree;

// Runs this thread's messages until `done` holds or a minute has passed (a bound for a broken
// build, not a speed goal).
bool PumpUntil(const std::function<bool()> &done) {
  const ULONGLONG deadline = GetTickCount64() + 60000;
  while (!done()) {
    if (GetTickCount64() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&msg);
  }
  return true;
}

// Waits, without running it, until a worker's call to this thread is queued.
bool CallQueued() {
  const ULONGLONG deadline = GetTickCount64() + 60000;
  MSG msg;
  while (!PeekMessageW(&msg, nullptr, WM_APP + 1, WM_APP + 1, PM_NOREMOVE)) {
    if (GetTickCount64() > deadline) return false;
    Sleep(5);
  }
  return true;
}

int ThreadCount() {
  int count = 0;
  unique_hkernel snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 entry{sizeof entry};
  for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  return count;
}

void Touch(const std::wstring &path) { std::ofstream(std::filesystem::path(path)) << "x"; }

class ChangeNotifier : public ShellTreeTest {};
} // namespace

TEST_F(ChangeNotifier, StartsWithAHandlerAndReportsAFileMadeFromOutside) {
  const int threads = ThreadCount();
  auto notifier = std::make_unique<TqzShellChangeNotifier>(nullptr);
  EXPECT_EQ(notifier->Root(), L"C:\\");
  EXPECT_TRUE(notifier->WatchSubTree());
  EXPECT_EQ(notifier->NotifyFilters(), nfFileNameChange | nfDirNameChange);
  notifier->SetRoot(Tree->Root());
  EXPECT_EQ(ThreadCount(), threads); // no handler, no worker

  std::atomic<DWORD> handlerThread = 0;
  int changes = 0;
  notifier->SetOnChange([&] {
    handlerThread = GetCurrentThreadId();
    ++changes;
  });
  EXPECT_EQ(ThreadCount(), threads + 1);
  std::thread outside([&] { Touch(Tree->Path(L"новый файл.txt")); });
  outside.join();
  ASSERT_TRUE(PumpUntil([&] { return changes > 0; }));
  EXPECT_EQ(handlerThread, GetCurrentThreadId());
  notifier.reset();
  EXPECT_TRUE(PumpUntil([&] { return ThreadCount() == threads; }));
}

TEST_F(ChangeNotifier, ANewRootIsWatchedAtOnce) {
  TqzShellChangeNotifier notifier(nullptr);
  notifier.SetRoot(Tree->Path(tree::CyrillicFolder));
  int changes = 0;
  notifier.SetOnChange([&] { ++changes; });
  // Nothing changes in the old folder: only the new one can wake the watch.
  notifier.SetRoot(Tree->Path(tree::DeepChain));
  Touch(Tree->Path(tree::DeepChain + L"\\здесь.txt"));
  EXPECT_TRUE(PumpUntil([&] { return changes > 0; }));
  // The old folder is no longer watched.
  changes = 0;
  Touch(Tree->Path(tree::CyrillicFolder + L"\\там.txt"));
  Touch(Tree->Path(tree::DeepChain + L"\\снова.txt"));
  EXPECT_TRUE(PumpUntil([&] { return changes > 0; }));
}

// A change made while the handler runs (as a refresh that writes, or another program at that
// moment) is reported in its turn.
TEST_F(ChangeNotifier, AChangeMadeWhileTheHandlerRunsIsReportedToo) {
  TqzShellChangeNotifier notifier(nullptr);
  notifier.SetRoot(Tree->Path(tree::CyrillicFolder));
  int changes = 0;
  notifier.SetOnChange([&] {
    if (++changes == 1) Touch(Tree->Path(tree::CyrillicFolder + L"\\во время.txt"));
  });
  Touch(Tree->Path(tree::CyrillicFolder + L"\\до.txt"));
  EXPECT_TRUE(PumpUntil([&] { return changes >= 2; }));
}

TEST_F(ChangeNotifier, AMissingFolderReportsNothingUntilTheRootExists) {
  const int threads = ThreadCount();
  TqzShellChangeNotifier notifier(nullptr);
  notifier.SetRoot(Tree->Path(L"нет такой папки"));
  int changes = 0;
  notifier.SetOnChange([&] { ++changes; });
  EXPECT_TRUE(PumpUntil([&] { return ThreadCount() == threads; })); // the worker gave up
  notifier.SetRoot(Tree->Path(tree::CyrillicFolder));
  Touch(Tree->Path(tree::CyrillicFolder + L"\\есть.txt"));
  EXPECT_TRUE(PumpUntil([&] { return changes > 0; }));
}

// Fifty notifiers, each destroyed while a writer keeps changing its folder and, where it came to
// that, with its call to this thread already queued: the handler of a freed notifier never runs.
TEST_F(ChangeNotifier, DestroyedWhileChangesPourIn) {
  // One round first: the system keeps the window class and what the first thread made.
  { TqzShellChangeNotifier warmUp(nullptr); }
  const int threads = ThreadCount();
  std::atomic<bool> writing = true;
  const std::wstring folder = Tree->Path(tree::CyrillicFolder);
  std::thread writer([&] {
    for (int i = 0; writing; ++i) {
      const std::filesystem::path file = std::filesystem::path(folder) / (L"поток " + std::to_wstring(i % 8));
      std::ofstream(file) << i;
      std::error_code error;
      std::filesystem::remove(file, error);
    }
  });
  const TLeakCounts before = CountLeaks();
  int afterDestroy = 0;
  for (int round = 0; round < 50; ++round) {
    bool destroyed = false;
    int changes = 0;
    auto notifier = std::make_unique<TqzShellChangeNotifier>(nullptr);
    notifier->SetRoot(folder);
    notifier->SetOnChange([&] {
      if (destroyed) ++afterDestroy;
      ++changes;
    });
    if (round % 2) {
      ASSERT_TRUE(PumpUntil([&] { return changes > 0; }));
      ASSERT_TRUE(CallQueued()); // and left there
    }
    notifier.reset();
    destroyed = true;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&msg);
  }
  writing = false;
  writer.join();
  EXPECT_EQ(afterDestroy, 0);
  EXPECT_TRUE(PumpUntil([&] { return ThreadCount() == threads; }));
  EXPECT_EQ(CountLeaks(), before);
}

// The worker shares nothing with the shell module: ending the module while it waits leaves it
// nothing freed to wake into.
TEST_F(ChangeNotifier, AWorkerOutlivesTheShellModulesEnd) {
  TqzShellChangeNotifier notifier(nullptr);
  notifier.SetRoot(Tree->Path(tree::CyrillicFolder));
  int changes = 0;
  notifier.SetOnChange([&] { ++changes; });
  EndShellModule();
  Touch(Tree->Path(tree::CyrillicFolder + L"\\после.txt"));
  EXPECT_TRUE(PumpUntil([&] { return changes > 0; }));
  StartShellModule();
}

TEST(ChangeFilters, EachFilterHasItsSystemFlag) {
  EXPECT_EQ(NotifyFiltersToFlags(nfFileNameChange | nfDirNameChange),
            static_cast<DWORD>(FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME));
  EXPECT_EQ(NotifyFiltersToFlags(nfAttributeChange | nfSizeChange | nfWriteChange | nfSecurityChange),
            static_cast<DWORD>(FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                               FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SECURITY));
  EXPECT_EQ(NotifyFiltersToFlags(0), 0u);
}
