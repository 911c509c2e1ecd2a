#!/usr/bin/env bash
# Starts Vantrel.exe as a user would and checks that its main window comes up titled "Vantrel",
# maximised, with its tool bar icons below the menu line and the logo at the lower right.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"
start_vantrel
main=$(main_window)
screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)

maximised() {
  main=$(refresh "$main")
  read -r _ _ width _ <<<"$(rect_of "$main")"
  [ "$width" -ge "$screen_width" ]
}
wait_until "the main window is not maximised" maximised

# The tool bar holds the buttons; the logo is the window in the lower right quarter of the client.
buttons=$(winlist --buttons --class ToolButton) || fail "the main window has no tool buttons"
read -r left top _ height <<<"$(rect_of "${buttons%%$'\n'*}")"
read -r last_left _ last_width _ <<<"$(rect_of "${buttons##*$'\n'}")"
[ "$top" -ge "$(field "$main" 11)" ] || fail "the tool bar is not below the menu line"
toolbar="$left $top $((last_left + last_width - left)) $height"
read -r cx cy cw ch <<<"$(client_of "$main")"
logo=$(winlist --within "$(handle_of "$main")" --visible | awk -F'\t' -v main="$(handle_of "$main")" \
  -v x=$((cx + cw / 2)) -v y=$((cy + ch / 2)) -v r=$((cx + cw)) -v b=$((cy + ch)) \
  '$2 == main && $6 >= x && $7 >= y && $6 + $8 <= r && $7 + $9 <= b' | sed -n 1p)
[ -n "$logo" ] || fail "no window at the lower right of the main window"

# Prints what is still missing from the window as it is on the screen now; nothing once all is there.
missing() {
  local colours
  colours=$(convert "$(screenshot "$(rect_of "$main")" main)" -format '%k' info:)
  [ "$colours" -gt 8 ] || { echo "main window looks blank ($colours colours)"; return; }
  colours=$(convert "$(screenshot "$toolbar" main-toolbar)" -format '%k' info:)
  [ "$colours" -gt 30 ] || { echo "the tool bar shows no icons ($colours colours)"; return; }
  colours=$(convert "$(screenshot "$(rect_of "$logo")" main-logo)" -format '%k' info:)
  [ "$colours" -gt 8 ] || { echo "no logo at the lower right ($colours colours)"; return; }
}

# Painting is not in the window list: look until all is there.
painted() { [ -z "$(missing)" ]; }
wait_until "the main window is not painted with its tool bar icons and logo" painted
pass "main window maximised with its tool bar and logo"
