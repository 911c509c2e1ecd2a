#!/usr/bin/env bash
# Draws the flying-star chart of a building of 2010 facing south (180 degrees) as a user would:
# opens the window from the tool bar, types year and angle, presses calculate, checks the nine
# period stars and their mountain and facing partners in a screenshot, saves the chart through the
# save dialog (typing a name without extension and Enter) and checks the saved file is a bitmap of
# the chart; then clicks the centre star and expects its description window.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"
work=$shots/flying_star
rm -rf "$work" && mkdir -p "$work"
saved=$work/chart.bmp

# The main window of an earlier run may still be closing.
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Vantrel$' >/dev/null 2>&1 || break
  sleep 0.1
done
start_vantrel "$bin"
main=$(wait_window '^Vantrel$')
xdotool mousemove 900 900

# Waits until two screenshots a moment apart agree, and prints the last one.
settled_screenshot() {
  local previous current
  previous=$(screenshot "$main" "$1")
  cp "$previous" "$shots/$1-previous.png"
  for _ in $(seq 40); do
    sleep 0.25
    current=$(screenshot "$main" "$1")
    cmp -s "$current" "$shots/$1-previous.png" && break
    cp "$current" "$shots/$1-previous.png"
  done
  rm -f "$shots/$1-previous.png"
  echo "$current"
}
# The tool bar is ready once its icons show.
for _ in $(seq 100); do
  ready=$(screenshot "$main" star_start)
  [ "$(convert "$ready" -crop 260x44+0+38 +repage -format '%k' info:)" -gt 30 ] && break
  sleep 0.2
done
sleep 2 # the start paints the main window twice: once for the layout, once for the skin
before=$(settled_screenshot star_before)

# The flying-star window is the one new thing on the screen: its frame gives its client origin.
client_origin() {
  /usr/bin/python3 - "$1" "$2" <<'EOF'
import sys
from PIL import Image, ImageChops
a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
top = 80  # below the menu line and the tool bar
box = ImageChops.difference(a.crop((0, top, *a.size)), b.crop((0, top, *b.size))).getbbox()
if not box or not 0 <= box[2] - box[0] - 689 <= 20:
    sys.exit(1)
border = (box[2] - box[0] - 689) // 2
print(box[0] + border, top + box[3] - border - 456)
EOF
}

xdotool mousemove --window "$main" 58 57 click 1 # second tool button: "Геомантическая таблица"
origin=
for _ in $(seq 40); do
  xdotool mousemove 900 900
  opened=$(settled_screenshot star_opened)
  origin=$(client_origin "$before" "$opened") && break
  sleep 0.5
done
[ -n "$origin" ] || fail "no flying-star window opened"
read -r cx cy <<<"$origin"

click_at() {
  xdotool mousemove $((cx + $1)) $((cy + $2))
  sleep 0.2
  xdotool click 1
  sleep 0.3
}
click_at 176 20 # YearsEdit
xdotool type --delay 30 2010
click_at 326 20 # CornersEdit
xdotool type --delay 30 180
click_at 368 20 # calculate
xdotool mousemove 900 900
shot=$(settled_screenshot star_chart)
chart=$shots/star_chart_only.png
convert "$shot" -crop "398x398+$((cx + 8))+$((cy + 44))" +repage "$chart"

# Period 8 facing south, in flight order centre, NW, W, NE, S, N, SW, E, SE: period stars 8 9 1 2 3
# 4 5 6 7, mountain stars 4 5 6 7 8 9 1 2 3, facing stars 3 2 1 9 8 7 6 5 4. Every digit is drawn in
# one font, so each mountain and facing number must look exactly like the period number it equals,
# and the nine period numbers must all differ.
/usr/bin/python3 - "$chart" <<'EOF' || fail "the chart does not show the period-8 stars facing south"
import sys
from PIL import Image
chart = Image.open(sys.argv[1]).convert("RGB")
path = [(2, 2), (1, 1), (1, 2), (3, 1), (2, 3), (2, 1), (1, 3), (3, 2), (3, 3)]
grids = {"period": ((199, 199), [8, 9, 1, 2, 3, 4, 5, 6, 7]),
         "mountain": ((160, 160), [4, 5, 6, 7, 8, 9, 1, 2, 3]),
         "facing": ((238, 160), [3, 2, 1, 9, 8, 7, 6, 5, 4])}
def patch(centre, cell):
    left, top = centre[0] - (2 - cell[0]) * 132 - 10, centre[1] - (2 - cell[1]) * 132 - 10
    return chart.crop((left, top, left + 18, top + 27)).tobytes()
period = {star: patch(grids["period"][0], cell) for cell, star in zip(path, grids["period"][1])}
white = bytes([255]) * len(period[1])
assert all(p != white for p in period.values()), "a period star is missing"
assert len(set(period.values())) == 9, "the period stars are not nine different numbers"
for name in ("mountain", "facing"):
    centre, stars = grids[name]
    for cell, star in zip(path, stars):
        assert patch(centre, cell) == period[star], f"{name} star {star} at {cell}"
EOF
memo_colours=$(convert "$shot" -crop "250x200+$((cx + 420))+$((cy + 4))" +repage -format '%k' info:)
# Text drawn without smoothing is black on white: two colours are enough, one is an empty memo.
[ "$memo_colours" -gt 1 ] || fail "no pair readings in the memo"

click_at 396 20 # save
wait_window 'Сохранить|Save' >/dev/null
sleep 0.5
xdotool type --delay 20 "Z:${work//\//\\}\\chart"
xdotool key Return
for _ in $(seq 50); do [ -s "$saved" ] && break; sleep 0.2; done
[ -s "$saved" ] || fail "no chart.bmp written"
[ "$(head -c 2 "$saved")" = BM ] || fail "chart.bmp is not a bitmap file"
[[ "$(identify -format '%m %w %h' "$saved")" =~ ^BMP[23]?\ 398\ 398$ ]] || fail "chart.bmp is not the 398 x 398 chart"
differing=$(compare -metric AE "$saved" "$chart" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the saved chart differs from the one on the screen in $differing pixels"

xdotool mousemove 900 900
before_click=$(settled_screenshot star_before_click)
click_at $((8 + 199)) $((44 + 199)) # the centre star
xdotool mousemove 900 900
after_click=$(settled_screenshot star_description)
/usr/bin/python3 - "$before_click" "$after_click" <<'EOF' || fail "clicking the centre star opened no description"
import sys
from PIL import Image, ImageChops
a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
box = ImageChops.difference(a, b).getbbox()
assert box and box[2] - box[0] > 300 and box[3] - box[1] > 200, box
EOF
pass "chart for 2010 facing 180 drawn, saved as a 398 x 398 bitmap, star description opened"
