#!/usr/bin/env bash
# Starts Vantrel and looks at the skinned frames as a user would: a child window's rounded corners
# show what lay behind them while its title and frame are painted; its close button turns hot under
# the pointer and pressed under the button, does nothing when the press is dragged off it, and closes
# the window when clicked; the child moves by its caption; the main window's maximise button restores
# it (its corners then show the desktop) and maximises it again. Screenshots of the main and child
# windows are left in the shots folder.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"
start_vantrel
main=$(main_window)
screen=$(xdotool getdisplaygeometry | tr ' ' 'x')
read -r screen_width _ <<<"${screen/x/ }"

# The colour of one pixel of a screenshot, as "r,g,b".
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
# The right end of a window's title, where the close button is, as "x y w h": the caption strip is
# the part above the client area; the buttons lie in its right quarter.
title_end() {
  local x y w h
  read -r x y w h <<<"$(caption_of "$1")"
  echo "$((x + w - w / 4)) $y $((w / 4)) $h"
}
maximised() {
  main=$(refresh "$main")
  [ "$(field "$main" 8)" -ge "$screen_width" ]
}
restored() { ! maximised; }

park_pointer
full=$(settled_screenshot "0 0 ${screen/x/ }" before-child)
click_tool_button "Число Гуа"
child=$(wait_for --class VantrelMDIChild --text '^Число Гуа$' --visible)
park_pointer
after=$(settled_screenshot "0 0 ${screen/x/ }" child-open)
read -r x y w h <<<"$(rect_of "$child")"
screenshot "$x $y $w $h" child-window >/dev/null
screenshot "$(rect_of "$main")" main-window >/dev/null

# The corners are cut from the window: what lay behind shows through them, while the frame's edges
# between them are painted.
for corner in "$x $y" "$((x + w - 1)) $y" "$x $((y + h - 1))" "$((x + w - 1)) $((y + h - 1))"; do
  [ "$(pixel "$after" $corner)" = "$(pixel "$full" $corner)" ] || fail "the child's corner at $corner is painted over"
done
[ "$(pixel "$after" $((x + w / 2)) "$y")" != "$(pixel "$full" $((x + w / 2)) "$y")" ] ||
  fail "the child's top edge shows what is behind it"
colours=$(convert "$(screenshot "$(title_end "$child")" child-title)" -format '%k' info:)
[ "$colours" -gt 4 ] || fail "the child's title shows no button ($colours colours)"

# The close button: hot under the pointer, back to normal when the pointer leaves.
normal=$(screenshot "$(title_end "$child")" close-normal)
xdotool mousemove $(title_button "$child" 1 SICONCLOSE)
hot_shown() { [ "$(differ "$normal" "$(screenshot "$(title_end "$child")" close-hot)")" -gt 20 ]; }
wait_until "the close button does not turn hot" hot_shown
xdotool mousedown 1
pressed_shown() {
  [ "$(differ "$shots/close-hot.png" "$(screenshot "$(title_end "$child")" close-pressed)")" -gt 0 ]
}
wait_until "the close button does not show the press" pressed_shown
# Dragged off the button, the press does nothing.
xdotool mousemove $((x + w / 2)) $((y + h / 2)) mouseup 1
park_pointer
back_to_normal() { [ "$(differ "$normal" "$(screenshot "$(title_end "$child")" close-after)")" -eq 0 ]; }
wait_until "the close button stays hot after the pointer left" back_to_normal
child=$(refresh "$child")
[ "$(field "$child" 4)" = 1 ] || fail "a press dragged off the close button closed the window"

# The caption moves the window.
read -r _ cy <<<"$(title_button "$child" 1 SICONCLOSE)"
xdotool mousemove $((x + w / 3)) "$cy" mousedown 1 mousemove $((x + w / 3 + 60)) $((cy + 40)) mouseup 1
moved() { child=$(refresh "$child"); [ "$(field "$child" 6)" -ne "$x" ]; }
wait_until "the child window does not move by its caption" moved

# A click on the close button closes the window.
xdotool mousemove $(title_button "$child" 1 SICONCLOSE) click 1
wait_gone --handle "$(handle_of "$child")"

# The main window's maximise button, second from the right, restores it and maximises it again.
wait_until "the main window is not maximised" maximised
xdotool mousemove $(title_button "$main" 2 BICONCLOSE) click 1
wait_until "the maximise button does not restore the main window" restored
park_pointer
desktop=$(settled_screenshot "0 0 ${screen/x/ }" main-restored)
read -r x y w h <<<"$(rect_of "$main")"
[ "$(pixel "$desktop" $((x + w - 1)) $((y + h - 1)))" = "$(pixel "$desktop" $((x + w + 1)) $((y + h + 1)))" ] ||
  fail "the restored main window's lower right corner hides the desktop"
xdotool mousemove $(title_button "$main" 2 BICONCLOSE) click 1
wait_until "the maximise button does not maximise the main window again" maximised
pass "skinned frames: corners show through, the close button turns hot and pressed and closes," \
  "the child moves by its caption, the main window restores and maximises by its button"
