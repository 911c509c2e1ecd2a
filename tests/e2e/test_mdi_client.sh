#!/usr/bin/env bash
# Starts Vantrel and uses its multiple-document client as a user would. With the main window restored
# and made lower than a child by its lower edge, the client shows a skinned scroll bar whose thumb
# dragged to the end brings the child's lower edge to the client's and dragged back shows the child's
# top; the client's empty part shows the skin's face, not the system's grey, and the bar leaves the
# logo panel in the corner whole. A child dragged below the client's lower edge is reached by paging
# down. A maximised child's buttons stand at the right end of the menu line: they turn hot under the
# pointer, and restore, minimise and close the child, the title naming the child only while it is
# maximised. Screenshots are left in the shots folder.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"
start_vantrel
main=$(main_window)
screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)

bottom_of() { read -r _ y _ h <<<"$1"; echo $((y + h)); }
top_of() { read -r _ y _ _ <<<"$1"; echo "$y"; }
width_of() { read -r _ _ w _ <<<"$1"; echo "$w"; }
client_window() { wait_for --within "$(handle_of "$main")" --class MDIClient --visible; }
# The client's vertical bar: a skinned window of the main window's own, tall and narrow.
vertical_bar() {
  winlist --within "$(handle_of "$main")" --class VantrelWindow --visible |
    awk -F'\t' -v main="$(handle_of "$main")" '$2 == main && $9 > 3 * $8' | sed -n 1p
}
has_bar() { [ -n "$(vertical_bar)" ]; }
no_bar() { [ -z "$(vertical_bar)" ]; }

# The main window restored by its maximise button, second from the right in its title.
restored() { main=$(refresh "$main"); [ "$(field "$main" 8)" -lt "$screen_width" ]; }
xdotool mousemove $(title_button "$main" 2 BICONCLOSE) click 1
wait_until "the main window does not restore" restored

click_tool_button "Число Гуа"
child=$(wait_for --class VantrelMDIChild --text '^Число Гуа$' --visible)
park_pointer
client=$(client_window)
no_bar || fail "a bar shows while the child lies inside the client"

# Drags the child by its caption until its lower edge lies 120 pixels below the client's: the client
# then shows its bar.
drop_below_edge() {
  local x y w h cy drop
  child=$(refresh "$child")
  client=$(refresh "$client")
  read -r x y w h <<<"$(rect_of "$child")"
  read -r _ cy _ _ <<<"$(client_of "$child")"
  drop=$(($(bottom_of "$(client_of "$client")") - y - h + 120))
  xdotool mousemove $((x + w / 3)) $((y + (cy - y) / 2)) mousedown 1 \
    mousemove $((x + w / 3)) $((y + (cy - y) / 2 + drop / 2)) mousemove $((x + w / 3)) $((y + (cy - y) / 2 + drop)) mouseup 1
  park_pointer
  wait_until "no scroll bar shows for the child below the client's edge" has_bar
  child=$(refresh "$child")
  [ "$(bottom_of "$(rect_of "$child")")" -gt "$(bottom_of "$(client_of "$client")")" ] ||
    fail "the child was not dragged past the client's lower edge"
}
at_edge() {
  child=$(refresh "$child")
  client=$(refresh "$client")
  [ "$(bottom_of "$(rect_of "$child")")" -le "$(bottom_of "$(client_of "$client")")" ]
}
edge_reached() {
  [ "$(bottom_of "$(rect_of "$child")")" -eq "$(bottom_of "$(client_of "$client")")" ] ||
    fail "$1, the bar shows the child's lower edge at $(bottom_of "$(rect_of "$child")"), not at the client's $(bottom_of "$(client_of "$client")")"
}
# Drags the main window's lower edge by a distance.
drag_lower_edge() {
  local x y w h
  main=$(refresh "$main")
  read -r x y w h <<<"$(rect_of "$main")"
  xdotool mousemove $((x + w / 2)) $((y + h - 2)) mousedown 1 \
    mousemove $((x + w / 2)) $((y + h - 2 + $1 / 2)) mousemove $((x + w / 2)) $((y + h - 2 + $1)) mouseup 1
  park_pointer
}
height_of() { read -r _ _ _ h <<<"$1"; echo "$h"; }

# Made lower than the child by its lower edge, the main window's client shows the bar.
full_height=$(height_of "$(rect_of "$main")")
drag_lower_edge -250
lower() { main=$(refresh "$main"); [ "$(height_of "$(rect_of "$main")")" -lt "$full_height" ]; }
wait_until "the main window does not take a lower height by its edge" lower
wait_until "no scroll bar shows while the main window is lower than the child" has_bar
client=$(refresh "$client")
child=$(refresh "$child")
[ "$(height_of "$(rect_of "$child")")" -gt "$(height_of "$(client_of "$client")")" ] ||
  fail "the main window's client was not made lower than the child"
child_top=$(top_of "$(rect_of "$child")")

# The client's empty part, left of the bar and right of the child, shows the skin's face.
bar=$(vertical_bar)
read -r bx by _ _ <<<"$(rect_of "$bar")"
read -r x _ w _ <<<"$(rect_of "$child")"
read -r _ ky _ kh <<<"$(client_of "$client")"
[ $((bx - x - w)) -gt 40 ] || fail "no room beside the child to look at the client"
face=$(settled_screenshot "$((x + w + 10)) $((ky + 10)) $((bx - x - w - 20)) $((kh - 20))" client-face)
grey=$(convert "$face" -fill black +opaque '#808080' -fill white -opaque '#808080' -format '%[fx:int(mean*w*h)]' info:)
[ "$grey" -eq 0 ] || fail "the client shows $grey pixels of the system's grey"
[ "$(convert "$face" -format '%k' info:)" -gt 1 ] || fail "the client is one flat colour, not the skin's face"
settled_screenshot "$(rect_of "$main")" client-with-bar >/dev/null

# The logo panel in the main window's lower right corner lies over the client: the bar ends above
# it and leaves it whole.
read -r _ _ logo_w logo_h <<<"$(layout_rect MainForm sPanel1 "$main")"
logo=$(winlist --within "$(handle_of "$main")" --class VantrelWindow --visible |
  awk -F'\t' -v main="$(handle_of "$main")" -v w="$logo_w" -v h="$logo_h" '$2 == main && $8 == w && $9 == h' | sed -n 1p)
[ -n "$logo" ] || fail "no logo panel of ${logo_w}x${logo_h} in the main window"
overlap() {
  local ax ay aw ah bx by bw bh
  read -r ax ay aw ah <<<"$1"
  read -r bx by bw bh <<<"$2"
  [ "$ax" -lt $((bx + bw)) ] && [ "$bx" -lt $((ax + aw)) ] && [ "$ay" -lt $((by + bh)) ] && [ "$by" -lt $((ay + ah)) ]
}
! overlap "$(rect_of "$(vertical_bar)")" "$(rect_of "$logo")" || fail "the client's bar covers the logo panel"
read -r lx ly lw lh <<<"$(rect_of "$logo")"
settled_screenshot "$((lx - 20)) $((ly - 60)) $((lw + 20)) $((lh + 60))" bar-above-logo >/dev/null

# Drags the thumb from one end of the bar's track (first or last) to the other.
drag_thumb() {
  local bx by bw bh from to
  read -r bx by bw bh <<<"$(rect_of "$(vertical_bar)")"
  if [ "$1" = first ]; then from=$((by + bw + 6)) to=$((by + bh)); else from=$((by + bh - bw - 6)) to=$by; fi
  xdotool mousemove $((bx + bw / 2)) "$from" mousedown 1 \
    mousemove $((bx + bw / 2)) $(((from + to) / 2)) mousemove $((bx + bw / 2)) "$to" mouseup 1
  park_pointer
}

# The thumb dragged to the end of the track shows the child's lower edge at the client's; dragged
# back, the child's top where it was.
drag_thumb first
wait_until "dragging the thumb to its end does not bring the child's lower edge into view" at_edge
edge_reached "dragged to its end"
drag_thumb last
top_again() { child=$(refresh "$child"); [ "$(top_of "$(rect_of "$child")")" -eq "$child_top" ]; }
wait_until "dragging the thumb back does not show the child's top where it was" top_again

# The main window's full height again leaves the child inside and the bar goes.
drag_lower_edge 250
wait_until "the bar stays once the child fits the client" no_bar

# Dragged by its caption below the client's lower edge, paging down the track reaches the edge too.
drop_below_edge
paged_to_edge() {
  at_edge && return
  read -r bx by bw bh <<<"$(rect_of "$(vertical_bar)")"
  xdotool mousemove $((bx + bw / 2)) $((by + bh - bw - 4)) click 1
  false
}
wait_until "paging does not bring the child's lower edge into view" paged_to_edge
edge_reached "paged to its end"

# Maximised, the child hides the bar, and its buttons stand at the right end of the menu line, just
# above the main window's client area.
# They are glyphs of the skin's small close mask a pixel apart from the frame's inner edge,
# centred on the menu line's last row, which ends where the client area begins.
main=$(refresh "$main")
read -r x y w _ <<<"$(rect_of "$main")"
read -r _ cy cw _ <<<"$(client_of "$main")"
read -r bw bh <<<"$(skin_glyph GLOBALINFO SICONCLOSE)"
read -r _ menu <<<"$(system_metrics)"
frame=$(((w - cw) / 2))
row=$((menu - 1))
buttons="$((x + w - frame - 3 * (bw + 1))) $((cy - row)) $((3 * (bw + 1))) $row"
plain=$(settled_screenshot "$buttons" menu-line-plain)
# The title without the menu line: its text is painted by the skin from the window's text.
title="$x $y $((w - 60)) $((cy - y - 20))"
plain_title=$(settled_screenshot "$title" title-plain)
maximise() {
  winlist --handle "$(handle_of "$child")" --maximize-child >/dev/null || fail_listing "the child is gone"
  maximised() { child=$(refresh "$child"); [ "$(width_of "$(rect_of "$child")")" -ge "$(width_of "$(client_of "$client")")" ]; }
  wait_until "the child does not maximise" maximised
  wait_until "the bar stays with a maximised child" no_bar
  park_pointer
  shown() { [ "$(differ "$plain" "$(screenshot "$buttons" menu-line-child)")" -gt 20 ]; }
  wait_until "the maximised child's buttons do not show in the menu line" shown
}
# Close, restore and minimise lie from the right (0, 1, 2), each a small glyph and a pixel apart.
button_point() {
  local top=$((cy - y - (row - bh) / 2 - bh - 1))
  echo "$((x + w - frame - (bw + 1) * ($1 + 1) + bw / 2)) $((y + top + bh / 2))"
}
maximise
settled_screenshot "$(rect_of "$main")" child-maximised >/dev/null
main_text() { [ "$(text_of "$(refresh "$main")")" = "$1" ]; }
wait_until "the main window's text does not name the maximised child" main_text "Vantrel - [Число Гуа]"
title_named() { [ "$(differ "$plain_title" "$(screenshot "$title" title-child)")" -gt 20 ]; }
wait_until "the title does not show the maximised child's name" title_named
normal=$(settled_screenshot "$buttons" child-buttons)

xdotool mousemove $(button_point 1)
hot() { [ "$(differ "$normal" "$(screenshot "$buttons" child-buttons-hot)")" -gt 10 ]; }
wait_until "the restore button does not turn hot" hot
xdotool click 1
normal_size() { child=$(refresh "$child"); [ "$(width_of "$(rect_of "$child")")" -lt "$(width_of "$(client_of "$client")")" ]; }
wait_until "the restore button does not restore the child" normal_size
park_pointer
gone_from_line() { [ "$(differ "$plain" "$(screenshot "$buttons" menu-line-after)")" -eq 0 ]; }
wait_until "the child's buttons stay in the menu line after it was restored" gone_from_line
# The system changes the main window's text without telling it; the painted title follows anyway.
wait_until "the main window's text keeps the restored child's name" main_text "Vantrel"
title_plain() { [ "$(differ "$plain_title" "$(screenshot "$title" title-after)")" -eq 0 ]; }
wait_until "the title keeps the restored child's name" title_plain

maximise
xdotool mousemove $(button_point 2) click 1
minimised() { child=$(refresh "$child"); [ "$(field "$child" 9)" -lt 40 ]; }
wait_until "the minimise button does not minimise the child" minimised
park_pointer
wait_until "the child's buttons stay in the menu line after it was minimised" gone_from_line
wait_until "the title keeps the minimised child's name" title_plain

maximise
xdotool mousemove $(button_point 0) click 1
wait_gone --handle "$(handle_of "$child")"
park_pointer
wait_until "the child's buttons stay in the menu line after it was closed" gone_from_line
wait_until "the title keeps the closed child's name" title_plain
pass "multiple-document client: the skinned face, a bar whose thumb and paging reach a child's lower edge," \
  "and a maximised child's buttons in the menu line that restore, minimise and close it"
