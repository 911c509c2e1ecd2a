#include "skin/controls/sScrollBar.h"

#include "skin/sControlUtils.h"

void ShowSubstituteScrollBar(TsScrollBar *Bar, TControl *Control) {
  Bar->PaintSuspended = false;
  if (!Bar->Parent()) Bar->SetParent(Control->Parent());
  Bar->SetVisible(true);
  RefreshFrame(Bar);
}
