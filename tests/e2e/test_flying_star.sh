#!/usr/bin/env bash
# Draws the flying-star chart of a building of 2010 facing south (180 degrees) as a user would:
# opens the window from the tool bar, types year and angle, presses calculate, checks the nine
# period stars and their mountain and facing partners in a screenshot, saves the chart through the
# skinned save window into a folder of the test's own (typing a name without extension and Enter) and
# checks the saved file is a bitmap of the chart; saves over a file chosen in the list, renames files
# in the list with F2; then clicks the centre star and expects the description of star 8 in a window.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

start_vantrel
main_window >/dev/null

# Points at a speed button of a window (layout, button, hint, window line), found by the window's
# layout, waits for its hint to show, and clicks it.
click_hinted_button() { click_hinted "$(layout_rect "$1" "$2" "$4")" "$3"; }
click_speed_button() { click_hinted_button GeomanticTableForm "$1" "$2" "$form"; }
# Types into an edit and waits until it shows the text.
type_into() {
  click_window "$1"
  xdotool type --delay 30 "$2"
  wait_for --handle "$(handle_of "$1")" --text "^$2\$" >/dev/null
}

click_tool_button "Геомантическая таблица"
form=$(wait_for --class VantrelMDIChild --text '^Геомантическая таблица$' --visible)
# The year and the angle are the two edits on the top line, the memo the tall one at the right.
mapfile -t fields < <(controls_in "$form" edit | sort -t$'\t' -k9,9n -k6,6n)
[ "${#fields[@]}" -eq 3 ] || fail "the chart window lacks its year, angle or memo field"
type_into "${fields[0]}" 2010
type_into "${fields[1]}" 180
memo=${fields[2]}
click_speed_button sSpeedButton1 "Расчет"
wait_for --handle "$(handle_of "$memo")" --text '^[1-9]-[1-9] ' >/dev/null
park_pointer
shot=$(settled_screenshot "$(rect_of "$form")" star_chart)
chart=$shots/star_chart_only.png
read -r fx fy _ <<<"$(rect_of "$form")"
read -r ix iy iw ih <<<"$(layout_rect GeomanticTableForm Image1 "$form")"
convert "$shot" -crop "${iw}x${ih}+$((ix - fx))+$((iy - fy))" +repage "$chart"

# Period 8 facing south, in flight order centre, NW, W, NE, S, N, SW, E, SE: period stars 8 9 1 2 3
# 4 5 6 7, mountain stars 4 5 6 7 8 9 1 2 3, facing stars 3 2 1 9 8 7 6 5 4. Every digit is drawn in
# one font, so each mountain and facing number must look exactly like the period number it equals,
# and the nine period numbers must all differ.
/usr/bin/python3 - "$chart" <<'EOF' || fail "the chart does not show the period-8 stars facing south"
import sys
from PIL import Image
chart = Image.open(sys.argv[1]).convert("RGB")
path = [(2, 2), (1, 1), (1, 2), (3, 1), (2, 3), (2, 1), (1, 3), (3, 2), (3, 3)]
grids = {"period": ((199, 199), [8, 9, 1, 2, 3, 4, 5, 6, 7]),
         "mountain": ((160, 160), [4, 5, 6, 7, 8, 9, 1, 2, 3]),
         "facing": ((238, 160), [3, 2, 1, 9, 8, 7, 6, 5, 4])}
def patch(centre, cell):
    left, top = centre[0] - (2 - cell[0]) * 132 - 10, centre[1] - (2 - cell[1]) * 132 - 10
    return chart.crop((left, top, left + 18, top + 27)).tobytes()
period = {star: patch(grids["period"][0], cell) for cell, star in zip(path, grids["period"][1])}
white = bytes([255]) * len(period[1])
assert all(p != white for p in period.values()), "a period star is missing"
assert len(set(period.values())) == 9, "the period stars are not nine different numbers"
for name in ("mountain", "facing"):
    centre, stars = grids[name]
    for cell, star in zip(path, stars):
        assert patch(centre, cell) == period[star], f"{name} star {star} at {cell}"
EOF
read -r mx my mw mh <<<"$(client_of "$memo")"
memo_colours=$(convert "$shot" -crop "${mw}x${mh}+$((mx - fx))+$((my - fy))" +repage -format '%k' info:)
# Text drawn without smoothing is black on white: two colours are enough, one is an empty memo.
[ "$memo_colours" -gt 1 ] || fail "no pair readings in the memo"

# Saving as a user does, in the skinned save window: it opens on the program's folder; typing a
# folder's name in the list selects it and Enter opens it, the folder box following; Up and Back move
# out and in again; a name typed and Enter save the chart there. The folder is the test's own, inside
# its own copy of the program folder.
charts="$bin/Charts Карты"
mkdir "$charts"
saved=$charts/звёзды.bmp
# The skinned save window and its controls: the folder box is the upper of its two boxes.
open_save_window() {
  # Clicked without waiting for its hint: after the window was closed by Escape the hint at times never
  # shows again, and the window appearing is what this waits for.
  local x y w h
  read -r x y w h <<<"$(layout_rect GeomanticTableForm sSpeedButton2 "$form")"
  park_pointer
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  dialog=$(wait_for --class VantrelForm --visible)
  [ -n "$(text_of "$dialog")" ] || fail "the save window has no caption"
  list=$(controls_in "$dialog" SysListView32 | sed -n 1p)
  name_edit=$(controls_in "$dialog" edit | sed -n 1p)
  folder_box=$(controls_in "$dialog" combobox | sed -n 1p)
  [ -n "$list" ] && [ -n "$name_edit" ] && [ -n "$folder_box" ] || fail "the save window lacks its list, name or folder box"
}
# Waits until the folder box shows the folder.
shows_folder() { wait_for --handle "$(handle_of "$folder_box")" --text "^$1\$" >/dev/null; }
click_tool() { click_hinted_button OpenDialogForm "$1" "$2" "$dialog"; }
# Types the text into the name field, again while it does not show it (the first Cyrillic letters
# typed may come before the display's keyboard map has them).
name_typed() {
  xdotool key End shift+Home BackSpace
  xdotool type --delay 50 "$1"
  winlist --handle "$(handle_of "$name_edit")" --text "^$1\$" >/dev/null
}

open_save_window
shows_folder "$(basename "$bin")"
click_window "$name_edit"
wait_until "the name field never shows the name typed" name_typed "звёзды"
# Shift+Tab goes back round to the list, where typing the start of a folder's name selects it and
# Enter opens it. The start typed is Latin: a letter missing from the display's keyboard map could be
# lost, and Enter would then save in the program's folder.
xdotool key shift+Tab
wait_for --handle "$(handle_of "$list")" --focused >/dev/null
xdotool type --delay 50 "Charts"
xdotool key Return
shows_folder "Charts Карты"
click_tool UpBtn "Up one level"
shows_folder "$(basename "$bin")"
click_tool BackBtn "Back"
shows_folder "Charts Карты"
click_window "$name_edit"
wait_for --handle "$(handle_of "$name_edit")" --focused --text '^звёзды$' >/dev/null
xdotool key Return
wait_gone --handle "$(handle_of "$dialog")"
wait_until "no chart saved in the folder chosen" test -s "$saved"
[ "$(head -c 2 "$saved")" = BM ] || fail "the saved chart is not a bitmap file"
[[ "$(identify -format '%m %w %h' "$saved")" =~ ^BMP[23]?\ 398\ 398$ ]] || fail "the saved chart is not the 398 x 398 chart"
differing=$(compare -metric AE "$saved" "$chart" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the saved chart differs from the one on the screen in $differing pixels"

# Saving again opens in that folder with the name; Escape closes the window and writes nothing.
before=$(md5sum <"$saved")
open_save_window
shows_folder "Charts Карты"
wait_for --handle "$(handle_of "$name_edit")" --text '^звёзды$' >/dev/null
xdotool key Escape
wait_gone --handle "$(handle_of "$dialog")"
[ "$(md5sum <"$saved")" = "$before" ] && [ "$(ls "$charts")" = "звёзды.bmp" ] || fail "Escape in the save window wrote a file"

# In the list, as a user: typing the start of a file's name selects it and puts the name in the name
# field, and Enter saves over it without a question (the program asks none); F2 renames a file in
# place, to a Cyrillic name, on disk and in the list; a name edited and left by Up renames at most
# that file.
printf 'старый' >"$charts/plan.bmp"
in_list() {
  click_window "$name_edit"
  xdotool key shift+Tab
  wait_for --handle "$(handle_of "$list")" --focused >/dev/null
}
# Starts the edit of the selected item's name and prints its line.
rename_started() {
  xdotool key F2
  wait_for --within "$(handle_of "$list")" --class edit --visible --focused
}
# Types the text into the name's edit, again while it does not show it (as name_typed).
label_typed() {
  xdotool key End shift+Home BackSpace
  xdotool type --delay 50 "$1"
  winlist --handle "$(handle_of "$label")" --text "^$1\$" >/dev/null
}
open_save_window
shows_folder "Charts Карты"
in_list
xdotool type --delay 50 "plan"
wait_for --handle "$(handle_of "$name_edit")" --text '^plan\.bmp$' >/dev/null
xdotool key Return
wait_gone --handle "$(handle_of "$dialog")"
wait_until "Enter on a file did not save over it" cmp -s "$saved" "$charts/plan.bmp"
[ -z "$(winlist --class VantrelForm --visible || true)" ] || fail "saving over a file asked a question"

program_files=$(ls "$bin")
open_save_window
shows_folder "Charts Карты"
in_list
xdotool type --delay 50 "plan"
wait_for --handle "$(handle_of "$name_edit")" --text '^plan\.bmp$' >/dev/null
label=$(rename_started)
wait_until "the name's edit never shows the Cyrillic name" label_typed "план.bmp"
xdotool key Return
wait_gone --handle "$(handle_of "$label")"
wait_until "F2 and Enter did not rename the file on disk" test -f "$charts/план.bmp"
[ ! -e "$charts/plan.bmp" ] || fail "the file renamed is still there under its old name"
# The list shows the new name: the next edit starts from it.
label=$(rename_started)
[[ "$(text_of "$label")" =~ ^план\.bmp$ ]] || fail "the list shows \"$(text_of "$label")\", not the new name"
wait_until "the name's edit never shows the name typed" label_typed "другое.bmp"
click_tool UpBtn "Up one level"
shows_folder "$(basename "$bin")"
names=$(ls "$charts" | LC_ALL=C sort | tr '\n' ' ')
[ "$names" = "другое.bmp звёзды.bmp " ] || [ "$names" = "звёзды.bmp план.bmp " ] ||
  fail "an edit left by Up renamed more than its file: $names"
[ "$(ls "$bin")" = "$program_files" ] || fail "an edit left by Up renamed something in the folder above"
click_window "$name_edit"
xdotool key Escape
wait_gone --handle "$(handle_of "$dialog")"

# The centre star describes the period star 8 in a window of its own.
click_rect "$((ix + iw / 2 - 8)) $((iy + ih / 2 - 8)) 16 16"
description=$(wait_for --class VantrelMDIChild --text '^Значение$' --visible)
wait_for --within "$(handle_of "$description")" --text '^Звезда 8\. ' >/dev/null
pass "chart for 2010 facing 180 drawn, saved through the skinned save window as a 398 x 398 bitmap, star description opened"
