// The skinned scroll bar that scrolling controls lay over their native bars. For now only what placing
// a substitute bar needs; its painting and scrolling are not built yet.
#pragma once

#include "ui/Control.h"

class TsScrollBar : public TWinControl {
public:
  using TWinControl::TWinControl;
  std::wstring ClassName() const override { return L"TsScrollBar"; }

  // While set the bar draws nothing, so that a change of several values is drawn once.
  bool PaintSuspended = false;
};

// Puts a substitute bar on screen beside the control it serves.
void ShowSubstituteScrollBar(TsScrollBar *Bar, TControl *Control);
