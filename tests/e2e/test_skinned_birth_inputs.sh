#!/usr/bin/env bash
# Drives the pillars window through its skinned inputs as a user would: the combo boxes change their
# face under the pointer and while their list is open, the birth fields are filled with the keyboard
# alone from the year field on, and the calculation fills the skinned luck grid.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

titled() { wait_for --within "$(handle_of "$1")" --text "^$2\$"; }
# Waits until a rectangle looks different from a picture taken before; fails with the message.
wait_changed() {
  local message=$1 area=$2 before=$3 name=$4
  wait_until "$message" eval '[ "$(differ "$before" "$(screenshot "$area" "$name")")" -gt 0 ]'
}
# Waits until the window of a line has the text.
wait_text() { wait_for --handle "$(handle_of "$1")" --text "^$2\$" >/dev/null; }

start_vantrel
main_window >/dev/null
click_tool_button "Столпы Судьбы и Столпы Удачи"
form=$(wait_for --class VantrelMDIChild --text '^Четыре Столпа Судьбы и Столпы Удачи$' --visible)
mapfile -t date_boxes < <(controls_in "$(titled "$form" 'Дата рождения и год')" combobox)
mapfile -t time_boxes < <(controls_in "$(titled "$form" 'Время рождения')" combobox)
mapfile -t longitude_boxes < <(controls_in "$(titled "$form" 'Долгота места рождения:')" combobox)
[ "${#date_boxes[@]}" -eq 2 ] && [ "${#time_boxes[@]}" -eq 3 ] && [ "${#longitude_boxes[@]}" -eq 2 ] ||
  fail "the pillars window lacks some of its seven combo boxes"
year=${date_boxes[0]} sex=${date_boxes[1]}
wait_text "$year" 1924

# The pointer over a box shows its hot face; away from it the normal face comes back.
park_pointer
area=$(rect_of "$sex")
normal=$(settled_screenshot "$area" sex-normal)
read -r x y w h <<<"$area"
xdotool mousemove $((x + w / 2)) $((y + h / 2))
wait_changed "the sex box shows no hot face under the pointer" "$area" "$normal" sex-hot
park_pointer
wait_until "the sex box keeps its hot face after the pointer left" \
  eval '[ "$(differ "$normal" "$(screenshot "$area" sex-left)")" -eq 0 ]'

# A click on the drop-down button opens the list and presses the button; a second click closes it.
xdotool mousemove $((x + w - 6)) $((y + h / 2)) click 1
list=$(wait_for --class ComboLBox --visible)
wait_changed "the open list shows no pressed button" "$area" "$normal" sex-pressed
xdotool click 1
wait_until "the list stays open after a second click" \
  eval '! winlist --handle "$(handle_of "$list")" --visible >/dev/null'
park_pointer

# From the year field on, the keyboard alone: Tab goes from field to field in the layout's order
# (year, sex, calendar, hour, minute, zone, the two check boxes, longitude degrees), and each field
# takes what is typed into it; then the calculate button is clicked.
replace_text() {
  xdotool key End shift+Home
  xdotool type --delay 50 "$2"
  wait_text "$1" "$2"
}
click_window "$year"
replace_text "$year" 1984
xdotool key Tab Tab Tab
replace_text "${time_boxes[0]}" 12
xdotool key Tab
replace_text "${time_boxes[1]}" 30
xdotool key Tab
replace_text "${time_boxes[2]}" 3
xdotool key Tab Tab Tab
replace_text "${longitude_boxes[0]}" 45

luck=$(titled "$form" 'С Т О Л П Ы  У Д А Ч И ')
park_pointer
before=$(settled_screenshot "$(rect_of "$luck")" luck-before)
click_window "$(titled "$form" 'Р А С Ч Е Т')"
park_pointer
wait_changed "the luck grid stayed empty" "$(rect_of "$luck")" "$before" luck-after
mapfile -t year_edits < <(controls_in "$(titled "$(titled "$form" 'С Т О Л П Ы   С У Д Ь Б Ы')" 'Стихии года')" edit)
wait_text "${year_edits[2]}" 'крыса'
after=$(settled_screenshot "$(rect_of "$luck")" luck-after)

pass "skinned boxes hot and pressed, birth fields filled by keyboard, luck grid filled" \
  "($(differ "$before" "$after") pixels changed)"
