#include "skin/forms/sSkinProvider.h"

#include "ui/Form.h"

namespace {

// The frame the window really has, which the system keeps the client area inside: a sizing frame,
// a fixed one, or none.
int FrameMetric(const TCustomForm &Form, int Sizing, int Fixed) {
  DWORD Style = 0;
  if (Form.HandleAllocated())
    Style = GetWindowLongW(Form.WindowHandle(), GWL_STYLE);
  else if (Form.BorderStyle() == bsSizeable || Form.BorderStyle() == bsSizeToolWin)
    Style = WS_THICKFRAME;
  else if (Form.BorderStyle() != bsNone)
    Style = WS_CAPTION;
  if (Style & WS_THICKFRAME) return GetSystemMetrics(Sizing);
  return Style & (WS_CAPTION | WS_BORDER | WS_DLGFRAME) ? GetSystemMetrics(Fixed) : 0;
}

SIZE WindowSize(const TCustomForm &Form) {
  RECT R{0, 0, Form.Width(), Form.Height()};
  if (Form.HandleAllocated()) GetWindowRect(Form.WindowHandle(), &R);
  return {R.right - R.left, R.bottom - R.top};
}

SIZE ClientSize(const TCustomForm &Form) {
  RECT R = Form.ClientRect();
  if (Form.HandleAllocated()) GetClientRect(Form.WindowHandle(), &R);
  return {R.right - R.left, R.bottom - R.top};
}

} // namespace

int TsSkinProvider::FrameWidth() const { return FrameMetric(*FForm, SM_CXFRAME, SM_CXFIXEDFRAME); }

int TsSkinProvider::FrameHeight() const { return FrameMetric(*FForm, SM_CYFRAME, SM_CYFIXEDFRAME); }

int TsSkinProvider::CaptionHeight() const {
  switch (FForm->BorderStyle()) {
  case bsNone:
    return 0;
  case bsToolWindow:
  case bsSizeToolWin:
    return GetSystemMetrics(SM_CYSMCAPTION);
  default:
    return GetSystemMetrics(SM_CYCAPTION);
  }
}

int TsSkinProvider::ClientOffsetX() const { return (WindowSize(*FForm).cx - ClientSize(*FForm).cx) / 2; }

int TsSkinProvider::ClientOffsetY() const {
  return WindowSize(*FForm).cy - ClientSize(*FForm).cy - FrameHeight();
}
