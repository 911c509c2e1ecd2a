/*
 * Answers small questions about controls, components, windows and the system for the skin engine.
 * The functions work independently and keep no state between calls; a lookup that finds nothing
 * gives null, false, zero or an empty value.
 */
#include "skin/sControlUtils.h"

#include "skin/RectConversion.h"
#include "skin/sUtils.h"
#include "ui/Form.h"

bool IsControlUsable(const TControl *Control) {
  return Control && !(Control->ComponentState & (csLoading | csReading | csDestroying)) && Control->Parent();
}

TCustomForm *GetOwnerForm(TComponent *Component) {
  // This climbs owners, not parents, so a control on a form but owned by something else may find
  // no form.
  for (; Component; Component = Component->Owner())
    if (auto *Form = dynamic_cast<TCustomForm *>(Component)) return Form;
  return nullptr;
}

TComponent *GetOwnerFrame(TComponent *Component) { return nullptr; }

TComponent *FindComponentByPath(TComponent *Owner, const std::wstring &Name) {
  if (Name.find(L'.') != std::wstring::npos) return nullptr;
  const std::wstring Wanted = AsciiUpperCase(Name);
  for (TComponent *Component : Owner->Components())
    if (AsciiUpperCase(Component->Name()) == Wanted) return Component;
  return nullptr;
}

bool HasScrollBarStyle(HWND Wnd, int Kind) {
  const LONG_PTR Style = GetWindowLongPtrW(Wnd, GWL_STYLE);
  switch (Kind) {
  case 0:
    return Style & WS_HSCROLL;
  case 1:
    return Style & WS_VSCROLL;
  case 3:
    // Both bits are compared, because a plain non-zero test would accept a window with just one
    // bar.
    return (Style & (WS_HSCROLL | WS_VSCROLL)) == (WS_HSCROLL | WS_VSCROLL);
  default:
    return false;
  }
}

void RefreshFrame(TWinControl *Control) {
  SetWindowPos(Control->Handle(), HWND_TOP, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The class library draws left to right only, so the reading order adds nothing.
UINT AlignmentToDrawTextFlags(const TControl *Control, TAlignment Alignment) {
  return AlignmentDrawFlags(Alignment) | DT_EXPANDTABS | DT_VCENTER;
}

TRect GetWorkArea() {
  // Starts as zeros, so a failed call yields an empty rectangle.
  RECT R{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &R, 0);
  return ToTRect(R);
}

int SystemStatusFontHeight() {
  NONCLIENTMETRICSW Metrics{};
  // The call fails unless the structure states its size.
  Metrics.cbSize = sizeof Metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0)) return 0;
  return Metrics.lfStatusFont.lfHeight;
}

TSkinErrorBox SkinErrorBox = nullptr;

std::wstring GetSystemDir() {
  wchar_t Buffer[1024];
  const UINT Length = GetSystemDirectoryW(Buffer, 1024);
  // A result of 1024 or more is the size needed, not the length written, so the buffer is not
  // used; 0 means failure and also gives an empty string.
  return std::wstring(Buffer, Length < 1024 ? Length : 0);
}
