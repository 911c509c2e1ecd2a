#!/usr/bin/env bash
# Opens the ruler from the tool bar, types a value and steps it, and sees the marker move and the
# reading change; then opens the hexagram window, sees the coins spin, casts six lines and sees
# the hexagram drawn and its text shown. The child windows are found on the screen by what they
# draw: the ruler's red marker, and the hexagram window placed by its layout beside the ruler's.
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

shot() { import -window root "$shots/$1.png"; echo "$shots/$1.png"; }
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.4}"; }

start_vantrel "$bin"
main=$(wait_window '^Vantrel$')
sleep 2
eval "$(xdotool getwindowgeometry --shell "$main")"
# Tool-bar buttons: 39 pixels wide, a separator of 8 after the second, below the menu line.
tool_y=$((Y + 61))
tool_x() { local i=$1; echo $((X + 24 + 39 * i + (i >= 2 ? 8 : 0))); }

# The ruler window opens at 0: the marker at the ruler's first column.
click "$(tool_x 0)" "$tool_y" 2
read -r ruler_x ruler_bottom < <(look marker "$(shot ruler-open)") || fail "no ruler marker on the screen"
ruler_y=$((ruler_bottom - 24))
client_x=$((ruler_x - 68)) client_y=$((ruler_y - 24))
label="$((client_x + 8)) $((client_y + 6)) 554 14"
read -r reading_at_0 < <(look dark "$shots/ruler-open.png" $label)
[ "$reading_at_0" -gt 50 ] || fail "the ruler shows no reading ($reading_at_0 dark pixels)"

# Typing 20 moves the marker to column 200 and shows another sector's reading.
click $((client_x + 284)) $((client_y + 63))
xdotool key ctrl+a
xdotool type --delay 120 20
sleep 1
read -r x _ < <(look marker "$(shot ruler-20)") || fail "no marker after typing"
[ "$x" -eq $((ruler_x + 200)) ] || fail "typed 20: marker at $((x - ruler_x)), not 200"
[ "$(look same "$shots/ruler-20.png" "$shots/ruler-open.png" $label)" = no ] ||
  fail "the reading did not change for 20"

# The right step button adds a tenth.
click $((client_x + 314)) $((client_y + 63)) 1
read -r x _ < <(look marker "$(shot ruler-step)") || fail "no marker after stepping"
[ "$x" -eq $((ruler_x + 201)) ] || fail "stepped to 20.1: marker at $((x - ruler_x)), not 201"

# The hexagram window opens 20 pixels right of and below the ruler window (their layouts).
click "$(tool_x 5)" "$tool_y" 2
book_x=$((client_x + 20)) book_y=$((client_y + 20))
start() { click $((book_x + 144)) $((book_y + 339)) 0.6; }
stop_all() { for x in 56 144 232; do click $((book_x + x)) $((book_y + 94)) 0.3; done; }
coin="$((book_x + 24)) $((book_y + 12)) 64 64"

read -r face < <(look dark "$(shot book-open)" $coin)
start
shot spin-1 >/dev/null
sleep 0.25
shot spin-2 >/dev/null
[ "$(look same "$shots/spin-1.png" "$shots/spin-2.png" $coin)" = no ] || fail "the first coin does not spin"
stop_all
for _ in 2 3 4 5 6; do
  start
  stop_all
done
sleep 1
final=$(shot book-cast)
bars=$(look bars "$final" $((book_x + 16 + 70)) $((book_y + 116)) 200)
[ "$bars" -eq 6 ] || fail "the hexagram shows $bars lines, not 6"
text=$(look dark "$final" $((book_x + 296)) $((book_y + 16)) 300 60)
[ "$text" -gt 300 ] || fail "the hexagram's text is not shown ($text dark pixels)"
pass "ruler marker at 0, 200 and 201 with readings; coins spun; 6 lines cast and the text shown"
