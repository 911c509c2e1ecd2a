// The bare baseline of the start-up benchmark: one maximised window with a menu, painted with a
// plain brush, and nothing else. Built a second time with WITH_PROGRAM_LIBRARIES, it also loads the
// system libraries that the program imports and starts OLE and the common controls as the program
// does: the least that a start of the program can cost under this system.
#include <windows.h>

#ifdef WITH_PROGRAM_LIBRARIES
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlwapi.h>
#endif

namespace {

LRESULT CALLBACK BareWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_PAINT: {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    FillRect(dc, &paint.rcPaint, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    EndPaint(window, &paint);
    return 0;
  }
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  default:
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

HMENU BareMenu() {
  const HMENU menu = CreateMenu();
  const HMENU items = CreatePopupMenu();
  AppendMenuW(items, MF_STRING, 1, L"Item");
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(items), L"Menu");
  return menu;
}

#ifdef WITH_PROGRAM_LIBRARIES
void StartAsTheProgramStarts() {
  // A call into each library, so that the loader maps them all before the first line runs, as for
  // the program.
  SHGetFileInfoW(L"", 0, nullptr, 0, 0);
  PathIsRootW(L"C:\\");
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
  AlphaBlend(nullptr, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, blend);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES |
                                                     ICC_COOL_CLASSES | ICC_ANIMATE_CLASS};
  InitCommonControlsEx(&controls);
  OleInitialize(nullptr);
}
#endif

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
#ifdef WITH_PROGRAM_LIBRARIES
  StartAsTheProgramStarts();
#endif
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = BareWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"BareWindow";
  RegisterClassW(&windowClass);
  const HWND window = CreateWindowW(L"BareWindow", L"Bare", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, BareMenu(), instance, nullptr);
  ShowWindow(window, SW_SHOWMAXIMIZED);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
