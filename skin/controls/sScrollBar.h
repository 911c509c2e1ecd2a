// The skinned scroll bar: two arrow buttons, a track in two halves and a thumb, painted from the skin's
// fixed scroll-bar sections, with auto-repeat while a button or the track is held and a thumb that
// follows the mouse. Without an active skin its window is the system's scroll bar. Scrolling controls
// lay one over each native bar they show (a substitute bar) and keep the two in step.
#pragma once

#include "skin/controls/sScrollBarGeometry.h"
#include "skin/sCommonData.h"
#include "skin/sHintHold.h"
#include "ui/Control.h"
#include "ui/ScrollBar.h"

#include <functional>
#include <memory>

class TTimer;

// Told of every position change of a substitute bar, with the position before it.
using TLinkedChangeEvent = std::function<void(TObject *Sender, int PreviousPosition)>;

class TsScrollBar : public TWinControl {
public:
  explicit TsScrollBar(TComponent *Owner);
  ~TsScrollBar() override;
  std::wstring ClassName() const override { return L"TsScrollBar"; }

  TsCommonData SkinData;
  TsDisabledKind DisabledKind = dkBlended;
  void SetDisabledKind(TsDisabledKind Value);

  TScrollBarKind Kind() const { return FKind; }
  // Swaps width and height (unless loading) and makes the window again.
  void SetKind(TScrollBarKind Value);
  int Min() const { return FMin; }
  void SetMin(int Value);
  int Max() const { return FMax; }
  void SetMax(int Value);
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value);
  // Skinned, a maximum not above the minimum is reported and kept; unskinned, one below it raises.
  void SetParams(int APosition, int AMin, int AMax);
  // A substitute bar following its control's range, often from inside the control's paint: an empty
  // or reversed range is held to its minimum without a word, as a message box there would open again
  // at every paint beneath it.
  void FollowRange(int APosition, int AMin, int AMax);
  int SmallChange = 1;
  int LargeChange = 1;
  // False holds change notifications back while the thumb is dragged, until its release.
  bool Smooth = true;
  // The last user action in TScrollCode order; -1 before the first.
  int ScrollCode() const { return FScrollCode; }

  // While set the bar draws nothing, so that a change of several values is drawn once.
  bool PaintSuspended = false;
  // The control a substitute bar covers; not owned.
  TWinControl *LinkedControl = nullptr;

  TLinkedChangeEvent OnLinkedChange;
  TScrollEvent OnScroll;
  TNotifyEvent OnChange;

  // Whether the bar paints itself: its manager (the default one when it has none) has an active skin.
  bool SkinActive();
  // Draws a pending change now.
  void FlushPaint();
  const TScrollPartStates &PartStates() const { return FStates; }
  TScrollBarMetrics Metrics() const;

  bool CanFocus() const override;
  void AfterConstruction() override;
  void Loaded() override;
  void WndProc(TMessage &Message) override;

protected:
  void CreateParams(TCreateParams &Params) override;
  void CreateWnd() override;

private:
  void StoreParams(int APosition, int AMin, int AMax);
  bool HandleSkinCommand(TMessage &Message);
  bool HandleSkinnedMessage(TMessage &Message);
  void RecreateForSkin(WORD Command);

  void NotifyChange(int PreviousPosition);
  void DoScroll(TMessage &Message);
  void ChangePosition(int Delta);
  void MovePositionTo(int Value);
  void SetState(TScrollPart Part, int State);
  int IdleTrackState();

  void Press(TPoint P);
  void Release(TPoint P);
  void Hover(TPoint P);
  void EndPress();
  void MouseEnter();
  void MouseLeave();
  bool KeyScroll(WORD Key);

  void StartRepeat(unsigned Interval, void (TsScrollBar::*Tick)());
  void StopRepeat();
  void LineRepeatTick();
  void PageRepeatTick();
  void DragTick();
  TPoint CursorPoint() const;

  void BeginDeferredChange();
  void EndDeferredChange();

  void PaintBar(HDC DC);
  void PaintSurface(TBitmap &Surface);
  TsCacheInfo BackgroundInfo();
  void PaintButton(TBitmap &Surface, int Button, TRect SkinRect, TRect GlyphArea, TScrollPart Part);
  void PaintThumb(TBitmap &Surface);
  void PaintDisabled(TBitmap &Surface);
  // Button: 0 top, 1 bottom, 2 left, 3 right.
  TRect SkinButtonRect(int Button, TRect Rect) const;
  int PaintedState(TScrollPart Part);

  TScrollBarKind FKind = sbHorizontal;
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FPageSize = 0;
  int FScrollCode = -1;
  TScrollPartStates FStates{};
  bool FRepaintNeeded = false;
  int FDragOffset = 0;
  bool FDeferredChange = false;
  int FDeferredStart = 0;
  THintHold FHints; // hints stay off from a press to its end
  bool FSkinnedWindow = false;
  std::unique_ptr<TTimer> FRepeatTimer;
  void (TsScrollBar::*FRepeatTick)() = nullptr;
};

// The substitute bars a scrolling control owns, one for each native bar it shows while skinned; nil
// while it needs none.
class TSubstituteBars {
public:
  TsScrollBar *VerticalBar() const { return FVerticalBar; }
  TsScrollBar *HorizontalBar() const { return FHorizontalBar; }

protected:
  TsScrollBar *FVerticalBar = nullptr;
  TsScrollBar *FHorizontalBar = nullptr;
};

// A control's substitute for one of its native bars, owned by the control: hidden, drawing nothing
// until the control has given it its values, linked to the control and out of the tab order; its
// moves go to OnLinkedChange.
TsScrollBar *NewSubstituteBar(TWinControl *Owner, TsSkinManager *Manager, TScrollBarKind Kind,
                              TLinkedChangeEvent OnLinkedChange);
// Gives a substitute bar the values of the native bar it covers, to be drawn at once later. Enabled
// says whether the control lets it scroll; a native range with nothing to scroll disables it too.
TSubstituteValues FollowNativeValues(TsScrollBar &Bar, const SCROLLINFO &Info, bool Enabled);
// Puts a substitute bar on screen beside the control it serves.
void ShowSubstituteScrollBar(TsScrollBar *Bar, TControl *Control);
// Lays a control's substitute bars (either may be nil) over its native ones, inside its two-pixel
// frame, and shows them; the vertical one VerticalWidth wide.
void PlaceSubstituteBars(TControl &Control, TsScrollBar *Vertical, TsScrollBar *Horizontal,
                         int VerticalWidth);
