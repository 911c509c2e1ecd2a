// The skinned scroll bar that scrolling controls lay over their native bars. For now only what placing
// a substitute bar needs; the bar itself comes with the scroll bar's own module.
#pragma once

#include "ui/Control.h"

class TsScrollBar : public TWinControl {
public:
  using TWinControl::TWinControl;
  std::wstring ClassName() const override { return L"TsScrollBar"; }

  // While set the bar draws nothing, so that a change of several values is drawn once.
  bool PaintSuspended = false;
};
