#!/usr/bin/env bash
# The main window's skinned tool bar as a user meets it: the bar shows the skin's textured face, not
# the system's plain one; the button under the pointer shows the hot face of the skin's TOOLBUTTON
# section, a held button its pressed face, and the release opens the button's window. The buttons are
# found through the window list's tool-bar lines, the colours read from the main window's layout.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

# A colour of the internal skin's section, as ImageMagick's "srgb(r,g,b)".
skin_colour() {
  local value
  value=$(grep -o "SectionName = \"$1\" [^}]*" "$layouts/MainForm.layout" | sed -n 1p | grep -oP "\\b$2 = \\K[0-9]+")
  [ -n "$value" ] || fail "no $2 of the section $1 in the main window's layout"
  echo "srgb($((value & 255)),$((value >> 8 & 255)),$((value >> 16 & 255)))"
}
# The number of pixels of a screenshot within 1 % of a colour.
pixels_of() { convert "$1" -fuzz 1% -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h)]' info:; }

start_vantrel
main_window >/dev/null
hot_colour=$(skin_colour TOOLBUTTON HotColor)
button=$(tool_button "Число Гуа")
area=$(rect_of "$button")

# The stretch of the bar right of its last button holds no button: there the face shows alone.
bar=$(winlist --buttons | awk -F'\t' '$14 ~ /ToolbarWindow32$/' | sed -n 1p)
[ -n "$bar" ] || fail "no tool bar in the main window"
last=$(winlist --buttons | awk -F'\t' -v bar="$(handle_of "$bar")" '$2 == bar' | tail -1)
read -r bx by bw bh <<<"$(client_of "$bar")"
read -r lx _ lw _ <<<"$(rect_of "$last")"
empty="$((lx + lw + 4)) $by $((bx + bw - lx - lw - 8)) $bh"

park_pointer
face=$(settled_screenshot "$empty" toolbar-face)
colours=$(convert "$face" -format '%k' info:)
[ "$colours" -gt 2 ] || fail "the tool bar shows a plain face ($colours colours), not the skin's"
normal=$(settled_screenshot "$area" toolbutton-normal)
[ "$(pixels_of "$normal" "$hot_colour")" -lt 20 ] || fail "the button looks hot with the pointer away"

read -r x y w h <<<"$area"
xdotool mousemove $((x + w / 2)) $((y + h / 2))
hot=$(changed_from "$area" "$normal" toolbutton-hot)
hot_pixels=$(pixels_of "$hot" "$hot_colour")
[ "$hot_pixels" -gt 200 ] || fail "the button under the pointer shows $hot_pixels pixels of the hot colour"
xdotool mousedown 1
pressed=$(changed_from "$area" "$hot" toolbutton-pressed)
xdotool mouseup 1
wait_for --class VantrelMDIChild --text '^Число Гуа$' --visible >/dev/null

pass "the tool bar's skinned face ($colours colours), the hot face ($hot_pixels pixels of $hot_colour)," \
  "the pressed face ($(differ "$hot" "$pressed") pixels changed) and the window opened by the release"
