#!/usr/bin/env bash
# Starts Vantrel, restores its main window and drags the window's lower right corner outward, as a
# user makes it bigger, then shrinks it the same way: each time the whole frame, the title, the
# borders and the menu line reach the new edges (no strip of another colour where the frame grew),
# and the maximise button where it now is maximises the window. Screenshots are left in the shots
# folder.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"
start_vantrel
main=$(main_window)
read -r screen_width _ <<<"$(xdotool getdisplaygeometry)"

pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
# The mean brightness (0 to 1) of a rectangle "x y w h" of a screenshot.
mean_of() {
  local x y w h
  read -r x y w h <<<"$2"
  convert "$1" -crop "${w}x${h}+${x}+${y}" -colorspace Gray -format '%[fx:mean]' info:
}
maximised() {
  main=$(refresh "$main")
  [ "$(field "$main" 8)" -ge "$screen_width" ]
}
restored() { ! maximised; }
# The maximise button's middle: second from the right end of the title.
maximise_point() {
  local x y w h
  read -r x y w h <<<"$(caption_of "$main")"
  echo "$((x + w - 36)) $((y + (h - 19) / 2 + 9))"
}

wait_until "the main window is not maximised" maximised
xdotool mousemove $(maximise_point) click 1
wait_until "the maximise button does not restore the main window" restored

sized() {
  main=$(refresh "$main")
  [ "$(field "$main" 8)" -eq "$want_w" ] && [ "$(field "$main" 9)" -eq "$want_h" ]
}
# Drags the lower right corner by dx, dy in two steps, and checks the frame at the new size.
resize_by() {
  local x y w h shot cy
  read -r x y w h <<<"$(rect_of "$main")"
  want_w=$((w + $1)) want_h=$((h + $2))
  xdotool mousemove $((x + w - 2)) $((y + h - 2)) mousedown 1
  xdotool mousemove $((x + w - 2 + $1 / 2)) $((y + h - 2 + $2 / 2))
  xdotool mousemove $((x + w - 2 + $1)) $((y + h - 2 + $2)) mouseup 1
  wait_until "the main window did not take the size dragged to" sized
  park_pointer
  read -r x y w h <<<"$(rect_of "$main")"
  shot=$(settled_screenshot "$x $y $w $h" "main-resized-$3")
  read -r _ cy _ _ <<<"$(client_of "$main")"
  cy=$((cy - y))
  # The title, borders and menu line are each one face along their length: the part the window
  # gained shows the same as the part it had.
  [ "$(pixel "$shot" $((w / 4)) 8)" = "$(pixel "$shot" $((w - 130)) 8)" ] || fail "$3: the title ends short of the window's right edge"
  [ "$(pixel "$shot" $((w - 2)) $((h / 3)))" = "$(pixel "$shot" $((w - 2)) $((h - 30)))" ] || fail "$3: the right border ends short of the bottom"
  [ "$(pixel "$shot" 1 $((h / 3)))" = "$(pixel "$shot" 1 $((h - 30)))" ] || fail "$3: the left border ends short of the bottom"
  [ "$(pixel "$shot" $((w / 4)) $((h - 2)))" = "$(pixel "$shot" $((w - 30)) $((h - 2)))" ] || fail "$3: the bottom border ends short of the right edge"
  # The menu line carries a texture: its mean brightness is compared instead.
  local near far
  near=$(mean_of "$shot" "$((w / 2)) $((cy - 12)) 100 8")
  far=$(mean_of "$shot" "$((w - 130)) $((cy - 12)) 100 8")
  awk -v a="$near" -v b="$far" 'BEGIN { exit !(a - b < 0.05 && b - a < 0.05) }' ||
    fail "$3: the menu line ends short of the right edge ($near against $far)"
}
resize_by 152 152 grown
resize_by -100 -80 shrunk
resize_by 60 40 grown-again

xdotool mousemove $(maximise_point) click 1
wait_until "the maximise button where the grown window has it does not maximise the window" maximised
pass "resized main window: its frame follows the size, growing and shrinking, and its buttons act"
