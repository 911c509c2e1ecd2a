#!/usr/bin/env bash
# Draws the flying-star chart of a building of 2010 facing south (180 degrees) as a user would:
# opens the window from the tool bar, types year and angle, presses calculate, checks the nine
# period stars and their mountain and facing partners in a screenshot, saves the chart through the
# skinned save window into a folder of the test's own (typing a name without extension and Enter) and
# checks the saved file is a bitmap of the chart; saves over a file chosen in the list, renames files
# in the list with F2; scrolls the report and list views by the skinned bars' arrows; saves under a
# whole path typed after the last folder was deleted; sees the window in the colours of the skin
# "Lagoon"; then clicks the centre star and expects the description of star 8 in a window, and the Gua
# window still calculates.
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
# The skinned save window and its controls: the folder box is the upper of its two boxes. The pointer
# comes back to Save from away each time, and its hint must show again, after the window was closed by
# Escape too.
open_save_window() {
  park_pointer
  click_speed_button sSpeedButton2 "Сохранить"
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

# The view styles, in a folder of more files than the list shows at once: Report shows the shell's
# columns under the skinned header and one click on the skinned bar's down arrow moves the list by one
# row; in the list view one click on the right arrow moves it by one column. Which file is at the top
# (left) is read as a user would: clicking it puts its name in the name field.
many=$charts/Many
mkdir "$many"
for i in $(seq -w 1 60); do printf 'BM' >"$many/chart-file-$i.bmp"; done
# Chooses an item of the view-style button's drop-down menu by its caption, in the layout's order.
choose_view_style() {
  local index x y w h
  index=$(sed -n '/PopupMenu1: TPopupMenu/,/^  }/p' "$layouts/OpenDialogForm.layout" | grep -o 'Caption = "[^"]*"' |
    grep -nxF "Caption = \"$1\"" | cut -d: -f1)
  [ -n "$index" ] || fail "no view style $1 in the layout"
  read -r x y w h <<<"$(layout_rect OpenDialogForm KindBtn "$dialog")"
  xdotool mousemove $((x + w - 6)) $((y + h / 2)) click 1
  wait_for --class '#32768' --visible >/dev/null
  for ((i = 0; i < index; i++)); do xdotool key Down; done
  xdotool key Return
  wait_gone --class '#32768' --visible
}
# The skinned bar laid over the list's edge: tall (1) for the vertical one, wide (0) for the other.
skinned_bar() {
  local lx ly lw lh
  read -r lx ly lw lh <<<"$(rect_of "$(refresh "$list")")"
  winlist --within "$(handle_of "$dialog")" --class VantrelWindow --visible |
    awk -F'\t' -v lx="$lx" -v ly="$ly" -v lw="$lw" -v lh="$lh" -v tall="$1" \
      '$6 >= lx && $7 >= ly && $6 + $8 <= lx + lw && $7 + $9 <= ly + lh && ($9 > $8) == tall' | sed -n 1p
}
found_bar() { [ -n "$(skinned_bar "$1")" ]; }
# The number of the file the name field shows.
shown_file() { sed -n 's/^chart-file-\([0-9]*\)\.bmp$/\1/p' <<<"$(text_of "$(refresh "$name_edit")")"; }
# Clicks a point "x y" of the list and prints the number of the file whose name the name field then
# shows, once it is not the one given.
file_at() {
  local x y
  read -r x y <<<"$1"
  xdotool mousemove "$x" "$y" click 1
  other_file() { local n; n=$(shown_file); [ -n "$n" ] && [ "$n" != "$1" ]; }
  wait_until "clicking the list at $1 showed no other file than $2" other_file "$2"
  shown_file
}
click_arrow() { xdotool mousemove "$1" "$2" click 1; }
open_save_window
shows_folder "Charts Карты"
in_list
xdotool type --delay 50 "Many"
xdotool key Return
shows_folder "Many"
choose_view_style Report
header=$(wait_for --within "$(handle_of "$list")" --class SysHeader32 --visible)
read -r hx hy hw hh <<<"$(rect_of "$header")"
top_row="$((hx + 30)) $((hy + hh + 4))"
[ "$(file_at "$top_row" none)" = 01 ] || fail "the report does not start with the first file"
wait_until "no skinned vertical bar beside the report" found_bar 1
read -r bx by bw bh <<<"$(rect_of "$(skinned_bar 1)")"
shown=01
for expected in 02 03; do
  click_arrow $((bx + bw / 2)) $((by + bh - bw / 2))
  shown=$(file_at "$top_row" "$shown")
  [ "$shown" = "$expected" ] || fail "one click on the down arrow moved the report to file $shown, not one row to $expected"
done
choose_view_style List
wait_gone --within "$(handle_of "$list")" --class SysHeader32 --visible
read -r lx ly _ _ <<<"$(client_of "$(refresh "$list")")"
first_item="$((lx + 20)) $((ly + 6))"
xdotool key ctrl+Home
first=$(file_at "$first_item" "$shown")
[ "$first" = 01 ] || fail "the list view does not start with the first file"
wait_until "no skinned horizontal bar under the list" found_bar 0
read -r bx by bw bh <<<"$(rect_of "$(skinned_bar 0)")"
# Each click shows the first file of the next column first: the steps are whole columns of one size.
click_arrow $((bx + bw - bh / 2)) $((by + bh / 2))
second=$(file_at "$first_item" "$first")
click_arrow $((bx + bw - bh / 2)) $((by + bh / 2))
third=$(file_at "$first_item" "$second")
rows=$((10#$second - 1))
[ "$rows" -gt 1 ] && [ $((10#$third - 10#$second)) -eq "$rows" ] ||
  fail "right-arrow clicks moved the list to files $second and $third, not by one column of the list"
click_window "$(controls_in "$dialog" button | grep -P '\tCancel$' | sed -n 1p)"
wait_gone --handle "$(handle_of "$dialog")"
[ ! -e "$many/звёзды.bmp" ] && [ "$(ls "$many" | wc -l)" = 60 ] || fail "Cancel in the save window wrote a file"

# The folder of the last save deleted from outside: Save still opens, on the program's folder. A name
# typed with its whole path saves there, not in the folder shown.
rm -r "$charts"
elsewhere="$bin/Elsewhere"
mkdir "$elsewhere"
open_save_window
shows_folder "$(basename "$bin")"
click_window "$name_edit"
absolute="$(winepath -w "$elsewhere" 2>/dev/null)\\chart"
# The window lister writes each backslash doubled.
path_typed() {
  xdotool key End shift+Home BackSpace
  xdotool type --delay 50 "$absolute"
  [ "$(text_of "$(refresh "$name_edit")")" = "${absolute//\\/\\\\}" ]
}
wait_until "the name field never shows the whole path typed" path_typed
xdotool key Return
wait_gone --handle "$(handle_of "$dialog")"
wait_until "no chart saved under the whole path typed" test -s "$elsewhere/chart.bmp"
[ ! -e "$bin/chart.bmp" ] || fail "the whole path typed was joined to the folder shown"
[ "$(compare -metric AE "$elsewhere/chart.bmp" "$chart" null: 2>&1 || true)" = 0 ] ||
  fail "the chart saved under the whole path typed differs from the one on the screen"

# Under the folder skin "Lagoon" the save window's face takes the colour of the skin's DIALOG section.
choose_skin "$form" Lagoon
open_save_window
colour=$(sed -n '/^\[DIALOG\]/,/^\[/s/^COLOR=//p' "$bin/Skins/Lagoon/Options.dat" | tr -d '\r')
[ -n "$colour" ] || fail "the Lagoon skin has no DIALOG colour"
expected=$(printf '%d %d %d' $((colour & 255)) $((colour >> 8 & 255)) $((colour >> 16 & 255)))
read -r cx _ _ _ <<<"$(client_of "$dialog")"
read -r _ ty _ th <<<"$(layout_rect OpenDialogForm FileTypeBox "$dialog")"
face="$((cx + 4)) $((ty + th + 6)) 60 12"
park_pointer
in_skin_colour() {
  local shot
  shot=$(screenshot "$face" lagoon-face)
  [ "$(convert "$shot" -format '%k' info:)" = 1 ] &&
    [ "$(convert "$shot" -scale '1x1!' -format '%[fx:int(255*u.r+0.5)] %[fx:int(255*u.g+0.5)] %[fx:int(255*u.b+0.5)]' info:)" = "$expected" ]
}
wait_until "the save window's face is not the Lagoon DIALOG colour $expected" in_skin_colour
screenshot "$(rect_of "$(refresh "$dialog")")" lagoon-save-window >/dev/null
xdotool key Escape
wait_gone --handle "$(handle_of "$dialog")"

# The centre star describes the period star 8 in a window of its own.
click_rect "$((ix + iw / 2 - 8)) $((iy + ih / 2 - 8)) 16 16"
description=$(wait_for --class VantrelMDIChild --text '^Значение$' --visible)
wait_for --within "$(handle_of "$description")" --text '^Звезда 8\. ' >/dev/null
# After the saves the program still reads its tables: the Gua window calculates and shows its
# description (the saves left the current folder as it was).
click_tool_button "Число Гуа"
gua=$(wait_for --class VantrelMDIChild --text '^Число Гуа$' --visible)
year=$(controls_in "$(wait_for --within "$(handle_of "$gua")" --text '^Дата рождения и год$')" combobox | sed -n 1p)
click_window "$year"
xdotool key End shift+Home
xdotool type --delay 50 1984
wait_for --handle "$(handle_of "$year")" --text '^1984$' >/dev/null
click_window "$(wait_for --within "$(handle_of "$gua")" --text '^Р А С Ч Е Т$')"
gua_memo=$(controls_in "$gua" edit | sort -t$'\t' -k9,9nr | sed -n 1p)
wait_for --handle "$(handle_of "$gua_memo")" --text '^Число Гуа 8\. ' >/dev/null
pass "chart for 2010 facing 180 drawn, saved through the skinned save window as a 398 x 398 bitmap, star description opened"
