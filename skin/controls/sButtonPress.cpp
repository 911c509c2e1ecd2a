/*
 * Keeps the pressed state of a button from event to event and answers whether to repaint and
 * whether to click. The caller owns the TButtonPress and passes it to each call. MouseDown ties a
 * release to an earlier press, while Pressed is what the face shows.
 */
#include "skin/controls/sButtonPress.h"

namespace {

TPressResult Show(TButtonPress &Press, bool Pressed) {
  Press.Pressed = Pressed;
  return {true, false};
}

TPressResult MouseRelease(TButtonPress &Press, bool Left, bool Inside) {
  // A release whose press was never seen (a press that opened a menu, a press on another control)
  // neither repaints nor clicks.
  if (!Press.MouseDown) return {};
  Press.MouseDown = false;
  // A right release ends the press but leaves Pressed alone.
  if (!Left) return {};
  Press.Pressed = false;
  return {true, Inside};
}

} // namespace

TPressResult ApplyPress(TButtonPress &Press, TPressEvent Event, bool Down) {
  switch (Event) {
  case TPressEvent::LeftDown:
    Press.MouseDown = true;
    // Already shown down, so no repaint is asked for.
    if (ReadsDown(Press, Down)) return {};
    return Show(Press, true);
  case TPressEvent::RightDown:
    Press.MouseDown = true;
    return {};
  case TPressEvent::LeftUpInside:
    return MouseRelease(Press, true, true);
  case TPressEvent::LeftUpOutside:
    return MouseRelease(Press, true, false);
  case TPressEvent::RightUp:
    return MouseRelease(Press, false, false);
  case TPressEvent::SpaceDown:
    return Show(Press, true);
  case TPressEvent::SpaceUp:
    if (!ReadsDown(Press, Down)) return {};
    return {Show(Press, false).Repaint, true};
  case TPressEvent::FocusLost:
    Press.Pressed = false;
    return {};
  }
  return {};
}
