#!/usr/bin/env bash
# Opens each window of the tool bar as a user would and checks that it comes up with a control of
# its own focused, so that typing and Tab work at once; the directions window focuses its year.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"
start_vantrel
main_window >/dev/null

for entry in "${tool_windows[@]}"; do
  hint=${entry%%|*} title=${entry#*|}
  click_tool_button "$hint"
  park_pointer
  form=$(wait_for --class VantrelMDIChild --text "^$title\$" --visible)
  focused=$(winlist --within "$(handle_of "$form")" --focused --wait "$wait_seconds") ||
    fail "the window \"$title\" opened with no focused control"
  echo "\"$title\": $(class_of "$focused") \"$(text_of "$focused")\" focused"
  if [ "$title" = Направления ]; then
    # The year box of the birth-date group, or the edit inside it.
    group=$(wait_for --within "$(handle_of "$form")" --text '^Дата рождения и год$')
    year=$(controls_in "$group" combobox | sed -n 1p)
    [ -n "$year" ] || fail "no year box in the directions window"
    [ "$(handle_of "$focused")" = "$(handle_of "$year")" ] || [ "$(field "$focused" 2)" = "$(handle_of "$year")" ] ||
      fail "the directions window focused $(class_of "$focused") \"$(text_of "$focused")\", not its year box"
  fi
done
pass "each window opens with a focused control, the directions window with its year box"
