#!/usr/bin/env bash
# Fills the pillars window's birth fields by keyboard as a user corrects them: a field entered by Tab
# or Shift+Tab has its whole text selected, so that what is typed replaces the value instead of being
# added to it (the range rule would then turn the sum into another number).
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

titled() { wait_for --within "$(handle_of "$1")" --text "^$2\$"; }
wait_text() { wait_for --handle "$(handle_of "$1")" --text "^$2\$" >/dev/null; }
# Waits until the keyboard focus is in the box of a line (on its edit).
wait_focus_in() { wait_for --within "$(handle_of "$1")" --focused >/dev/null; }

start_vantrel
main_window >/dev/null
click_tool_button "Столпы Судьбы и Столпы Удачи"
form=$(wait_for --class VantrelMDIChild --text '^Четыре Столпа Судьбы и Столпы Удачи$' --visible)
mapfile -t date_boxes < <(controls_in "$(titled "$form" 'Дата рождения и год')" combobox)
mapfile -t time_boxes < <(controls_in "$(titled "$form" 'Время рождения')" combobox)
year=${date_boxes[0]} hour=${time_boxes[0]}
wait_text "$year" 1924

# Year, sex, calendar, hour: three steps apart. Each value is typed over the one the field holds.
click_window "$year"
wait_focus_in "$year"
xdotool key End shift+Home
xdotool type --delay 50 2005
wait_text "$year" 2005
xdotool key Tab Tab Tab
wait_focus_in "$hour"
xdotool type --delay 50 7
wait_text "$hour" 7
xdotool key shift+Tab shift+Tab shift+Tab
wait_focus_in "$year"
xdotool type --delay 50 1930
wait_text "$year" 1930
xdotool key Tab Tab Tab
wait_focus_in "$hour"
xdotool type --delay 50 9
wait_text "$hour" 9
pass "fields entered by Tab and Shift+Tab take the typed value in place of the old one"
