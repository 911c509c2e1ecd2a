/*
 * Wraps the system scroll bar and keeps range, position and page size in its own fields, which are
 * copied to the window whenever one exists. Changes of range and position meet in SetParams, which
 * clamps, updates the window and raises Change. A user's scroll goes from DoScroll through
 * ScrolledPosition and the OnScroll handler to the same place.
 */
#include "ui/ScrollBar.h"

#include <algorithm>

#include "ui/Exceptions.h"
#include "ui/LayoutReader.h"

namespace {

[[noreturn]] void RangeError() { throw EInvalidOperation(L"Scrollbar property out of range"); }

SCROLLINFO ScrollInfo(UINT mask) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = mask;
  return info;
}

} // namespace

TScrollBar::TScrollBar(TComponent *owner) : TWinControl(owner) {
  TabStop = true;
  FWidth = 121, FHeight = GetSystemMetrics(SM_CYHSCROLL);
}

void TScrollBar::CreateParams(TCreateParams &params) {
  TWinControl::CreateParams(params);
  params.BaseClassName = L"SCROLLBAR";
  params.Style |= FKind == sbHorizontal ? SBS_HORZ : SBS_VERT;
}

void TScrollBar::CreateWnd() {
  TWinControl::CreateWnd();
  // A new window knows nothing of the fields, so values set before it existed, or kept across
  // RecreateWnd, are given to it here.
  SCROLLINFO info = ScrollInfo(SIF_RANGE | SIF_PAGE | SIF_POS);
  info.nMin = FMin, info.nMax = FMax, info.nPage = FPageSize, info.nPos = FPosition;
  SetScrollInfo(FHandle, SB_CTL, &info, TRUE);
}

void TScrollBar::SetKind(TScrollBarKind kind) {
  if (kind == FKind) return;
  FKind = kind;
  if (!IsLoading()) SetBounds(FLeft, FTop, FHeight, FWidth);
  // The direction is a window style, fixed in CreateParams.
  RecreateWnd();
}

void TScrollBar::SetParams(int position, int min, int max) {
  if (max < min) RangeError();
  // Narrowing the range can move the position: at 80 in 0..100, a new max of 50 makes it 50 and
  // raises Change.
  position = std::clamp(position, min, max);
  if (min != FMin || max != FMax) {
    FMin = min, FMax = max;
    // Redraws at once only if the position stays; otherwise SetScrollPos below redraws, and the
    // bar is painted once.
    if (FHandle) SetScrollRange(FHandle, SB_CTL, min, max, position == FPosition);
  }
  if (position == FPosition) return;
  FPosition = position;
  if (FHandle) SetScrollPos(FHandle, SB_CTL, position, TRUE);
  Change();
}

void TScrollBar::SetPageSize(int value) {
  // The range includes both ends, so 0..100 holds 101 positions and allows a page of up to 101.
  if (value < 0 || value > FMax - FMin + 1) RangeError();
  FPageSize = value;
  if (!FHandle) return;
  SCROLLINFO info = ScrollInfo(SIF_PAGE);
  info.nPage = value;
  SetScrollInfo(FHandle, SB_CTL, &info, TRUE);
}

void TScrollBar::Change() {
  Changed();
  if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode code, int &position) {
  if (OnScroll) OnScroll(this, code, position);
}

int ScrolledPosition(HWND wnd, TScrollCode code, int position, int min, int max, int smallChange,
                     int largeChange) {
  switch (code) {
  case scLineUp:
    position -= smallChange;
    break;
  case scLineDown:
    position += smallChange;
    break;
  case scPageUp:
    position -= largeChange;
    break;
  case scPageDown:
    position += largeChange;
    break;
  case scPosition:
  case scTrack: {
    // Asks the bar for the thumb's position because the scroll message carries just 16 bits of it.
    SCROLLINFO info = ScrollInfo(SIF_TRACKPOS);
    GetScrollInfo(wnd, SB_CTL, &info);
    position = info.nTrackPos;
    break;
  }
  case scTop:
    position = min;
    break;
  case scBottom:
    position = max;
    break;
  // The end of scrolling keeps the position, so unless the handler alters it no Change follows.
  case scEndScroll:
    break;
  }
  return std::clamp(position, min, max);
}

void TScrollBar::DoScroll(TMessage &message) {
  // TScrollCode lists its values in the order of the system's SB_ codes, from SB_LINEUP as 0 to
  // SB_ENDSCROLL as 8; the cast depends on that order.
  auto code = static_cast<TScrollCode>(LOWORD(message.WParam));
  int position = ScrolledPosition(FHandle, code, FPosition, FMin, FMax, SmallChange, LargeChange);
  // The handler runs before the position is stored, so Position() still gives the old value there.
  // Whatever it leaves in position is clamped by SetPosition.
  Scroll(code, position);
  SetPosition(position);
}

void TScrollBar::WndProc(TMessage &message) {
  switch (message.Msg) {
  case CN_HSCROLL:
  case CN_VSCROLL:
    DoScroll(message);
    return;
  case WM_GETDLGCODE:
    // Asks for the arrow keys, which a dialog would otherwise use to move the focus.
    message.Result = DLGC_WANTARROWS;
    return;
  }
  TWinControl::WndProc(message);
}

bool TScrollBar::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  if (path == L"Kind")
    SetKind(context.Enum(value, {L"sbHorizontal", L"sbVertical"}, FKind));
  else if (path == L"Min")
    SetMin(context.Integer(value));
  else if (path == L"Max")
    SetMax(context.Integer(value));
  else if (path == L"Position")
    SetPosition(context.Integer(value));
  else if (path == L"PageSize")
    SetPageSize(context.Integer(value));
  else if (path == L"SmallChange")
    SmallChange = context.Integer(value);
  else if (path == L"LargeChange")
    LargeChange = context.Integer(value);
  else if (path == L"OnChange")
    OnChange = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnScroll")
    OnScroll = context.Handler<TScrollEvent>(value);
  else
    return TWinControl::ApplyProperty(path, value, context);
  return true;
}
