#!/usr/bin/env bash
# Starts Vantrel.exe as a user would and checks that its main window comes up titled "Vantrel",
# maximised, with its tool bar icons below the menu line and the logo at the lower right.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"
start_vantrel "$bin"
wid=$(wait_window '^Vantrel$')
screen_width=$(xdpyinfo | awk '/dimensions/ {split($2, d, "x"); print d[1]}')

# Prints what is still missing from the window as it is on the screen now; nothing once all is there.
missing() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$WIDTH" -ge $((screen_width - 16)) ] || { echo "main window is not maximised (${WIDTH}x$HEIGHT)"; return; }
  shot=$(screenshot "$wid" main)
  local colours toolbar logo
  colours=$(convert "$shot" -format '%k' info:)
  [ "$colours" -gt 8 ] || { echo "main window looks blank ($colours colours)"; return; }
  toolbar=$(convert "$shot" -crop 260x44+0+38 +repage -format '%k' info:)
  [ "$toolbar" -gt 30 ] || { echo "the tool bar shows no icons ($toolbar colours)"; return; }
  logo=$(convert "$shot" -crop 120x40+$((WIDTH - 120))+$((HEIGHT - 40)) +repage -format '%k' info:)
  [ "$logo" -gt 8 ] || { echo "no logo at the lower right ($logo colours)"; return; }
}

# The window appears before it has been maximised and painted: give it a few seconds.
for _ in $(seq 40); do
  problem=$(missing)
  [ -z "$problem" ] && pass "main window maximised with its tool bar and logo" && exit 0
  sleep 0.5
done
fail "$problem"
