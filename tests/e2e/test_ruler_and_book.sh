#!/usr/bin/env bash
# Opens the ruler from the tool bar, types a value and steps it, and sees the marker move and the
# reading change; then opens the hexagram window, sees the coins spin, casts six lines and sees
# the hexagram drawn and its text shown.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

# Finds things in a screenshot; prints the answer or nothing.
look() {
  /usr/bin/python3 - "$@" <<'PY'
import sys
from PIL import Image

what, path = sys.argv[1], sys.argv[2]
image = Image.open(path).convert("RGB")
width, height = image.size
pixels = image.load()
if what == "marker":
    # The ruler's marker: a pure red column at least 20 pixels tall; prints its x and bottom y.
    for x in range(width):
        run = 0
        for y in range(height):
            run = run + 1 if pixels[x, y] == (255, 0, 0) else 0
            if run >= 20 and (y + 1 == height or pixels[x, y + 1] != (255, 0, 0)):
                print(x, y)
                sys.exit()
elif what == "dark":
    # Dark pixels in a box x y w h.
    x0, y0, w, h = map(int, sys.argv[3:7])
    print(sum(1 for x in range(x0, x0 + w) for y in range(y0, y0 + h) if sum(pixels[x, y]) < 200))
elif what == "bars":
    # Black runs at least 8 pixels tall down column x from y, over h rows.
    x, y0, h = map(int, sys.argv[3:6])
    bars, run = 0, 0
    for y in range(y0, y0 + h):
        run = run + 1 if pixels[x, y] == (0, 0, 0) else 0
        bars += run == 8
    print(bars)
elif what == "same":
    # Whether a box x y w h is the same in both screenshots.
    other = Image.open(sys.argv[3]).convert("RGB")
    x0, y0, w, h = map(int, sys.argv[4:8])
    box = (x0, y0, x0 + w, y0 + h)
    print("yes" if image.crop(box).tobytes() == other.crop(box).tobytes() else "no")
PY
}

start_vantrel
main_window >/dev/null

# The ruler opens at 0: the marker at the first column of its picture.
click_tool_button "Геомантическая линейка"
ruler=$(wait_for --class VantrelMDIChild --text '^Геомантическая линейка$' --visible)
line=$(layout_rect GeomanticLineForm GeomanticLineImage "$ruler")
label=$(layout_rect GeomanticLineForm ResultsLabel "$ruler")
value=$(controls_in "$ruler" edit | sed -n 1p)
park_pointer
# Waits until the marker shows at a column of the picture and prints the screenshot of the reading.
marker_at() {
  marker_shown() {
    local x
    read -r x _ < <(look marker "$(screenshot "$line" ruler-line)") && [ "$x" -eq "$1" ]
  }
  wait_until "the marker is not at column $1" marker_shown "$1"
  settled_screenshot "$label" "ruler-label-$1"
}
reading_at_0=$(marker_at 0)
read -r _ _ lw lh <<<"$label"
read -r ink < <(look dark "$reading_at_0" 0 0 "$lw" "$lh")
[ "$ink" -gt 50 ] || fail "the ruler shows no reading ($ink dark pixels)"

# Typing 20 moves the marker to column 200 and shows another sector's reading.
click_window "$value"
xdotool key End shift+Home
xdotool type --delay 120 20
wait_for --handle "$(handle_of "$value")" --text '^20$' >/dev/null
reading_at_20=$(marker_at 200)
cmp -s "$reading_at_0" "$reading_at_20" && fail "the reading did not change for 20"

# The right step button adds a tenth.
click_rect "$(layout_rect GeomanticLineForm sSpeedButton2 "$ruler")"
wait_for --handle "$(handle_of "$value")" --text '^20[.,]1$' >/dev/null
marker_at 201 >/dev/null

# The hexagram window: three coins, each with its stop button, and the start button.
click_tool_button "Книга Перемен"
book=$(wait_for --class VantrelMDIChild --text '^Книга Перемен$' --visible)
mapfile -t coins < <(controls_in "$book" animate)
[ "${#coins[@]}" -eq 3 ] || fail "the hexagram window shows ${#coins[@]} coins, not 3"
start=$(wait_for --within "$(handle_of "$book")" --text '^НАЧАТЬ$')
mapfile -t stops < <(controls_in "$book" button | grep -P '\tСТОП$')
[ "${#stops[@]}" -eq 3 ] || fail "the hexagram window has ${#stops[@]} stop buttons, not 3"
# Stops the three coins as soon as they may be stopped, one after the other.
stop_coins() {
  wait_gone --within "$(handle_of "$book")" --text '^СТОП$' --disabled
  for stop in "${stops[@]}"; do click_window "$stop"; done
}
# Casts one line: starts the coins once they may be started, then stops them.
cast() {
  wait_for --handle "$(handle_of "$start")" --enabled >/dev/null
  click_window "$start"
  stop_coins
}

park_pointer
face=$(screenshot "$(rect_of "${coins[0]}")" coin-face)
wait_for --handle "$(handle_of "$start")" --enabled >/dev/null
click_window "$start"
spinning() { ! cmp -s "$face" "$(screenshot "$(rect_of "${coins[0]}")" coin-spin)"; }
wait_until "the first coin does not spin" spinning
stop_coins
for _ in 2 3 4 5 6; do cast; done

# Six lines drawn, and the hexagram's text in the memo.
memo=$(controls_in "$book" edit | sort -t$'\t' -k9,9nr | sed -n 1p)
wait_for --handle "$(handle_of "$memo")" --text '.' >/dev/null
park_pointer
read -r ix iy iw ih <<<"$(layout_rect BookForm Image "$book")"
hexagram=$(settled_screenshot "$ix $iy $iw $ih" book-hexagram)
bars=$(look bars "$hexagram" 70 0 "$ih")
[ "$bars" -eq 6 ] || fail "the hexagram shows $bars lines, not 6"
read -r mx my _ <<<"$(client_of "$memo")"
text=$(look dark "$(screenshot "$mx $my 300 60" book-text)" 0 0 300 60)
[ "$text" -gt 300 ] || fail "the hexagram's text is not shown ($text dark pixels)"
pass "ruler marker at 0, 200 and 201 with readings; coins spun; 6 lines cast and the text shown"
