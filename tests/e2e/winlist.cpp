// winlist: lists the windows on the desktop, for the end-to-end tests. It runs under Wine beside
// the program (same WINEPREFIX and DISPLAY), so the tests find windows and controls by class and
// text and wait on their states instead of guessing positions, colours and delays.
//
//   winlist [--process NAME] [--within HANDLE] [--handle HANDLE] [--class NAME]
//           [--text REGEX] [--id N] [--visible | --hidden] [--enabled | --disabled]
//           [--focused] [--captured] [--buttons] [--gone] [--wait SECONDS] [--maximize-child]
//   winlist --metrics
//
// With --metrics alone it prints the system's caption height and menu-row height in pixels
// (SM_CYCAPTION and SM_CYMENU), from which a skinned window's title, title buttons and menu line are
// placed.
//
// Output: one line per window, UTF-8, fields separated by tabs, always in this order:
//   handle  parent  id  visible  enabled  left top width height  client-left client-top
//   client-width client-height  class  text
// handle and parent are hexadecimal (0x...); parent is 0 for a top-level window. id is the control
// id (0 for a top-level window). visible and enabled are 1 or 0; visible means the window and all
// its ancestors are shown. The two rectangles are in screen pixels: the whole window, then its
// client area. text is what the window answers to WM_GETTEXT, with backslash, tab, carriage return
// and line feed written as \\ \t \r \n. Windows come in the system's order, each top-level window
// followed by its descendants, a parent before its children.
//
// With --buttons, each tool bar is followed by one line per button, in the bar's order: handle is
// the bar's handle and the button's index joined by '#', parent is the bar, id the button's
// command, class "ToolButton" (or "ToolSeparator"), text the button's caption.
//
// Filters: --process keeps the windows of processes whose executable has that name (any case);
// --within keeps the descendants of one window; --handle keeps one window (or button); --class
// keeps one window class (any case); --text keeps texts in which REGEX (ECMAScript) finds a match;
// --id keeps one control id; the state options keep windows in that state; --focused keeps the
// window that has the keyboard focus of its thread, --captured the one that has its thread's mouse
// capture (a press on it not yet released and handled).
//
// Exit status: 0 when at least one window was listed, 1 when none was (with --gone: 0 when none
// matched), 2 on a bad command line, 3 on a failure (said on stderr). --wait SECONDS polls until
// that holds, up to that long, and lists what matched at the end; on a timeout it says so on
// stderr.
//
// --maximize-child asks the client of each listed multiple-document child to maximise it
// (WM_MDIMAXIMIZE), after listing: the program's children have dialog borders, whose commands offer
// no maximising, yet a child can be maximised (a layout may allow it) and the tests look at that state.
#include <windows.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/Handles.h"

namespace {

struct Filter {
  std::wstring process;
  HWND within = nullptr;
  std::wstring handle;
  std::wstring className;
  std::optional<std::wregex> text;
  std::optional<int> id;
  std::optional<bool> visible;
  std::optional<bool> enabled;
  bool focused = false;
  bool captured = false;
  bool buttons = false;
  bool gone = false;
  double waitSeconds = 0;
  bool maximizeChild = false;
};

struct Window {
  std::wstring handle;
  HWND parent = nullptr;
  int id = 0;
  bool visible = false;
  bool enabled = false;
  bool focused = false;
  bool captured = false;
  RECT rect{};
  RECT client{};
  std::wstring className;
  std::wstring text;
};

std::wstring Hex(const void *value) {
  wchar_t buffer[32];
  swprintf(buffer, 32, L"0x%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(value)));
  return buffer;
}

std::wstring ClassOf(HWND wnd) {
  wchar_t name[256] = L"";
  GetClassNameW(wnd, name, 256);
  return name;
}

// A window that answers a wild length is read no further than this.
constexpr DWORD_PTR MaxText = 1 << 16;

// Asked by message, as the text of an edit or combo box in another process is not its caption; a
// window that does not answer within a second shows no text rather than stopping the list.
std::wstring TextOf(HWND wnd) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(wnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &length)) return {};
  length = std::min<DWORD_PTR>(length, MaxText);
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(wnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, 1000, &copied))
    return {};
  text.resize(std::min<size_t>(copied, length));
  return text;
}

RECT ClientOnScreen(HWND wnd) {
  RECT client{};
  GetClientRect(wnd, &client);
  MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT *>(&client), 2);
  return client;
}

// The focus and capture of another process's window are its thread's, not this one's.
GUITHREADINFO ThreadInfoOf(HWND wnd) {
  GUITHREADINFO info{sizeof info};
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(wnd, nullptr), &info)) info = {sizeof info};
  return info;
}

HWND ParentOf(HWND wnd) {
  HWND parent = GetAncestor(wnd, GA_PARENT);
  return parent == GetDesktopWindow() ? nullptr : parent;
}

Window Describe(HWND wnd) {
  Window w;
  w.handle = Hex(wnd);
  w.parent = ParentOf(wnd);
  w.id = w.parent ? GetDlgCtrlID(wnd) : 0;
  w.visible = IsWindowVisible(wnd);
  w.enabled = IsWindowEnabled(wnd);
  const GUITHREADINFO thread = ThreadInfoOf(wnd);
  w.focused = thread.hwndFocus == wnd;
  w.captured = thread.hwndCapture == wnd;
  GetWindowRect(wnd, &w.rect);
  w.client = ClientOnScreen(wnd);
  w.className = ClassOf(wnd);
  w.text = TextOf(wnd);
  return w;
}

bool IsToolBar(const std::wstring &className) {
  static const std::wstring base = TOOLBARCLASSNAMEW;
  return className.size() >= base.size() &&
         _wcsicmp(className.c_str() + className.size() - base.size(), base.c_str()) == 0;
}

// A block of the bar's process memory: the bar answers button questions through pointers, which
// must point into its own address space.
class RemoteBlock {
public:
  RemoteBlock(HANDLE process, size_t size)
      : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
  RemoteBlock(const RemoteBlock &) = delete;
  RemoteBlock &operator=(const RemoteBlock &) = delete;
  ~RemoteBlock() {
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  }
  explicit operator bool() const { return address_ != nullptr; }
  LPARAM Address() const { return reinterpret_cast<LPARAM>(address_); }
  template <typename T> T Read() const {
    T value{};
    ReadProcessMemory(process_, address_, &value, sizeof(T), nullptr);
    return value;
  }

private:
  HANDLE process_;
  void *address_;
};

struct ButtonText {
  wchar_t text[128];
};

Window DescribeButton(HWND bar, int index, const RemoteBlock &block) {
  Window w;
  w.handle = Hex(bar) + L"#" + std::to_wstring(index);
  w.parent = bar;
  SendMessageW(bar, TB_GETBUTTON, index, block.Address());
  const auto button = block.Read<TBBUTTON>();
  w.id = button.idCommand;
  w.visible = IsWindowVisible(bar) && !(button.fsState & TBSTATE_HIDDEN);
  w.enabled = IsWindowEnabled(bar) && (button.fsState & TBSTATE_ENABLED);
  w.className = (button.fsStyle & BTNS_SEP) ? L"ToolSeparator" : L"ToolButton";
  SendMessageW(bar, TB_GETITEMRECT, index, block.Address());
  w.rect = block.Read<RECT>();
  MapWindowPoints(bar, nullptr, reinterpret_cast<POINT *>(&w.rect), 2);
  w.client = w.rect;
  const auto length = SendMessageW(bar, TB_GETBUTTONTEXTW, button.idCommand, 0);
  if (length > 0 && length < 128) {
    SendMessageW(bar, TB_GETBUTTONTEXTW, button.idCommand, block.Address());
    w.text = block.Read<ButtonText>().text;
  }
  return w;
}

std::vector<Window> ButtonsOf(HWND bar) {
  DWORD processId = 0;
  GetWindowThreadProcessId(bar, &processId);
  const unique_hkernel process(
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
  if (!process) return {};
  const RemoteBlock block(process.get(), sizeof(ButtonText) + sizeof(TBBUTTON));
  if (!block) return {};
  std::vector<Window> buttons;
  const auto count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    buttons.push_back(DescribeButton(bar, i, block));
  return buttons;
}

std::set<DWORD> ProcessesNamed(const std::wstring &name) {
  std::set<DWORD> found;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  const unique_hkernel owner(snapshot);
  PROCESSENTRY32W entry{sizeof entry};
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (_wcsicmp(entry.szExeFile, name.c_str()) == 0) found.insert(entry.th32ProcessID);
  return found;
}

BOOL CALLBACK CollectWindow(HWND wnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND> *>(list)->push_back(wnd);
  return TRUE;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&children));
  return children;
}

std::vector<HWND> WindowsToList(const Filter &filter) {
  if (filter.within) return ChildrenOf(filter.within);
  std::vector<HWND> tops;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&tops));
  std::set<DWORD> processes;
  if (!filter.process.empty()) processes = ProcessesNamed(filter.process);
  std::vector<HWND> all;
  for (HWND top : tops) {
    DWORD processId = 0;
    GetWindowThreadProcessId(top, &processId);
    if (!filter.process.empty() && !processes.contains(processId)) continue;
    all.push_back(top);
    const auto children = ChildrenOf(top);
    all.insert(all.end(), children.begin(), children.end());
  }
  return all;
}

bool Matches(const Window &w, const Filter &filter) {
  return (filter.handle.empty() || _wcsicmp(w.handle.c_str(), filter.handle.c_str()) == 0) &&
         (filter.className.empty() || _wcsicmp(w.className.c_str(), filter.className.c_str()) == 0) &&
         (!filter.text || std::regex_search(w.text, *filter.text)) && (!filter.id || w.id == *filter.id) &&
         (!filter.visible || w.visible == *filter.visible) &&
         (!filter.enabled || w.enabled == *filter.enabled) && (!filter.focused || w.focused) &&
         (!filter.captured || w.captured);
}

std::vector<Window> Select(const Filter &filter) {
  std::vector<Window> selected;
  const auto keep = [&](const Window &w) {
    if (Matches(w, filter)) selected.push_back(w);
  };
  for (HWND wnd : WindowsToList(filter)) {
    if (!IsWindow(wnd)) continue;
    const Window w = Describe(wnd);
    keep(w);
    if (filter.buttons && IsToolBar(w.className))
      for (const Window &button : ButtonsOf(wnd))
        keep(button);
  }
  return selected;
}

std::wstring Escaped(const std::wstring &text) {
  static const std::wstring special = L"\\\t\r\n", written = L"\\trn";
  std::wstring out;
  for (wchar_t c : text) {
    const auto at = special.find(c);
    if (at == std::wstring::npos)
      out += c;
    else
      out += {L'\\', written[at]};
  }
  return out;
}

std::wstring RectFields(const RECT &r) {
  return std::to_wstring(r.left) + L'\t' + std::to_wstring(r.top) + L'\t' +
         std::to_wstring(r.right - r.left) + L'\t' + std::to_wstring(r.bottom - r.top);
}

std::wstring Line(const Window &w) {
  return w.handle + L'\t' + (w.parent ? Hex(w.parent) : L"0") + L'\t' + std::to_wstring(w.id) + L'\t' +
         (w.visible ? L"1" : L"0") + L'\t' + (w.enabled ? L"1" : L"0") + L'\t' + RectFields(w.rect) + L'\t' +
         RectFields(w.client) + L'\t' + w.className + L'\t' + Escaped(w.text) + L'\n';
}

// Written as UTF-8 bytes: the tests read the output through a Unix file, not a console.
void Write(DWORD stream, const std::wstring &text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                      nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(stream), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

Filter Parse(int argc, wchar_t **argv) {
  Filter filter;
  for (int i = 1; i < argc; ++i) {
    const std::wstring option = argv[i];
    const auto value = [&]() -> std::wstring {
      if (i + 1 >= argc) throw std::invalid_argument("missing value");
      return argv[++i];
    };
    if (option == L"--process")
      filter.process = value();
    else if (option == L"--within")
      filter.within = reinterpret_cast<HWND>(std::stoull(value(), nullptr, 0));
    else if (option == L"--handle")
      filter.handle = value();
    else if (option == L"--class")
      filter.className = value();
    else if (option == L"--text")
      filter.text.emplace(value());
    else if (option == L"--id")
      filter.id = std::stoi(value());
    else if (option == L"--visible" || option == L"--hidden")
      filter.visible = option == L"--visible";
    else if (option == L"--enabled" || option == L"--disabled")
      filter.enabled = option == L"--enabled";
    else if (option == L"--focused")
      filter.focused = true;
    else if (option == L"--captured")
      filter.captured = true;
    else if (option == L"--buttons")
      filter.buttons = true;
    else if (option == L"--gone")
      filter.gone = true;
    else if (option == L"--wait")
      filter.waitSeconds = std::stod(value());
    else if (option == L"--maximize-child")
      filter.maximizeChild = true;
    else
      throw std::invalid_argument("unknown option");
  }
  return filter;
}

bool Holds(const Filter &filter, const std::vector<Window> &selected) {
  return selected.empty() == filter.gone;
}

// Lists, waiting as asked; the exit status says whether the condition holds.
int Run(const Filter &filter) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(filter.waitSeconds * 1000);
  std::vector<Window> selected = Select(filter);
  while (!Holds(filter, selected) && GetTickCount64() < deadline) {
    Sleep(50);
    selected = Select(filter);
  }
  std::wstring out;
  for (const Window &w : selected)
    out += Line(w);
  Write(STD_OUTPUT_HANDLE, out);
  for (const Window &w : filter.maximizeChild ? selected : std::vector<Window>{}) {
    const auto wnd = reinterpret_cast<HWND>(std::stoull(w.handle, nullptr, 0));
    if (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_MDICHILD)
      SendMessageW(GetParent(wnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(wnd), 0);
  }
  if (Holds(filter, selected)) return 0;
  if (filter.waitSeconds > 0) Write(STD_ERROR_HANDLE, L"winlist: timed out\n");
  return 1;
}

} // namespace

int wmain(int argc, wchar_t **argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"--metrics") {
    Write(STD_OUTPUT_HANDLE, std::to_wstring(GetSystemMetrics(SM_CYCAPTION)) + L' ' +
                                 std::to_wstring(GetSystemMetrics(SM_CYMENU)) + L'\n');
    return 0;
  }
  Filter filter;
  try {
    filter = Parse(argc, argv);
  } catch (const std::exception &) {
    Write(STD_ERROR_HANDLE, L"winlist: bad command line; see the header of winlist.cpp\n");
    return 2;
  }
  try {
    return Run(filter);
  } catch (const std::exception &e) {
    const std::string what = e.what();
    Write(STD_ERROR_HANDLE, L"winlist: " + std::wstring(what.begin(), what.end()) + L'\n');
    return 3;
  }
}
