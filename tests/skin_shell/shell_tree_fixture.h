// The shell tests' own folder tree, made fresh for each test on the Desktop of the suite's own Wine
// prefix (whose Desktop and Documents are real folders there, not links to the home folder) and
// removed afterwards. It holds what a user's folders hold that the shell treats specially: Cyrillic
// names, a deep Cyrillic chain, a name with "&", a hidden file, a dot file, a read-only file, a
// ".zip" and a file without extension. Nothing outside the tree is ever created, renamed or removed.
//
// The fixture also counts what a test could leak: the process's GDI objects, DCs, windows, menus and
// icons (tests/resource_counts.h) and the blocks of COM task memory alive, item-ID lists among them
// (through a malloc spy registered for the whole run).
#pragma once
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "skin/shell/qzShellFolder.h"
#include "tests/resource_counts.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace shell_tree {
inline const std::wstring CyrillicFolder = L"Папка";
inline const std::wstring DeepChain = L"Глубина\\Второй уровень\\Третий уровень\\Четвёртый";
inline const std::wstring DeepFolder = L"Глубина";
inline const std::wstring CyrillicFile = L"Файл.txt";
inline const std::wstring AmpersandFile = L"Отчёт & итоги.txt";
inline const std::wstring HiddenFile = L"скрытый.txt";
inline const std::wstring DotFile = L".точка";
inline const std::wstring ReadOnlyFile = L"только чтение.txt";
inline const std::wstring ZipFile = L"архив.zip";
inline const std::wstring NoExtensionFile = L"безрасширения";
// The files a listing without hidden items shows at the tree's top, folders aside.
inline const std::wstring VisibleFiles[] = {CyrillicFile, AmpersandFile, ReadOnlyFile, ZipFile,
                                            NoExtensionFile};
inline const std::wstring VisibleFolders[] = {CyrillicFolder, DeepFolder};

// Blocks of COM task memory (the shell's item-ID lists and texts among them) alive in the process.
class TMallocCounter : public IMallocSpy {
public:
  static TMallocCounter &Instance() {
    static TMallocCounter *counter = Register();
    return *counter;
  }
  long Live() const { return FLive; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override {
    if (iid == IID_IUnknown || iid == IID_IMallocSpy) {
      *object = static_cast<IMallocSpy *>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override { return size; }
  void *STDMETHODCALLTYPE PostAlloc(void *actual) override {
    if (actual) ++FLive;
    return actual;
  }
  void *STDMETHODCALLTYPE PreFree(void *request, BOOL spyed) override {
    if (request && spyed) --FLive;
    return request;
  }
  void STDMETHODCALLTYPE PostFree(BOOL) override {}
  // A block moved by a reallocation stays one block.
  SIZE_T STDMETHODCALLTYPE PreRealloc(void *request, SIZE_T size, void **newRequest, BOOL) override {
    *newRequest = request;
    return size;
  }
  void *STDMETHODCALLTYPE PostRealloc(void *actual, BOOL) override { return actual; }
  void *STDMETHODCALLTYPE PreGetSize(void *request, BOOL) override { return request; }
  SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T actual, BOOL) override { return actual; }
  void *STDMETHODCALLTYPE PreDidAlloc(void *request, BOOL) override { return request; }
  int STDMETHODCALLTYPE PostDidAlloc(void *, BOOL, int actual) override { return actual; }
  void STDMETHODCALLTYPE PreHeapMinimize() override {}
  void STDMETHODCALLTYPE PostHeapMinimize() override {}

private:
  // Registered once for the run and never freed: the system calls it until the process ends.
  static TMallocCounter *Register() {
    auto *counter = new TMallocCounter;
    CoRegisterMallocSpy(counter);
    return counter;
  }
  std::atomic<long> FLive{0};
};

} // namespace shell_tree

// What a test may leave behind, counted before and after it.
struct TLeakCounts {
  TResourceCounts Resources;
  long TaskMemory = 0;
  bool operator==(const TLeakCounts &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const TLeakCounts &c) {
  return out << c.Resources << ", COM task memory blocks " << c.TaskMemory;
}

inline TLeakCounts CountLeaks() { return {CountResources(), shell_tree::TMallocCounter::Instance().Live()}; }

// The leak counts around a repeated cycle, once it has run a first time to fill the shell's caches.
using TLeaksAround = TAround<TLeakCounts>;
template <typename Cycle> TLeaksAround LeaksAround(Cycle cycle, int rounds) {
  return CountedAround(CountLeaks, cycle, rounds);
}

namespace shell_tree {
inline std::wstring DesktopDirectory() {
  wchar_t path[MAX_PATH] = L"";
  SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

// The tests browse and rename only in the suite's own prefix, whose links to the home folder were
// replaced by real folders (scripts/shell-prefix.sh marks it when done).
inline bool InOwnShellPrefix() {
  wchar_t prefix[MAX_PATH] = L"";
  if (!GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH)) return false;
  const std::wstring marker = L"Z:" + std::wstring(prefix) + L"/.vantrel-shell-ready-1";
  return GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline void WriteBytes(const std::filesystem::path &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// An empty zip archive: its end-of-directory record alone.
inline std::string EmptyZip() { return std::string("PK\x05\x06", 4) + std::string(18, '\0'); }

// The name every test tree starts with on the Desktop.
inline const std::wstring TreeNamePrefix = L"Дерево тестов ";

// Read-only files are made writable first, or they would stay behind.
inline void RemoveTree(const std::filesystem::path &root) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (const auto &entry : fs::recursive_directory_iterator(root, error))
    SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
  fs::remove_all(root, error);
}

// Trees left by a run that was killed part-way: a new one could take the same name and find their
// files in it.
inline void RemoveLeftTrees() {
  if (!InOwnShellPrefix()) return;
  std::error_code error;
  for (const auto &entry : std::filesystem::directory_iterator(DesktopDirectory(), error))
    if (entry.path().filename().wstring().starts_with(TreeNamePrefix)) RemoveTree(entry.path());
}

// The suite's shell module runs for the whole run, started before the first test.
class TShellEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    TMallocCounter::Instance();
    RemoveLeftTrees();
    StartShellModule();
  }
  void TearDown() override { EndShellModule(); }
};
inline ::testing::Environment *const ShellEnvironment =
    ::testing::AddGlobalTestEnvironment(new TShellEnvironment);
} // namespace shell_tree

// The tree on disk for one test: made by the constructor, removed by the destructor.
class TShellTree {
public:
  TShellTree() {
    namespace fs = std::filesystem;
    static int serial = 0;
    FRoot = fs::path(shell_tree::DesktopDirectory()) /
            (shell_tree::TreeNamePrefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
             std::to_wstring(++serial));
    namespace tree = shell_tree;
    fs::create_directories(FRoot / tree::CyrillicFolder);
    fs::create_directories(FRoot / tree::DeepChain);
    for (const std::wstring &file : {tree::CyrillicFile, tree::AmpersandFile, tree::HiddenFile, tree::DotFile,
                                     tree::ReadOnlyFile, tree::NoExtensionFile})
      tree::WriteBytes(FRoot / file, "текст");
    tree::WriteBytes(FRoot / tree::ZipFile, tree::EmptyZip());
    SetFileAttributesW(Path(tree::HiddenFile).c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW(Path(tree::ReadOnlyFile).c_str(), FILE_ATTRIBUTE_READONLY);
  }
  ~TShellTree() { shell_tree::RemoveTree(FRoot); }
  TShellTree(const TShellTree &) = delete;
  TShellTree &operator=(const TShellTree &) = delete;

  std::wstring Root() const { return FRoot.wstring(); }
  std::wstring Path(const std::wstring &relative) const { return (FRoot / relative).wstring(); }

private:
  std::filesystem::path FRoot;
};

// The absolute item-ID list of a path, as the desktop parses it; none when it does not parse.
inline unique_pidl ParsePath(const std::wstring &path) {
  unique_pidl id;
  std::wstring text = path;
  ULONG eaten = 0;
  if (FAILED(DesktopFolder()->ShellFolder()->ParseDisplayName(nullptr, nullptr, text.data(), &eaten, id.put(),
                                                              nullptr)))
    id.reset();
  return id;
}

// A shell item for a path, child of the desktop as a view's root would be.
inline std::unique_ptr<TqzShellFolder> ItemForPath(const std::wstring &path) {
  unique_pidl id = ParsePath(path);
  return id ? CreateFolderFromID(id.get()) : nullptr;
}

// A child of `folder` by its name in the folder, with its own folder interface when it has one.
inline std::unique_ptr<TqzShellFolder> ChildItem(TqzShellFolder &folder, const std::wstring &name) {
  unique_pidl id;
  std::wstring text = name;
  ULONG eaten = 0;
  if (FAILED(
          folder.ShellFolder()->ParseDisplayName(nullptr, nullptr, text.data(), &eaten, id.put(), nullptr)))
    return nullptr;
  com_ptr<IShellFolder> own = GetChildShellFolder(folder.ShellFolder(), id.get(), nullptr);
  return std::make_unique<TqzShellFolder>(&folder, std::move(own), id.get());
}

// A test with its own tree, refusing to run outside the suite's own prefix. Tests that open and
// close things compare CountLeaks() before and after, once the shell has made its caches.
class ShellTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(shell_tree::InOwnShellPrefix()) << "the shell tests run only in their own prefix";
    Tree = std::make_unique<TShellTree>();
  }
  void TearDown() override { Tree.reset(); }

  std::unique_ptr<TShellTree> Tree;
};

// A test whose views lie on a form of its own, gone with the test.
class ShellFormTest : public ShellTreeTest {
protected:
  void TearDown() override {
    delete Form;
    Application()->ProcessMessages();
    ShellTreeTest::TearDown();
  }
  TForm *Form = nullptr;
};

// The same as ShellTreeTest, with the tree's root as a shell item, child of the desktop as a view's root
// would be.
class ShellTreeRootTest : public ShellTreeTest {
protected:
  void SetUp() override {
    ShellTreeTest::SetUp();
    Root = ItemForPath(Tree->Root());
    ASSERT_TRUE(Root);
  }
  std::unique_ptr<TqzShellFolder> Root;
};

// A form of the given size with the views `addViews` puts on it, shown, its first messages handled.
inline TForm *NewShownForm(int width, int height, const std::function<void(TForm *)> &addViews) {
  auto *form = new TForm(nullptr);
  form->SetBounds(0, 0, width, height);
  addViews(form);
  form->Show();
  Application()->ProcessMessages();
  return form;
}

// The message of the error an action raises, for comparing with the exact text.
inline std::wstring ErrorText(const std::function<void()> &action) {
  try {
    action();
  } catch (const Exception &error) {
    return error.Message();
  }
  return L"(no error)";
}
