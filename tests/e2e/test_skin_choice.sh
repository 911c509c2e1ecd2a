#!/usr/bin/env bash
# Starts Vantrel and chooses skins as a user would: a right click on a window's caption opens the
# skinned system menu, and the skin is chosen in its "Available skins" submenu by keyboard. The
# folder skin "Lagoon" turns every open window's caption and face from the internal skin's warm sand
# to sea blue; choosing the internal skin from the main window turns them back. By keys alone the
# same: Alt+- opens the child's menu and Alt+Space the main window's, each on its first item, the
# skins submenu, so that Right opens it. A damaged copy of
# Lagoon in the skin folder gives the error, its reason in Russian too, and the program goes on in the
# skin it had.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

broken="$bin/Skins/Lagoon broken"
start_vantrel
main=$(main_window)
click_tool_button "Число Гуа"
child=$(wait_for --class VantrelMDIChild --text '^Число Гуа$' --visible)

# Whether a screen rectangle is warm (the internal skin's sand and ember) or cool (Lagoon's sea blue),
# by its average colour.
tint() {
  local r b
  read -r r b < <(convert "$(screenshot "$1" tint)" -scale '1x1!' -format '%[fx:int(255*u.r)] %[fx:int(255*u.b)]' info:)
  if [ "$r" -gt "$b" ]; then echo warm; elif [ "$b" -gt "$r" ]; then echo cool; else echo grey; fi
}
# Every open window's caption, and the child's face, in that tint.
all_in() {
  local window
  for window in "$main" "$child"; do
    [ "$(tint "$(caption_strip "$(refresh "$window")")")" = "$1" ] || return 1
  done
  [ "$(tint "$(client_of "$(refresh "$child")")")" = "$1" ]
}
park_pointer
wait_until "the windows do not start in the internal skin's colours" all_in warm
choose_skin "$child" Lagoon
wait_until "not every window turns to Lagoon's colours" all_in cool
screenshot "$(rect_of "$(refresh "$main")")" lagoon-main >/dev/null
screenshot "$(rect_of "$(refresh "$child")")" lagoon-child >/dev/null
choose_skin "$main" "$(internal_skin)"
wait_until "not every window turns back to the internal skin's colours" all_in warm

# By keys alone, with the focus in the child's year field: Alt+- for the child's menu, Alt+Space for
# the main window's; Right opens the skins submenu on its first skin.
choose_skin_by_keys() {
  local index
  index=$(skin_list | grep -nxF "$2" | cut -d: -f1)
  [ -n "$index" ] || fail "no skin $2 to choose"
  xdotool key "$1"
  wait_for --class '#32768' --visible >/dev/null
  xdotool key Right
  wait_until "$1 then Right does not open the skins submenu" menus_shown 2
  for ((i = 1; i < index; i++)); do xdotool key Down; done
  xdotool key Return
  wait_gone --class '#32768' --visible
}
click_window "$(controls_in "$(refresh "$child")" combobox | sed -n 1p)"
wait_for --within "$(handle_of "$child")" --focused >/dev/null
park_pointer
choose_skin_by_keys alt+minus Lagoon
wait_until "Alt+- in the child does not lead to Lagoon" all_in cool
choose_skin_by_keys alt+space "$(internal_skin)"
wait_until "Alt+Space does not lead back to the internal skin" all_in warm

# A copy of Lagoon whose master bitmap is cut short, in this test's own copy of the program folder.
cp -r "$bin/Skins/Lagoon" "$broken"
truncate -s 100 "$broken/Lagoon.bmp"
choose_skin "$child" "Lagoon broken"
error=$(wait_for --class '#32770' --visible)
winlist --within "$(handle_of "$error")" \
  --text '^Не удалось загрузить скин «Lagoon broken»: в разделе GLOBALINFO значение MASTERBITMAP: файл «Lagoon\.bmp» не читается как рисунок' >/dev/null ||
  fail "the broken skin gives no error with its reason in Russian"
screenshot "$(rect_of "$error")" broken-skin-error >/dev/null
click_window "$(winlist --within "$(handle_of "$error")" --class Button --visible)"
wait_gone --handle "$(handle_of "$error")"
all_in warm || fail "the windows left the internal skin after the broken one"
# Still usable: another window opens, and the skins can still be chosen.
click_tool_button "Расчет направлений"
wait_for --class VantrelMDIChild --text '^Направления$' --visible >/dev/null
choose_skin "$main" Lagoon
wait_until "Lagoon cannot be chosen after the broken skin" all_in cool
pass "skin choice: Lagoon and back by keyboard in the skinned system menu, opened by a click or by keys, reach every window;" \
  "a broken skin gives the error and the program goes on"
