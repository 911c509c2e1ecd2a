#!/usr/bin/env bash
# Opens the pillars window from the tool bar as a user would, enters a birth moment (year 1984,
# 12 o'clock, zone 3 at its meridian), presses the calculate button and checks that the Four
# Pillars (pictures and element texts) and the luck grid are filled; then opens the Gua and the
# directions windows from the menu and checks that they show the description and the picture.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

# The line of the window inside another whose text is exactly the given one.
titled() { wait_for --within "$(handle_of "$1")" --text "^$2\$"; }
# Replaces a combo box's text as a user would: click into it, select it, type; waits for the text.
enter() {
  click_window "$1"
  xdotool key End shift+Home
  xdotool type --delay 50 "$2"
  wait_for --handle "$(handle_of "$1")" --text "^$2\$" >/dev/null
}
# Fails if a message box or any other window came up beside the main window.
no_message_box() {
  local others
  others=$(winlist --visible | awk -F'\t' '$2 == "0" && $14 != "VantrelMDIFrame" && $14 != "tooltips_class32"')
  [ -z "$others" ] || fail "a message box came up $1: $others"
}
# The number of pixels of a rectangle "x y w h" that differ between two screenshots of one rectangle
# whose origin is given third.
changed() {
  local x y w h ox oy
  read -r x y w h <<<"$1"
  read -r ox oy _ <<<"$2"
  convert "$3" -crop "${w}x${h}+$((x - ox))+$((y - oy))" +repage "$shots/part-before.png"
  convert "$4" -crop "${w}x${h}+$((x - ox))+$((y - oy))" +repage "$shots/part-after.png"
  compare -metric AE "$shots/part-before.png" "$shots/part-after.png" null: 2>&1 || true
}
# The number of colours in a rectangle of a screenshot, as above.
colours() {
  local x y w h ox oy
  read -r x y w h <<<"$1"
  read -r ox oy _ <<<"$2"
  convert "$3" -crop "${w}x${h}+$((x - ox))+$((y - oy))" +repage -format '%k' info:
}
# Presses a window's calculate button and waits until nothing paints any more; prints the
# screenshots of the window before and after.
calculate() {
  local area before
  area=$(rect_of "$(refresh "$1")")
  park_pointer
  before=$(settled_screenshot "$area" "$2-before")
  click_window "$(titled "$1" 'Р А С Ч Е Т')"
  park_pointer
  [ -z "${3:-}" ] || wait_gone --within "$(handle_of "$1")" --class "$3" --text '^$'
  echo "$before $(settled_screenshot "$area" "$2-after")"
}

start_vantrel
main_window >/dev/null
click_tool_button "Столпы Судьбы и Столпы Удачи"
pillars_form=$(wait_for --class VantrelMDIChild --text '^Четыре Столпа Судьбы и Столпы Удачи$' --visible)
mapfile -t year < <(controls_in "$(titled "$pillars_form" 'Дата рождения и год')" combobox)
mapfile -t time < <(controls_in "$(titled "$pillars_form" 'Время рождения')" combobox)
mapfile -t longitude < <(controls_in "$(titled "$pillars_form" 'Долгота места рождения:')" combobox)
enter "${year[0]}" 1984
enter "${time[0]}" 12   # hour
enter "${time[2]}" 3    # time zone
enter "${longitude[0]}" 45 # degrees: the zone's meridian

pillars=$(titled "$pillars_form" 'С Т О Л П Ы   С У Д Ь Б Ы')
luck=$(titled "$pillars_form" 'С Т О Л П Ы  У Д А Ч И ')
mapfile -t year_edits < <(controls_in "$(titled "$pillars" 'Стихии года')" edit)
mapfile -t hour_edits < <(controls_in "$(titled "$pillars" 'Стихия часа')" edit)
[ "${#year_edits[@]}" -eq 3 ] && [ "${#hour_edits[@]}" -eq 3 ] || fail "a pillar group lacks one of its three fields"
read -r before after <<<"$(calculate "$pillars_form" pillars "$(class_of "${year_edits[0]}")")"
no_message_box "in the pillars window"

# 1984 is the year of the yang wood rat; noon is the hour of the horse.
expect_text() {
  local now
  now=$(text_of "$(refresh "$1")")
  [ "$now" = "$2" ] || fail "the $3 shows \"$now\", not \"$2\""
}
expect_text "${year_edits[0]}" '>дер' "year stem element"
expect_text "${year_edits[1]}" '>вод' "year branch element"
expect_text "${year_edits[2]}" 'крыса' "year animal"
expect_text "${hour_edits[2]}" 'лошадь' "hour animal"

form_area=$(rect_of "$pillars_form")
pillars_changed=$(changed "$(rect_of "$pillars")" "$form_area" "$before" "$after")
[ "$pillars_changed" -gt 500 ] || fail "the Four Pillars stayed empty"
[ "$(colours "$(rect_of "$pillars")" "$form_area" "$after")" -gt \
  "$(($(colours "$(rect_of "$pillars")" "$form_area" "$before") + 20))" ] || fail "the pillar pictures are not shown"
[ "$(changed "$(rect_of "$luck")" "$form_area" "$before" "$after")" -gt 300 ] || fail "the luck grid stayed empty"
[ "$(changed "$(rect_of "${year_edits[0]}")" "$form_area" "$before" "$after")" -gt 10 ] ||
  fail "the year stem element is empty"
[ "$(changed "$(rect_of "${year_edits[2]}")" "$form_area" "$before" "$after")" -gt 10 ] ||
  fail "the year animal is empty"

# Opens a window of the second menu ("Личностный Vantrel") by the keyboard: its first item is the
# Gua window, its third the directions window. Enters the birth year and calculates.
open_from_menu() {
  local form
  xdotool key F10 Right Down
  for _ in $(seq 2 "$1"); do xdotool key Down; done
  xdotool key Return
  form=$(wait_for --class VantrelMDIChild --text "^$2\$" --visible)
  enter "$(controls_in "$(titled "$form" 'Дата рождения и год')" combobox | sed -n 1p)" 1984
  echo "$form"
}

# The birth date stays on the first of January, before the new year of 1984 begins in February: a
# man of the year 1983 has the Gua number 8, of the western group.
gua_form=$(open_from_menu 1 'Число Гуа')
memo=$(controls_in "$gua_form" edit | sort -t$'\t' -k9,9nr | sed -n 1p)
read -r before after <<<"$(calculate "$gua_form" gua)"
no_message_box "in the Gua window"
description=$(text_of "$(wait_for --handle "$(handle_of "$memo")" --text '^Число Гуа 8\. ')")
[ "$(changed "$(rect_of "$memo")" "$(rect_of "$gua_form")" "$before" "$after")" -gt 2000 ] ||
  fail "the Gua window shows no description"

directions_form=$(open_from_menu 3 'Направления')
read -r before after <<<"$(calculate "$directions_form" directions)"
no_message_box "in the directions window"
group=$(wait_for --within "$(handle_of "$directions_form")" --text '^ЗАПАДНАЯ ГРУППА$')
# The picture fills the window below the group's panel.
read -r fx fy fw fh <<<"$(client_of "$directions_form")"
read -r _ gy _ gh <<<"$(rect_of "$group")"
picture="$fx $((gy + gh)) $fw $((fy + fh - gy - gh))"
[ "$(changed "$(rect_of "$group")" "$(rect_of "$directions_form")" "$before" "$after")" -gt 50 ] ||
  fail "the directions window shows no group"
[ "$(colours "$picture" "$(rect_of "$directions_form")" "$after")" -gt 100 ] ||
  fail "the directions window shows no picture"

pass "pillars of the year of the rat filled ($pillars_changed pixels changed)," \
  "\"${description:0:12}\" described, directions of the western group shown"
