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
# The tool bar's six icons lie below the menu line; the logo panel sits at the lower right.
toolbar_colours=$(convert "$shot" -crop 260x44+0+38 +repage -format '%k' info:)
[ "$toolbar_colours" -gt 30 ] || fail "the tool bar shows no icons ($toolbar_colours colours)"
eval "$(xdotool getwindowgeometry --shell "$wid")"
logo_colours=$(convert "$shot" -crop 120x40+$((WIDTH - 120))+$((HEIGHT - 40)) +repage -format '%k' info:)
[ "$logo_colours" -gt 8 ] || fail "no logo at the lower right ($logo_colours colours)"
pass "main window $geometry, $colours colours"
