#!/usr/bin/env bash
# Ends the program as a user would, while it is busy: child windows open, the coins of the hexagram
# window spinning, a skinned button fading under the folder skin "Lagoon". The program must end by
# itself with exit code 0, and Wine must report no fault on the way out.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

wine_output=$shots/normal-exit-wine.txt
hexagram_title='Книга Перемен'

child_count() { winlist --class VantrelMDIChild --visible | grep -c . || true; }
more_children_than() { [ "$(child_count)" -gt "$1" ]; }

# Every window of the main menu, by keyboard; the hexagram window last, so that it is in front.
open_every_window() {
  local entry before
  for entry in "1 1" "1 2" "2 1" "2 2" "2 3" "3 1" "3 2" "3 3" "3 4" "3 5" "3 6" "3 7" "2 4"; do
    before=$(child_count)
    xdotool key F10
    for ((i = 1; i < ${entry% *}; i++)); do xdotool key Right; done
    xdotool key Down
    wait_for --class '#32768' --visible >/dev/null
    for ((i = 1; i < ${entry#* }; i++)); do xdotool key Down; done
    xdotool key Return
    wait_gone --class '#32768' --visible
    wait_until "menu ${entry% *}, item ${entry#* } opens no window" more_children_than "$before"
  done
}

# The coin buttons of the hexagram window that can be pressed: one per spinning coin.
enabled_stop_buttons() { winlist --within "$(handle_of "$1")" --text '^СТОП$' --enabled --visible || true; }
three_coins_spin() { [ "$(enabled_stop_buttons "$1" | grep -c .)" -eq 3 ]; }

start_coins() {
  local book
  book=$(wait_for --class VantrelMDIChild --text "^$hexagram_title\$" --visible)
  click_window "$(wait_for --within "$(handle_of "$book")" --text '^НАЧАТЬ$' --enabled --visible)"
  wait_until "the coins do not spin" three_coins_spin "$book"
}

# The pointer goes onto a skinned control, whose fade to the hot face starts.
hover() {
  local x y w h
  read -r x y w h <<<"$(rect_of "$1")"
  xdotool mousemove --sync $((x + w / 2)) $((y + h / 2))
}

close_with() {
  case $1 in
  alt+F4) xdotool key alt+F4 ;;
  system-menu)
    # The skinned system menu of the main window's title; its last item closes.
    local x y w h
    read -r x y w h <<<"$(caption_strip "$(refresh "$main")")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
    wait_for --class '#32768' --visible >/dev/null
    xdotool key Up Return
    ;;
  esac
}

# Waits for the program's process to end by itself and sets status to its exit code; not to be run
# in a subshell, which cannot wait for it.
wait_for_exit() {
  local deadline=$((SECONDS + wait_seconds))
  while kill -0 "$vantrel_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$1: the program did not end (Wine said: $(fault_text))"
    sleep 0.2
  done
  status=0
  wait "$vantrel_pid" || status=$?
  vantrel_pid=
}

# What Wine said of a fault in the program, if anything.
fault_text() { grep -aiE 'unhandled|page fault|exception|backtrace|0x[0-9a-f]+ in ' "$wine_output" | head -20 || true; }

# children: which child windows are open; close: how the main window is closed.
runs=(
  "every    normal    alt+F4"
  "every    maximised alt+F4"
  "none     normal    alt+F4"
  "every    normal    system-menu"
)
for run in "${runs[@]}"; do
  read -r children state close <<<"$run"
  start_vantrel "$wine_output"
  main=$(main_window)
  if [ "$children" = every ]; then
    open_every_window
    [ "$state" = maximised ] && winlist --class VantrelMDIChild --text "^$hexagram_title\$" --maximize-child >/dev/null
    start_coins
    # The skin changes under every window and the spinning coins.
    choose_skin "$main" Lagoon
    hover "$(enabled_stop_buttons "$(wait_for --class VantrelMDIChild --text "^$hexagram_title\$")" | sed -n 1p)"
  else
    choose_skin "$main" Lagoon
    hover "$(tool_button "Число Гуа")"
  fi
  close_with "$close"
  wait_for_exit "$run"
  [ "$status" = 0 ] || fail "$run: the program ended with exit code $status (Wine said: $(fault_text))"
  [ -z "$(fault_text)" ] || fail "$run: Wine reported a fault: $(fault_text)"
  echo "$run: clean exit"
done
pass "the program ends cleanly in ${#runs[@]} ways of closing it"
