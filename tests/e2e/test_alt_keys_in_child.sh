#!/usr/bin/env bash
# Opens the Gua window and, with the focus in its first field, uses the keys that reach the windows'
# menus: Alt+Space opens the main window's skinned system menu under its title icon, Alt+- the
# child's own under the child's icon, and Alt then Down drops the main window's first menu.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"
start_vantrel
main=$(main_window)
click_tool_button "Число Гуа"
park_pointer
child=$(wait_for --class VantrelMDIChild --text '^Число Гуа$' --visible)
winlist --within "$(handle_of "$child")" --focused --wait "$wait_seconds" >/dev/null ||
  fail "the Gua window opened with no focused control"

# The shown menu hangs under a window's title icon: its top-left corner at the window's left edge,
# just below the title.
menu_under_title_of() {
  local menu mx my x y h
  menu=$(wait_for --class '#32768' --visible)
  read -r mx my _ _ <<<"$(rect_of "$menu")"
  read -r x y _ h <<<"$(caption_of "$(refresh "$1")")"
  [ "$mx" -ge $((x - 2)) ] && [ "$mx" -le $((x + 8)) ] && [ "$my" -gt "$y" ] && [ "$my" -le $((y + h + 8)) ]
}
close_menus() {
  xdotool key Escape Escape
  wait_gone --class '#32768' --visible
}

xdotool key alt+space
wait_for --class '#32768' --visible >/dev/null
screenshot "$(rect_of "$(refresh "$main")")" alt-space >/dev/null
menu_under_title_of "$main" || fail "Alt+Space in the child's field did not open the main window's system menu"
close_menus
xdotool key alt+minus
wait_for --class '#32768' --visible >/dev/null
menu_under_title_of "$child" || fail "Alt+- in the child's field did not open the child's system menu"
close_menus
xdotool key alt
xdotool key Down
wait_for --class '#32768' --visible >/dev/null || fail "Alt then Down did not drop the main window's first menu"
screenshot "$(rect_of "$(refresh "$main")")" alt-down >/dev/null
close_menus
pass "from a child's field Alt+Space opens the main window's system menu, Alt+- the child's, Alt and Down the main menu"
