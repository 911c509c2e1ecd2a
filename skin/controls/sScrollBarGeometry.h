// The arithmetic of a skinned scroll bar, free of any window: where its buttons, tracks and thumb lie,
// which position a point along it stands for, how its parts change state, what a held button does at
// each repeat, and how a substitute bar follows the native bar it covers.
#pragma once

#include "skin/SkinTypes.h"

#include <array>
#include <vector>

// The parts of a bar, in the order their states are kept.
enum TScrollPart { spFirstButton, spSecondButton, spTrackBefore, spTrackAfter, spThumb };
constexpr int ScrollPartCount = 5;
// A part's state: 0 normal, 1 hot, 2 pressed.
using TScrollPartStates = std::array<int, ScrollPartCount>;

// What the geometry of a bar depends on.
struct TScrollBarMetrics {
  bool Vertical = false;
  int Width = 0;
  int Height = 0;
  // The system's arrow size along the bar: SM_CXHSCROLL across a horizontal bar, SM_CYVSCROLL down a vertical
  // one.
  int ButtonSize = 0;
  int Min = 0;
  int Max = 100;
  int Position = 0;
  int PageSize = 0;
  bool Enabled = true;
};

int BarLength(const TScrollBarMetrics &M);
TRect FirstButtonRect(const TScrollBarMetrics &M);
TRect SecondButtonRect(const TScrollBarMetrics &M);
int TrackLength(const TScrollBarMetrics &M);
// 14 pixels at least; the page's share of the track otherwise.
int ThumbSize(const TScrollBarMetrics &M);
int ThumbCenter(const TScrollBarMetrics &M);
TRect ThumbRect(const TScrollBarMetrics &M);
TRect TrackBeforeRect(const TScrollBarMetrics &M);
TRect TrackAfterRect(const TScrollBarMetrics &M);
// Whether P lies in R, its right and bottom edges left out.
bool Contains(const TRect &R, TPoint P);
// The position a point along the bar stands for; 0 on a disabled bar, the current position when the
// thumb fills the track and nothing can move.
int CoordToPos(const TScrollBarMetrics &M, TPoint P);
// The part a press at P acts on: buttons first, then the thumb, then the track on either side of it.
TScrollPart PartAt(const TScrollBarMetrics &M, TPoint P);

// Stores State for Part; a hot or pressed part leaves the buttons and the thumb normal and the other
// track part hot. False when the part had that state already.
bool SetPartState(TScrollPartStates &States, TScrollPart Part, int State);
// The state a part is drawn in: an idle track shows hot while the bar is active, a disabled bar normal.
int PaintedPartState(const TScrollPartStates &States, TScrollPart Part, bool Active, bool Enabled);

// Repeat timing of a held button or track, and the follow timer of a dragged thumb (milliseconds).
constexpr unsigned RepeatDelay = 500;
constexpr unsigned RepeatInterval = 100;
constexpr unsigned DragInterval = 10;
unsigned IntervalAfterTick(unsigned Interval);
// The change of position one repeat tick makes; 0 when nothing is pressed any more and the timer ends.
int LineRepeatStep(const TScrollPartStates &States, int SmallChange);
// The same for a held track: it pages towards CursorPos and ends once the thumb has reached it.
int PageRepeatStep(const TScrollPartStates &States, int CursorPos, int Position, int LargeChange);

// A native bar's data as GetScrollInfo gives them.
struct TNativeScrollInfo {
  int Min = 0;
  int Max = 0;
  int Page = 0;
  int Pos = 0;
};
// The values a substitute bar takes from the native one it covers.
struct TSubstituteValues {
  int Min = 0;
  int Max = 1;
  int Position = 0;
  int PageSize = 0;
  int LargeChange = 1;
  bool Enabled = false;
};
// Everything visible, or a control that cannot scroll, gives a disabled bar over the range 0..1.
TSubstituteValues SubstituteValues(const TNativeScrollInfo &Info, bool Enabled);

// Where a control's substitute bars go, in its parent's coordinates, inside its two-pixel frame.
struct TSubstitutePlacement {
  TRect Control; // the control's bounds
  bool HasVertical = false;
  bool HasHorizontal = false;
  int VerticalWidth = 0;    // the vertical bar's own width
  int HorizontalHeight = 0; // SM_CYHSCROLL
  int VerticalButton = 0;   // SM_CXVSCROLL, the corner's width
  bool LeftScrollBar = false;
};
TRect VerticalBarPlace(const TSubstitutePlacement &P);
TRect HorizontalBarPlace(const TSubstitutePlacement &P);
// The strips beside the bars (in the control's own coordinates) that the control fills with its colour.
std::vector<TRect> StripsBesideBars(int Width, int Height, bool HasVertical, int VerticalWidth,
                                    bool HasHorizontal, int HorizontalHeight);
