#!/usr/bin/env bash
# Opens the pillars window from the tool bar as a user would, enters a birth moment (year 1984,
# 12 o'clock, zone 3 at its meridian), presses the calculate button and checks that the Four
# Pillars (pictures and element texts) and the luck grid are filled; then opens the Gua and the
# directions windows from the menu and checks that they show the description and the picture.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

# Clicks at a point of the main window.
click_at() { xdotool mousemove $((X + $1)) $((Y + $2)) sleep 0.3 click 1; }
# The colour of one screen pixel, as RRGGBB.
pixel() { convert "$1" -crop "1x1+$2+$3" +repage -format '%[hex:p{0,0}]' info:; }
# The number of colours in a part of a screenshot.
colours() { convert "$1" -crop "$2" +repage -format '%k' info:; }

start_vantrel "$bin"
wait_window '^Vantrel$' >/dev/null
# The main window may be made again while its skin loads: take the one that stays.
sleep 5
wid=$(wait_window '^Vantrel$')
eval "$(xdotool getwindowgeometry --shell "$wid")"
empty=$(screenshot "$wid" pillars-empty)

# The multiple-document client is the grey area below the tool bar; a new child window opens at
# its top left corner.
client_top=
for y in $(seq 30 200); do
  [ "$(pixel "$empty" $((WIDTH - 40)) "$y")" = 808080 ] && { client_top=$y; break; }
done
[ -n "$client_top" ] || fail "no multiple-document client area"
client_left=
for x in $(seq 0 20); do
  [ "$(pixel "$empty" "$x" $((client_top + 40)))" = 808080 ] && { client_left=$x; break; }
done
[ -n "$client_left" ] || fail "no left edge of the client area"

# The pillars button is the fifth on the tool bar: two 39-pixel buttons, an 8-pixel separator,
# the Gua button, then the pillars button.
toolbar_y=$(((client_top + 38) / 2))
click_at $((39 + 39 + 8 + 39 + 19)) "$toolbar_y"
sleep 2
xdotool mousemove $((X + WIDTH - 100)) $((Y + HEIGHT - 100))
sleep 1

# The child's client area lies inside its 3-pixel dialog frame and below its caption.
origin_x=$((client_left + 3))
origin_y=$((client_top + 21))
opened=$(screenshot "$wid" pillars-opened)
[ "$(colours "$opened" "660x460+$origin_x+$origin_y")" -gt 8 ] || fail "the pillars window did not open"

# Replaces a field's text: click into it, select it, type.
enter() {
  click_at $((origin_x + $1)) $((origin_y + $2))
  sleep 0.3
  xdotool key End shift+Home
  xdotool type --delay 80 "$3"
  sleep 0.3
}
enter 52 50 1984  # year, in the date group
enter 423 32 12   # hour, in the time group
enter 423 82 3    # time zone
enter 605 34 45   # longitude degrees: the zone's meridian
before=$(screenshot "$wid" pillars-before)
click_at $((origin_x + 582)) $((origin_y + 114))
sleep 3
xdotool mousemove $((X + WIDTH - 100)) $((Y + HEIGHT - 100))
sleep 1
after=$(screenshot "$wid" pillars-after)

[ "$(xdotool search --onlyvisible --name '^Vantrel$' | wc -l)" -eq 1 ] || fail "a message box came up"

pillars="420x332+$((origin_x + 4))+$((origin_y + 142))"
luck="242x332+$((origin_x + 428))+$((origin_y + 142))"
year_stem_edit="82x21+$((origin_x + 18))+$((origin_y + 250))"
year_animal_edit="80x21+$((origin_x + 122))+$((origin_y + 280))"
# The number of pixels of a part that the calculation changed.
changed() {
  convert "$before" -crop "$1" +repage "$shots/part-before.png"
  convert "$after" -crop "$1" +repage "$shots/part-after.png"
  compare -metric AE "$shots/part-before.png" "$shots/part-after.png" null: 2>&1 || true
}
[ "$(changed "$pillars")" -gt 500 ] || fail "the Four Pillars stayed empty"
[ "$(colours "$after" "$pillars")" -gt "$(($(colours "$before" "$pillars") + 20))" ] ||
  fail "the pillar pictures are not shown"
[ "$(changed "$luck")" -gt 300 ] || fail "the luck grid stayed empty"
[ "$(changed "$year_stem_edit")" -gt 10 ] || fail "the year stem element is empty"
[ "$(changed "$year_animal_edit")" -gt 10 ] || fail "the year animal is empty"
pillars_changed=$(changed "$pillars")

# Opens a window of the second menu ("Личностный Vantrel") by the keyboard: its first item is the
# Gua window, its third the directions window. A new program shows it at the client's corner.
open_from_menu() {
  stop_vantrel
  sleep 2
  start_vantrel "$bin"
  wait_window '^Vantrel$' >/dev/null
  sleep 5
  wid=$(wait_window '^Vantrel$')
  xdotool windowfocus --sync "$wid" || true
  xdotool key F10 Right Down
  for _ in $(seq 2 "$1"); do xdotool key Down; done
  xdotool key Return
  sleep 2
  before=$(screenshot "$wid" "$2-before")
  enter 52 50 1984
  click_at $((origin_x + ${3%,*})) $((origin_y + ${3#*,}))
  sleep 3
  xdotool mousemove $((X + WIDTH - 100)) $((Y + HEIGHT - 100))
  sleep 1
  after=$(screenshot "$wid" "$2-after")
  [ "$(xdotool search --onlyvisible --name '^Vantrel$' | wc -l)" -eq 1 ] || fail "a message box came up in $2"
}

open_from_menu 1 gua 241,160
description="474x280+$((origin_x + 4))+$((origin_y + 186))"
[ "$(changed "$description")" -gt 2000 ] || fail "the Gua window shows no description"

open_from_menu 3 directions 255,160
picture="500x380+$((origin_x + 6))+$((origin_y + 210))"
group="500x25+$((origin_x + 6))+$((origin_y + 182))"
[ "$(changed "$group")" -gt 50 ] || fail "the directions window shows no group"
[ "$(colours "$after" "$picture")" -gt 100 ] || fail "the directions window shows no picture"

pass "pillars window filled ($pillars_changed pixels changed), Gua description and directions picture shown"
