#!/usr/bin/env bash
# Drives the pillars window's skinned calculate button as a user would: the pointer over it shows the
# hot face and a held button the pressed one (seen in screenshots); a click calculates; a press
# released outside does not; the space key and the Enter key on the focused button calculate again
# (each for another birth year, so that every press shows in the year's animal). Then, with every
# fade over, the program must use no processor time while nobody touches it.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

titled() { wait_for --within "$(handle_of "$1")" --text "^$2\$"; }
enter() {
  click_window "$1"
  xdotool key End shift+Home
  xdotool type --delay 50 "$2"
  wait_for --handle "$(handle_of "$1")" --text "^$2\$" >/dev/null
}
animal_is() { wait_for --handle "$(handle_of "$animal")" --text "^$1\$" >/dev/null; }
# A press on the button released outside it; returns once the program has handled the release (the
# button no longer holds the mouse) and the button has the focus.
press_and_leave() {
  read -r x y w h <<<"$(rect_of "$button")"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) mousedown 1
  wait_for --handle "$(handle_of "$button")" --captured >/dev/null
  xdotool mousemove $((x + w / 2)) $((y + h + 40)) mouseup 1
  winlist --captured --gone --wait "$wait_seconds" >/dev/null || fail_listing "the release outside was not handled"
  wait_for --handle "$(handle_of "$button")" --focused >/dev/null
  park_pointer
}

start_vantrel
main_window >/dev/null
click_tool_button "Столпы Судьбы и Столпы Удачи"
form=$(wait_for --class VantrelMDIChild --text '^Четыре Столпа Судьбы и Столпы Удачи$' --visible)
button=$(titled "$form" 'Р А С Ч Е Т')
year=$(controls_in "$(titled "$form" 'Дата рождения и год')" combobox | sed -n 1p)
mapfile -t year_edits < <(controls_in "$(titled "$(titled "$form" 'С Т О Л П Ы   С У Д Ь Б Ы')" 'Стихии года')" edit)
animal=${year_edits[2]}
area=$(rect_of "$button")

enter "$year" 1984
park_pointer
normal=$(settled_screenshot "$area" button-normal)
read -r x y w h <<<"$area"
xdotool mousemove $((x + w / 2)) $((y + h / 2))
hot=$(changed_from "$area" "$normal" button-hot)
xdotool mousedown 1
pressed=$(changed_from "$area" "$hot" button-pressed)
xdotool mouseup 1
animal_is 'крыса'

enter "$year" 1985
press_and_leave
animal_is 'крыса'
focused=$(settled_screenshot "$area" button-focused)
xdotool keydown space
changed_from "$area" "$focused" button-space >/dev/null
xdotool keyup space
animal_is 'бык'

enter "$year" 1986
press_and_leave
# The release outside calculated nothing: the animal is still the one of 1985.
animal_is 'бык'
xdotool key Return
animal_is 'тигр'

# Nothing moves any more: no timer of a fade or an animation may keep the program busy.
park_pointer
settled_screenshot "$(rect_of "$form")" idle >/dev/null
idle=$(expect_idle)

pass "hot and pressed faces shown ($(differ "$normal" "$hot") and $(differ "$hot" "$pressed") pixels)," \
  "mouse, space and Enter calculated, a press released outside did not, $idle ticks used while idle"
