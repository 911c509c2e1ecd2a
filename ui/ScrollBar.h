// The scroll bar control: a superclass of the system SCROLLBAR control.
#pragma once
#include "ui/Control.h"

enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollCode {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll
};
// The handler may change the position the scroll ends at.
using TScrollEvent = std::function<void(TObject *sender, TScrollCode code, int &position)>;

// The position a notification of a system bar with this handle asks for, held to the range.
int ScrolledPosition(HWND wnd, TScrollCode code, int position, int min, int max, int smallChange,
                     int largeChange);

class TScrollBar : public TWinControl {
public:
  explicit TScrollBar(TComponent *owner);
  std::wstring ClassName() const override { return L"TScrollBar"; }

  TScrollBarKind Kind() const { return FKind; }
  // Swaps width and height (unless loading) and makes the window again.
  void SetKind(TScrollBarKind kind);
  int Min() const { return FMin; }
  void SetMin(int value) { SetParams(FPosition, value, FMax); }
  int Max() const { return FMax; }
  void SetMax(int value) { SetParams(FPosition, FMin, value); }
  int Position() const { return FPosition; }
  void SetPosition(int value) { SetParams(value, FMin, FMax); }
  // Raises EInvalidOperation "Scrollbar property out of range" when max is
  // below min, leaving the bar as it was; the position is held to the range.
  void SetParams(int position, int min, int max);
  // The visible part in position units, shown as the thumb's length.
  int PageSize() const { return FPageSize; }
  void SetPageSize(int value);
  int SmallChange = 1; // step of an arrow
  int LargeChange = 1; // step of a click on the track

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void WndProc(TMessage &message) override;

protected:
  void CreateParams(TCreateParams &params) override;
  void CreateWnd() override;
  virtual void Change();
  virtual void Scroll(TScrollCode code, int &position);
  // A notification of the system bar: the new position by its scroll code.
  void DoScroll(TMessage &message);

private:
  TScrollBarKind FKind = sbHorizontal;
  int FMin = 0, FMax = 100, FPosition = 0, FPageSize = 0;
};
