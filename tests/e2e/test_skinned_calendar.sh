#!/usr/bin/env bash
# Drives the pillars window's skinned month calendar as a user would: it opens at February 1924 and
# that date calculates; a navigation button shows its hot face under the pointer and its pressed face
# while held, and steps the year; the keyboard alone moves the calendar by months and years, the year
# field following, and a click on a day moves the selection; the calculation then fills the skinned
# luck grid for the date chosen. With every fade over, the idle program must use no processor time.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

titled() { wait_for --within "$(handle_of "$1")" --text "^$2\$"; }
wait_text() { wait_for --handle "$(handle_of "$1")" --text "^$2\$" >/dev/null; }
calculate() {
  click_window "$(titled "$form" 'Р А С Ч Е Т')"
  wait_text "$animal" "$1"
}

start_vantrel
main_window >/dev/null
click_tool_button "Столпы Судьбы и Столпы Удачи"
form=$(wait_for --class VantrelMDIChild --text '^Четыре Столпа Судьбы и Столпы Удачи$' --visible)
date_box=$(titled "$form" 'Дата рождения и год')
year=$(controls_in "$date_box" combobox | sed -n 1p)
mapfile -t year_edits < <(controls_in "$(titled "$(titled "$form" 'С Т О Л П Ы   С У Д Ь Б Ы')" 'Стихии года')" edit)
animal=${year_edits[2]}

# The calendar's title is the window that names the month; the day grid is the title's sibling.
title=$(wait_for --within "$(handle_of "$date_box")" --text '^Февраль 1924$' --visible)
calendar=$(wait_for --handle "$(field "$title" 2)")
grid=$(winlist --within "$(handle_of "$calendar")" --visible |
  awk -F'\t' -v calendar="$(handle_of "$calendar")" -v title="$(handle_of "$title")" '$2 == calendar && $1 != title' |
  sed -n 1p)
[ -n "$grid" ] || fail "the calendar shows no day grid beside its title"
wait_text "$year" 1924

# The opening date, 5 February 1924, begins the solar year of the rat; the luck grid fills.
luck=$(titled "$form" 'С Т О Л П Ы  У Д А Ч И ')
park_pointer
luck_before=$(settled_screenshot "$(rect_of "$luck")" calendar-luck-before)
calculate 'крыса'
park_pointer
changed_from "$(rect_of "$luck")" "$luck_before" calendar-luck-after "the luck grid stayed empty" >/dev/null

# ">>" stands at the title's right edge: hot under the pointer, pressed while held, a year on when let go.
read -r x y w h <<<"$(rect_of "$title")"
area="$((x + w - h)) $y $h $h"
normal=$(settled_screenshot "$area" calendar-button-normal)
xdotool mousemove $((x + w - 4)) $((y + h / 2))
hot=$(changed_from "$area" "$normal" calendar-button-hot "the year button shows no hot face under the pointer")
xdotool mousedown 1
pressed=$(changed_from "$area" "$hot" calendar-button-pressed "the year button shows no pressed face while held")
xdotool mouseup 1
wait_text "$title" 'Февраль 1925'
wait_text "$year" 1925
park_pointer
calculate 'бык'

# The keyboard alone: from the year field Tab reaches the sex field, then the day grid; Ctrl with the
# page keys steps years, the page keys months, and the year field follows.
click_window "$year"
xdotool key Tab Tab
wait_for --focused --handle "$(handle_of "$grid")" >/dev/null
xdotool key ctrl+Next
wait_text "$title" 'Февраль 1926'
wait_text "$year" 1926
xdotool key Next Next
wait_text "$title" 'Апрель 1926'
xdotool key ctrl+Prior ctrl+Prior
wait_text "$title" 'Апрель 1924'
wait_text "$year" 1924
calculate 'крыса'

# A click on a day of another week moves the selection there.
park_pointer
days_before=$(settled_screenshot "$(rect_of "$grid")" calendar-days-before)
read -r x y w h <<<"$(rect_of "$grid")"
xdotool mousemove $((x + w / 2)) $((y + h * 9 / 14)) click 1
park_pointer
changed_from "$(rect_of "$grid")" "$days_before" calendar-days-after "a click on a day left the selection" >/dev/null
wait_text "$title" 'Апрель 1924'

# Nothing moves any more: no timer of a fade or an animation may keep the program busy. The processor
# time of the program is read over a few seconds after the window settled.
settled_screenshot "$(rect_of "$form")" calendar-idle >/dev/null
idle=$(expect_idle)

pass "calendar opened at February 1924, year button hot ($(differ "$normal" "$hot") pixels) and pressed" \
  "($(differ "$hot" "$pressed") pixels), months and years stepped by keys, a day clicked, luck grid filled," \
  "$idle ticks used while idle"
