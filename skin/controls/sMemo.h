// The skinned memo: the system control draws the text, the memo paints only its two-pixel frame from the
// skin and covers each native scroll bar it shows with a substitute TsScrollBar kept in step with it.
#pragma once

#include "skin/controls/sControlPattern.h"
#include "ui/Memo.h"
#include "ui/ScrollBar.h"

class TsScrollBar;

class TsMemo : public TsLabelledControl<TMemo> {
public:
  explicit TsMemo(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsMemo"; }

  TNotifyEvent OnVScroll;
  TNotifyEvent OnScrollCaret;

  // The substitute bars while the memo shows native bars and is skinned; nil otherwise.
  TsScrollBar *VerticalBar() const { return FVerticalBar; }
  TsScrollBar *HorizontalBar() const { return FHorizontalBar; }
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

  TsScrollBar *FVerticalBar = nullptr;
  TsScrollBar *FHorizontalBar = nullptr;
  bool FScrollBarSyncGuard = false;
  bool FMouseDown = false;
};
