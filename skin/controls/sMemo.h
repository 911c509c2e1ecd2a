// The skinned memo: the system control draws the text, the memo paints only its two-pixel frame from the
// skin and covers each native scroll bar it shows with a substitute TsScrollBar kept in step with it.
#pragma once

#include "skin/controls/sControlPattern.h"
#include "skin/controls/sScrollBar.h"
#include "ui/Memo.h"

class TsMemo : public TsLabelledControl<TMemo>, public TSubstituteBars {
public:
  explicit TsMemo(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsMemo"; }

  TNotifyEvent OnVScroll;
  TNotifyEvent OnScrollCaret;

  // Creates, follows or frees the substitute bars by the native ones.
  void UpdateScrollBars();

protected:
  void TakeSkinChange(TMessage &Message) override;
  bool SkinnedWndProc(TMessage &Message) override;
  void AfterInheritedWndProc(TMessage &Message) override;
  void PaintFace(const TsCacheInfo &CI) override;

private:
  void TakeSectionColor();
  void PaintBorder();
  void RedrawFrame();
  void FreeScrollBars();
  void FollowNativeBar(TsScrollBar *&Bar, TScrollBarKind Kind, const SCROLLINFO *Info);
  void ScrollFromBar(const TsScrollBar &Bar);

  bool FScrollBarSyncGuard = false;
  bool FMouseDown = false;
};
