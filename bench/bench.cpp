// Measures what a user waits for and what the program keeps, against bare Win32 baselines built and
// run in the same run: start-up to the first painted main window, opening each window to its first
// paint, a full repaint of the pillars window, resident memory, and the Four Pillars calculation.
// Every figure is the median of several runs. It reports and checks nothing.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/MainUnit.h"
#include "app/StolpForm.h"
#include "engine/StolbUnit.h"
#include "skin/sSkinManager.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/LayoutParts.h"
#include "ui/Menus.h"

namespace {

constexpr int Runs = 9;
// A start swings by a third from run to run on shared cores (every step of it slower together, as
// the whole program's would), in about two groups: nine runs let the median jump between them.
constexpr int StartRuns = 21;
constexpr int MemoryCycles = 20;
constexpr int CalculationsPerRun = 2000;

double NowMs() {
  static const double ticksPerMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / ticksPerMs;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median time of runs of the action, in milliseconds.
double MedianMs(const std::function<void()> &action, int runs = Runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double start = NowMs();
    action();
    times.push_back(NowMs() - start);
  }
  return Median(times);
}

// The median time of opening a window until it has painted; the closing after each opening is not
// timed, since the user waits only for the window to appear.
template <typename Window>
double MedianOpeningMs(const std::function<Window()> &open, const std::function<void(Window)> &close) {
  std::vector<double> times;
  for (int i = 0; i < Runs; ++i) {
    const double start = NowMs();
    const Window window = open();
    times.push_back(NowMs() - start);
    close(window);
  }
  return Median(times);
}

double ResidentMb(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(process, &counters, sizeof counters);
  return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

std::wstring ProgramFolder() { return Application()->ProgramFolder(); }

// Everything the thread has to do, paints included, done.
void Settle() { Application()->ProcessMessages(); }

void PrintRow(const std::string &what, double value, const char *unit, double baseline = 0) {
  if (baseline > 0)
    std::printf("%-48s %10.2f %-3s %10.2f %-3s %7.2fx\n", what.c_str(), value, unit, baseline, unit,
                value / baseline);
  else
    std::printf("%-48s %10.2f %-3s\n", what.c_str(), value, unit);
}

// --- start-up, measured from outside ---------------------------------------------------------------

struct TStartRun {
  double Ms = 0;
  double ResidentMb = 0;
};

struct TWindowSearch {
  DWORD ProcessId;
  HWND Found;
};

BOOL CALLBACK FindShownWindow(HWND window, LPARAM data) {
  auto &search = *reinterpret_cast<TWindowSearch *>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search.ProcessId || !IsWindowVisible(window)) return TRUE;
  search.Found = window;
  return FALSE;
}

HWND ShownWindowOf(DWORD processId) {
  TWindowSearch search{processId, nullptr};
  EnumWindows(FindShownWindow, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// From the process's creation until its GUI thread first waits for input with nothing left to do
// (WaitForInputIdle): its main window is then shown and painted, since pending paints keep a
// thread from idling. A run whose window is not yet shown waits on until it is.
TStartRun StartToFirstPaint(const std::wstring &exe) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + exe + L"\"";
  const double start = NowMs();
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      ProgramFolder().c_str(), &startup, &process))
    return {};
  WaitForInputIdle(process.hProcess, 30000);
  HWND window = nullptr;
  while (!(window = ShownWindowOf(process.dwProcessId)) &&
         WaitForSingleObject(process.hProcess, 1) == WAIT_TIMEOUT)
    WaitForInputIdle(process.hProcess, 30000);
  const TStartRun run{NowMs() - start, ResidentMb(process.hProcess)};
  if (window) PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

// Program and baselines take turns, after one unmeasured start of each to warm the file cache.
void MeasureStartUp() {
  const std::wstring programs[] = {ProgramFolder() + L"Vantrel.exe", ProgramFolder() + L"bare_window.exe",
                                   ProgramFolder() + L"bare_window_libraries.exe"};
  for (const std::wstring &program : programs)
    StartToFirstPaint(program);
  std::vector<double> ms[std::size(programs)], mb[std::size(programs)];
  for (int i = 0; i < StartRuns; ++i)
    for (std::size_t p = 0; p < std::size(programs); ++p) {
      const TStartRun run = StartToFirstPaint(programs[p]);
      ms[p].push_back(run.Ms);
      mb[p].push_back(run.ResidentMb);
    }
  PrintRow("start-up to the first painted main window", Median(ms[0]), "ms", Median(ms[1]));
  PrintRow("  the bare program with the program's libraries", Median(ms[2]), "ms", Median(ms[1]));
  PrintRow("  the program against that", Median(ms[0]), "ms", Median(ms[2]));
  PrintRow("resident memory after start", Median(mb[0]), "MB", Median(mb[1]));
}

// --- the bare multiple-document child --------------------------------------------------------------

HWND BareClient = nullptr;

LRESULT CALLBACK BareFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcW(window, BareClient, message, wParam, lParam);
}

LRESULT CALLBACK BareChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefMDIChildProcW(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window, &paint);
  FillRect(dc, &paint.rcPaint, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  EndPaint(window, &paint);
  return 0;
}

HWND CreateBareFrame() {
  WNDCLASSW frameClass{};
  frameClass.lpfnWndProc = BareFrameProc;
  frameClass.hInstance = GetModuleHandleW(nullptr);
  frameClass.lpszClassName = L"BareFrame";
  RegisterClassW(&frameClass);
  WNDCLASSW childClass = frameClass;
  childClass.lpfnWndProc = BareChildProc;
  childClass.lpszClassName = L"BareChild";
  RegisterClassW(&childClass);
  const HWND frame = CreateWindowW(L"BareFrame", L"Bare", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 1280,
                                   1024, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  CLIENTCREATESTRUCT client{};
  BareClient = CreateWindowW(L"MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 1280, 1000,
                             frame, nullptr, GetModuleHandleW(nullptr), &client);
  ShowWindow(frame, SW_SHOWMAXIMIZED);
  Settle();
  return frame;
}

HWND OpenBareChild(SIZE size) {
  MDICREATESTRUCTW create{};
  create.szClass = L"BareChild";
  create.szTitle = L"Bare child";
  create.hOwner = GetModuleHandleW(nullptr);
  create.x = create.y = 0;
  create.cx = size.cx;
  create.cy = size.cy;
  const auto child =
      reinterpret_cast<HWND>(SendMessageW(BareClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  Settle();
  return child;
}

void CloseBareChild(HWND child) {
  SendMessageW(BareClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
  Settle();
}

void RepaintAll(HWND window) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Settle();
}

struct TBareFigures {
  double OpenMs = 0;
  double RepaintMs = 0;
};

TBareFigures MeasureBareChild(SIZE size) {
  const HWND frame = CreateBareFrame();
  TBareFigures figures;
  figures.OpenMs = MedianOpeningMs<HWND>([&] { return OpenBareChild(size); }, CloseBareChild);
  const HWND child = OpenBareChild(size);
  figures.RepaintMs = MedianMs([&] { RepaintAll(child); });
  DestroyWindow(frame);
  Settle();
  return figures;
}

// --- the program's windows, opened from the main window's menu -------------------------------------

struct TWindowCommand {
  const wchar_t *MenuItem;
  const char *Name;
};

constexpr TWindowCommand Windows[] = {
    {L"N3", "pillars"},
    {L"N2", "Gua number"},
    {L"N4", "directions"},
    {L"GeomanticLineMenu", "ruler"},
    {L"GeomanticTableMenu", "flying-star table"},
    {L"N5", "hexagram"},
    {L"N7", "five elements"},
    {L"N8", "solar months"},
    {L"N9", "Chinese calendar"},
    {L"N10", "trigrams"},
    {L"N11", "stars"},
    {L"N12", "Early Heaven"},
    {L"N13", "Later Heaven"},
};

// The windows whose opening is also measured without the skin.
constexpr TWindowCommand UnskinnedOpenings[] = {Windows[0], Windows[7]};

HWND MainWindow() { return MainForm->Handle(); }

// The menu command as the menu sends it, until the new window has painted.
TCustomForm *Open(const TWindowCommand &window) {
  const UINT command = LayoutPart<TMenuItem>(MainForm, window.MenuItem)->Command();
  SendMessageW(MainWindow(), WM_COMMAND, command, 0);
  Settle();
  return MainForm->ActiveMDIChild();
}

void Close(TCustomForm *form) {
  if (!form) return;
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  Settle();
}

void StartProgram() {
  Application()->Initialize();
  RegisterProgramClasses();
  Application()->CreateForm(MainForm);
  MainForm->Show();
  Settle();
}

void PressCalculate(TCustomForm *form) {
  SendMessageW(LayoutPart<TButton>(form, L"sButton1")->Handle(), BM_CLICK, 0, 0);
  Settle();
}

double MedianCalculationUs(const std::function<void()> &calculation) {
  return MedianMs([&] {
           for (int i = 0; i < CalculationsPerRun; ++i)
             calculation();
         }) *
         1000.0 / CalculationsPerRun;
}

void MeasureCalculation() {
  const DateAttributes birth{L"12", L"30", L"3", L"37", L"30", false};
  const TDateTime day = EncodeDate(1984, 5, 17);
  PrintRow("Four Pillars calculation, per call",
           MedianCalculationUs([&] { StolbCalc->Calculate(birth, false, day); }), "us");
  PrintRow("Four Pillars calculation and showing, per call", MedianCalculationUs([&] {
             StolbCalc->Calculate(birth, false, day);
             StolbCalc->Show();
           }),
           "us");
  Settle();
}

void MeasureWindows() {
  StartProgram();
  const double startMb = ResidentMb(GetCurrentProcess());
  std::vector<double> openMs;
  for (const TWindowCommand &window : Windows)
    openMs.push_back(MedianOpeningMs<TCustomForm *>([&] { return Open(window); }, Close));
  const double warmMb = ResidentMb(GetCurrentProcess());
  for (int i = 0; i < MemoryCycles; ++i)
    for (const TWindowCommand &window : Windows)
      Close(Open(window));
  const double cycledMb = ResidentMb(GetCurrentProcess());

  TCustomForm *pillars = Open(Windows[0]);
  PressCalculate(pillars);
  const double repaintMs = MedianMs([&] { RepaintAll(pillars->Handle()); });
  // The same windows with the skin taken away: the plain look the skinned one is held to, and what
  // the system's own controls cost to open without any skin.
  TsSkinManager *skins = LayoutPart<TsSkinManager>(MainForm, L"sSkinManager1");
  skins->SetActive(false);
  Settle();
  const double plainRepaintMs = MedianMs([&] { RepaintAll(pillars->Handle()); });
  Close(pillars);
  std::vector<double> plainOpenMs;
  for (const TWindowCommand &window : UnskinnedOpenings)
    plainOpenMs.push_back(MedianOpeningMs<TCustomForm *>([&] { return Open(window); }, Close));
  skins->SetActive(true);
  Settle();
  pillars = Open(Windows[0]);
  PressCalculate(pillars);
  RECT bounds;
  GetWindowRect(pillars->Handle(), &bounds);
  MeasureCalculation();
  Close(pillars);
  ShowWindow(MainWindow(), SW_HIDE);
  Settle();

  const TBareFigures bare = MeasureBareChild({bounds.right - bounds.left, bounds.bottom - bounds.top});
  for (std::size_t i = 0; i < std::size(Windows); ++i)
    PrintRow("opening the " + std::string(Windows[i].Name) + " window", openMs[i], "ms", bare.OpenMs);
  for (std::size_t i = 0; i < std::size(UnskinnedOpenings); ++i)
    PrintRow("  the " + std::string(UnskinnedOpenings[i].Name) + " window unskinned", plainOpenMs[i], "ms",
             bare.OpenMs);
  PrintRow("full repaint of the pillars window", repaintMs, "ms", bare.RepaintMs);
  PrintRow("  skinned against unskinned", repaintMs, "ms", plainRepaintMs);
  PrintRow("resident memory after the main window", startMb, "MB");
  PrintRow("  after opening each window " + std::to_string(Runs) + " times", warmMb, "MB");
  PrintRow("  after 20 more openings of each", cycledMb, "MB");
  PrintRow("  growth over the 20 openings", cycledMb - warmMb, "MB");
  PrintRow("  growth since the main window", cycledMb - startMb, "MB");
}

// --- a switch of skins ------------------------------------------------------------------------------

// Paints of each window while hooks are set: a paint sent by the system (an update made at once) is
// seen by the sent-message hook, a paint taken from the queue by the queue hook.
std::map<HWND, int> PaintsByWindow;
int FramePaints = 0;

void CountPaint(HWND window, UINT message) {
  if (message == WM_PAINT) ++PaintsByWindow[window];
  if (message == WM_NCPAINT) ++FramePaints;
}

LRESULT CALLBACK SentPaintHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto &sent = *reinterpret_cast<const CWPSTRUCT *>(lParam);
    CountPaint(sent.hwnd, sent.message);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK QueuedPaintHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    const auto &queued = *reinterpret_cast<const MSG *>(lParam);
    CountPaint(queued.hwnd, queued.message);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct TPaintCount {
  int Windows = 0;
  int Paints = 0;
  int MostOfOne = 0;
  int FramePaints = 0;
};

TPaintCount CountPaints(const std::function<void()> &action) {
  PaintsByWindow.clear();
  FramePaints = 0;
  const DWORD thread = GetCurrentThreadId();
  const HHOOK sent = SetWindowsHookExW(WH_CALLWNDPROC, SentPaintHook, nullptr, thread);
  const HHOOK queued = SetWindowsHookExW(WH_GETMESSAGE, QueuedPaintHook, nullptr, thread);
  action();
  UnhookWindowsHookEx(queued);
  UnhookWindowsHookEx(sent);
  TPaintCount count{static_cast<int>(PaintsByWindow.size()), 0, 0, FramePaints};
  for (const auto &[window, paints] : PaintsByWindow) {
    count.Paints += paints;
    count.MostOfOne = std::max(count.MostOfOne, paints);
  }
  return count;
}

// Choosing the folder skin and then the internal one again, as the system menu's choice does, with
// the given number of windows open, each timed until every window has painted in the new skin.
void MeasureSkinSwitch(std::size_t windowCount) {
  ShowWindow(MainWindow(), SW_SHOWMAXIMIZED);
  Settle();
  std::vector<TCustomForm *> open;
  for (std::size_t i = 0; i < windowCount; ++i)
    open.push_back(Open(Windows[i % std::size(Windows)]));
  TsSkinManager &manager = *DefaultSkinManager;
  const std::wstring internal = manager.SkinName();
  int switches = 0;
  const auto switchSkin = [&] {
    manager.SetSkinName(++switches % 2 ? L"Lagoon" : internal);
    Settle();
  };
  const double switchMs = MedianMs(switchSkin, 2 * Runs);
  const TPaintCount paints = CountPaints(switchSkin);
  // What a switch cannot go below: each of the same windows painted once in the skin it has.
  const double repaintMs = MedianMs([&] { RepaintAll(MainWindow()); }, 2 * Runs);
  manager.SetSkinName(internal);
  Settle();
  for (TCustomForm *form : open)
    Close(form);
  ShowWindow(MainWindow(), SW_HIDE);
  Settle();

  const HWND frame = CreateBareFrame();
  for (std::size_t i = 0; i < windowCount; ++i)
    OpenBareChild({600, 500});
  const double bareMs = MedianMs([&] { RepaintAll(frame); }, 2 * Runs);
  DestroyWindow(frame);
  Settle();
  const std::string what = "switching skins with " + std::to_string(windowCount) + " window" +
                           (windowCount > 1 ? "s" : "") + " open";
  PrintRow(what, switchMs, "ms", bareMs);
  PrintRow("  a full repaint of the same windows", repaintMs, "ms", bareMs);
  std::printf("  %d windows painted %d times, at most %d times each; %d frame paints\n", paints.Windows,
              paints.Paints, paints.MostOfOne, paints.FramePaints);
}

bool Wanted(const std::vector<std::wstring> &sections, const wchar_t *section) {
  return sections.empty() || std::find(sections.begin(), sections.end(), section) != sections.end();
}

} // namespace

// Sections may be named to run only those: start-up, windows, switch.
int wmain(int argc, wchar_t **argv) {
  const std::vector<std::wstring> sections(argv + 1, argv + argc);
  std::printf("%-48s %14s %14s %8s\n", "median of runs", "Vantrel", "bare", "ratio");
  if (Wanted(sections, L"start-up")) MeasureStartUp();
  if (Wanted(sections, L"windows")) MeasureWindows();
  if (Wanted(sections, L"switch")) {
    if (!MainForm) StartProgram();
    for (std::size_t windows : {1, 5, 14})
      MeasureSkinSwitch(windows);
  }
  std::fflush(stdout);
  return 0;
}
