#!/usr/bin/env bash
# Opens reference windows from the main menu as a user would, from the keyboard, and checks what
# they show: the five-element diagram twice (two windows, the picture unscaled in each, the second
# cascaded from the first, both under the same title), then the Chinese calendar table with its
# header row, under a title of its own.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

look() {
  /usr/bin/python3 - "$@" <<'PY'
import sys
from PIL import Image

what = sys.argv[1]
if what == "picture":
    # Every place where the bitmap appears whole and exactly in the screenshot: "x y" lines.
    screen = Image.open(sys.argv[2]).convert("RGB")
    picture = Image.open(sys.argv[3]).convert("RGB")
    sw, sh = screen.size
    pw, ph = picture.size
    rows = [screen.crop((0, y, sw, y + 1)).tobytes() for y in range(sh)]
    first = picture.crop((0, 0, pw, 1)).tobytes()
    wanted = picture.tobytes()
    for y in range(sh - ph + 1):
        at = rows[y].find(first)
        while at >= 0:
            if at % 3 == 0 and screen.crop((at // 3, y, at // 3 + pw, y + ph)).tobytes() == wanted:
                print(at // 3, y)
            at = rows[y].find(first, at + 1)
elif what == "dropdown":
    # The box that opening the menu changed below the menu line: "x y w h".
    before, after = (Image.open(p).convert("RGB") for p in sys.argv[2:4])
    top = int(sys.argv[4])
    from PIL import ImageChops
    box = ImageChops.difference(before.crop((0, top, *before.size)), after.crop((0, top, *after.size))).getbbox()
    if box:
        print(box[0], top + box[1], box[2] - box[0], box[3] - box[1])
elif what == "strip":
    # The pixels of a box x y w h, as a digest, with the count of dark (text) pixels.
    import hashlib
    image = Image.open(sys.argv[2]).convert("RGB")
    x, y, w, h = map(int, sys.argv[3:7])
    box = image.crop((x, y, x + w, y + h))
    dark = sum(1 for p in box.getdata() if sum(p) < 250)
    print(hashlib.md5(box.tobytes()).hexdigest(), dark)
elif what == "colour":
    # How many pixels of the colour "r g b" the screenshot holds, and where the topmost row of them
    # begins: "count x y".
    image = Image.open(sys.argv[2]).convert("RGB")
    colour = tuple(map(int, sys.argv[3:6]))
    width = image.size[0]
    places = [i for i, p in enumerate(image.getdata()) if p == colour]
    print(len(places), *(divmod(places[0], width)[::-1] if places else (0, 0)))
PY
}

shot() { import -window root "$shots/$1.png"; echo "$shots/$1.png"; }

start_vantrel "$bin"
main=$(wait_window '^Vantrel$')
sleep 2
eval "$(xdotool getwindowgeometry --shell "$main")"
below_menu=$((Y + 40))

# Chooses item n (from 1) of the seven reference items from the keyboard: F10 enters the menu line,
# two steps right reach "Справочная информация", Down opens it on its first item.
choose() {
  local closed
  xdotool mousemove $((X + 1000)) $((Y + 900)) # over the frame, which then takes the keys
  closed=$(shot menu-closed)
  xdotool key F10
  sleep 0.3
  xdotool key Right Right
  sleep 0.3
  xdotool key Down
  sleep 0.6
  [ -n "$(look dropdown "$closed" "$(shot menu-open)" "$below_menu")" ] || fail "the reference menu did not open"
  for ((i = 1; i < $1; i++)); do xdotool key Down; done
  xdotool key Return
  sleep 2
}

# The picture window shows the picture where it lies: its client area is the picture's size.
choose 1
mapfile -t first < <(look picture "$(shot usin-1)" "$bin/usin.bmp")
[ "${#first[@]}" -eq 1 ] || fail "the five-element diagram shows ${#first[@]} times, not once"
read -r px py <<<"${first[0]}"
# The title bar lies just above the client area: the window's caption, in its own font.
title_box() { echo "$(($1 + 22)) $(($2 - 17)) 150 14"; }
read -r usin_title usin_ink < <(look strip "$shots/usin-1.png" $(title_box "$px" "$py"))
[ "$usin_ink" -gt 20 ] || fail "the picture window shows no title ($usin_ink dark pixels)"

# Choosing the item again opens a second window, cascaded, with the same title.
choose 1
mapfile -t second < <(look picture "$(shot usin-2)" "$bin/usin.bmp")
[ "${#second[@]}" -eq 1 ] || fail "the second diagram shows ${#second[@]} times, not once"
[ "${second[0]}" != "${first[0]}" ] || fail "the second window covers the first exactly"
read -r qx qy <<<"${second[0]}"
read -r again _ < <(look strip "$shots/usin-2.png" $(title_box "$qx" "$qy"))
[ "$again" = "$usin_title" ] || fail "the second diagram's title differs from the first's"

# The Chinese calendar: a grid with its header row, under another title.
choose 3
calendar=$(shot calendar)
read -r header hx hy < <(look colour "$calendar" 228 196 132)
[ "$header" -gt 2000 ] || fail "the calendar shows no header row ($header header pixels)"
read -r calendar_title calendar_ink < <(look strip "$calendar" $(title_box "$hx" "$hy"))
[ "$calendar_ink" -gt 20 ] || fail "the calendar window shows no title ($calendar_ink dark pixels)"
[ "$calendar_title" != "$usin_title" ] || fail "the calendar window has the diagram's title"
colours=$(convert "$calendar" -format '%k' info:)
[ "$colours" -gt 8 ] || fail "the screen looks blank ($colours colours)"
pass "two five-element windows at ${first[0]} and ${second[0]} under one title; the calendar's header row"
