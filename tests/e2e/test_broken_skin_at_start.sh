#!/usr/bin/env bash
# Starts Vantrel with a damaged folder skin under the very name the main window's layout chooses at
# start, so that there is no skin loaded before it to fall back on: the user is told which skin could
# not be loaded and why, in Russian, and after the message the program runs (here without a skin):
# the main window shows and a window opens from the tool bar and calculates.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

# A copy of Lagoon whose master bitmap is cut short, named as the layout's skin, in this test's own
# copy of the program folder: a folder skin of that name comes before the internal one.
internal=$(grep -oP 'SkinName = "\K[^"]+' "$layouts/MainForm.layout")
broken="$bin/Skins/$internal"
cp -r "$bin/Skins/Lagoon" "$broken"
truncate -s 100 "$broken/Lagoon.bmp"

start_vantrel
error=$(wait_seconds=$start_seconds wait_for --class '#32770' --visible)
escaped=$(sed 's/[][\\.^$*+?(){}|]/\\&/g' <<<"$internal")
winlist --within "$(handle_of "$error")" \
  --text "^Не удалось загрузить скин «$escaped»: в разделе GLOBALINFO значение MASTERBITMAP: файл «Lagoon\\.bmp» не читается как рисунок" >/dev/null ||
  fail "the broken skin at start gives no error naming it, with its reason in Russian"
screenshot "$(rect_of "$error")" broken-skin-at-start >/dev/null
click_window "$(winlist --within "$(handle_of "$error")" --class Button --visible)"
wait_gone --handle "$(handle_of "$error")"

main=$(main_window)
click_tool_button "Число Гуа"
child=$(wait_for --class VantrelMDIChild --text '^Число Гуа$' --visible)
button=$(wait_for --within "$(handle_of "$child")" --text '^Р А С Ч Е Т$' --visible)
memo=$(controls_in "$child" edit | sort -t$'\t' -k9,9nr | sed -n 1p)
click_window "$button"
wait_for --handle "$(handle_of "$memo")" --text '.' >/dev/null
pass "a broken skin at start is reported; the program then runs: \"$(text_of "$main")\" opened \"$(text_of "$child")\" and calculated"
