#!/usr/bin/env bash
# Starts Vantrel.exe as a user would and checks that its main window comes up
# titled "Vantrel", maximised, and that it shows more than a blank area.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"
start_vantrel "$bin"
wid=$(wait_window '^Vantrel$')
geometry=$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}')
width=${geometry%x*}
screen_width=$(xdpyinfo | awk '/dimensions/ {split($2, d, "x"); print d[1]}')
[ "$width" -ge $((screen_width - 16)) ] || fail "main window is not maximised ($geometry)"
shot=$(screenshot "$wid" main)
colours=$(convert "$shot" -format '%k' info:)
[ "$colours" -gt 8 ] || fail "main window looks blank ($colours colours)"
pass "main window $geometry, $colours colours"
