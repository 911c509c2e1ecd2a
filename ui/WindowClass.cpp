/*
 * Ties windows to their classes, controls and brushes. EnsureWindowClass registers a class on
 * first use and stores its default procedure by name, which NativeProcOf later finds from a window
 * alone. A control under creation waits in GCreating, one slot per thread, until it is taken or
 * creation ends; the handle table answers LinkedControl from LinkControl to UnlinkControl.
 */
#include "ui/WindowClass.h"

#include <map>
#include <string>
#include <unordered_map>

namespace {

struct ClassEntry {
  WNDPROC DefaultProc;
};

std::map<std::wstring, ClassEntry> &Classes() {
  static std::map<std::wstring, ClassEntry> classes;
  return classes;
}

thread_local TWinControl *GCreating = nullptr;

WNDPROC RegisterOwnClass(const std::wstring &name, UINT style, WNDPROC windowProc, WNDPROC defaultProc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = windowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(wc.hInstance, L"MAINICON");
  // Left empty, the small icon is made from the resource again at every registration (about 3 ms).
  wc.hIconSm = wc.hIcon;
  wc.lpszClassName = name.c_str();
  RegisterClassExW(&wc);
  return defaultProc ? defaultProc : DefWindowProcW;
}

// A superclass keeps the system class's behaviour but drops CS_PARENTDC and
// its kin, so that a window region clips drawing through GetDC.
WNDPROC RegisterSuperclass(const std::wstring &name, const std::wstring &base, WNDPROC windowProc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(nullptr, base.c_str(), &wc)) return DefWindowProcW;
  // Saved before windowProc replaces it. The base's other fields, such as cbWndExtra, stay as they
  // are because this procedure relies on them.
  WNDPROC native = wc.lpfnWndProc;
  wc.cbSize = sizeof wc;
  // For example, 0x88 (CS_PARENTDC | CS_DBLCLKS) becomes 0x0B: double clicks stay and both redraw
  // bits are added.
  wc.style = (wc.style & ~(CS_PARENTDC | CS_OWNDC | CS_CLASSDC)) | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = windowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = name.c_str();
  RegisterClassExW(&wc);
  return native;
}

} // namespace

WNDPROC EnsureWindowClass(TCreateParams &params, WNDPROC windowProc) {
  // The chosen name goes back through params. It is also the whole key: a later call with the same
  // name leaves its style and windowProc unused.
  if (params.WinClassName.empty())
    params.WinClassName =
        params.BaseClassName.empty() ? L"VantrelWindow" : L"Vantrel." + params.BaseClassName;
  auto found = Classes().find(params.WinClassName);
  if (found != Classes().end()) return found->second.DefaultProc;
  WNDPROC proc =
      params.BaseClassName.empty()
          ? RegisterOwnClass(params.WinClassName, params.ClassStyle, windowProc, params.DefaultProc)
          : RegisterSuperclass(params.WinClassName, params.BaseClassName, windowProc);
  Classes()[params.WinClassName] = {proc};
  return proc;
}

std::unordered_map<HWND, TWinControl *> &ControlLinks() {
  static std::unordered_map<HWND, TWinControl *> links;
  return links;
}

// Windows reuses handles, so a link left behind could lead a new window to an old control.
void LinkControl(HWND wnd, TWinControl *control) { ControlLinks()[wnd] = control; }
void UnlinkControl(HWND wnd) { ControlLinks().erase(wnd); }

TWinControl *LinkedControl(HWND wnd) {
  auto found = ControlLinks().find(wnd);
  return found == ControlLinks().end() ? nullptr : found->second;
}

void BeginWindowCreation(TWinControl *control) { GCreating = control; }
void EndWindowCreation() { GCreating = nullptr; }

// Emptying the slot hands the control over once; a second call before the next BeginWindowCreation
// gets nullptr.
TWinControl *TakeCreatingControl() {
  TWinControl *c = GCreating;
  GCreating = nullptr;
  return c;
}

WNDPROC NativeProcOf(HWND wnd) {
  wchar_t name[256];
  GetClassNameW(wnd, name, 256);
  auto found = Classes().find(name);
  return found == Classes().end() ? DefWindowProcW : found->second.DefaultProc;
}

// The map owns the brush, so callers must not delete it.
HBRUSH ControlBrush(TColor color) {
  static std::map<COLORREF, unique_hbrush> brushes;
  COLORREF rgb = ColorToRGB(color);
  auto &brush = brushes[rgb];
  if (!brush) brush.reset(CreateSolidBrush(rgb));
  return brush.get();
}
