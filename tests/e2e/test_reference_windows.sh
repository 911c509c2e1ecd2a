#!/usr/bin/env bash
# Opens reference windows from the main menu as a user would, from the keyboard, and checks what
# they show: the five-element diagram twice (two windows, the picture unscaled in each, the second
# cascaded from the first, both under the same title), then the Chinese calendar table with its
# header row, under a title of its own. Windows and their captions are found through the window
# list; what they show is read from screenshots.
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

start_vantrel
main=$(main_window)

# Chooses item n (from 1) of the seven reference items, in the third menu "Справочная информация",
# from the keyboard. Prints the line of the window that opened, titled as given.
choose() {
  local window
  xdotool mousemove $(($(field "$main" 10) + $(field "$main" 12) - 20)) $(($(field "$main" 11) + $(field "$main" 13) - 20))
  window=$(open_menu_item 3 "$1" "$2")
  park_pointer
  echo "$window"
}
# The caption of a window: the strip between its top and its client area, as "x y w h", less the
# frame's corner cells at both ends, whose cut-off corners show whatever lies behind the window. The
# skin's frame mask is cut in three cells a side.
read -r corner _ <<<"$(skin_glyph FORM BORDERSMASK)"
corner=$((corner / 3))
caption_of() {
  read -r x y w _ <<<"$(rect_of "$1")"
  read -r _ cy _ _ <<<"$(client_of "$1")"
  echo "$((x + corner)) $y $((w - 2 * corner)) $((cy - y))"
}
# The picture window shows the picture where it lies: its client area is the picture's size.
picture_size=$(identify -format '%w %h' "$bin/usin.bmp")
check_picture_window() {
  local found x y w h
  read -r x y w h <<<"$(client_of "$1")"
  [ "$w $h" = "$picture_size" ] || fail "the picture window's client area is $w x $h, not $picture_size"
  mapfile -t found < <(look picture "$(settled_screenshot "0 0 $(xdotool getdisplaygeometry)" "$2")" "$bin/usin.bmp")
  [ "${#found[@]}" -eq 1 ] || fail "the five-element diagram shows ${#found[@]} times, not once"
  [ "${found[0]}" = "$x $y" ] || fail "the five-element diagram is at ${found[0]}, not in its window at $x $y"
}

first=$(choose 1 'Диаграмма У-Синь')
check_picture_window "$first" usin-1
read -r usin_title usin_ink < <(look strip "$shots/usin-1.png" $(caption_of "$first"))
[ "$usin_ink" -gt 20 ] || fail "the picture window shows no title ($usin_ink dark pixels)"

# Choosing the item again opens a second window, cascaded, with the same title.
second=$(choose 1 'Диаграмма У-Синь')
[ "$(handle_of "$second")" != "$(handle_of "$first")" ] || fail "no second diagram window"
check_picture_window "$second" usin-2
[ "$(client_of "$second")" != "$(client_of "$(refresh "$first")")" ] || fail "the second window covers the first exactly"
read -r again _ < <(look strip "$shots/usin-2.png" $(caption_of "$second"))
[ "$again" = "$usin_title" ] || fail "the second diagram's title differs from the first's"

# The Chinese calendar: a grid with its header row, under another title.
calendar_window=$(choose 3 'Китайский календарь')
read -r x y w h <<<"$(client_of "$calendar_window")"
calendar=$(settled_screenshot "0 0 $(xdotool getdisplaygeometry)" calendar)
convert "$calendar" -crop "${w}x${h}+$x+$y" +repage "$shots/calendar-client.png"
read -r header _ _ < <(look colour "$shots/calendar-client.png" 228 196 132)
[ "$header" -gt 2000 ] || fail "the calendar shows no header row ($header header pixels)"
read -r calendar_title calendar_ink < <(look strip "$calendar" $(caption_of "$calendar_window"))
[ "$calendar_ink" -gt 20 ] || fail "the calendar window shows no title ($calendar_ink dark pixels)"
[ "$calendar_title" != "$usin_title" ] || fail "the calendar window has the diagram's title"
colours=$(convert "$calendar" -format '%k' info:)
[ "$colours" -gt 8 ] || fail "the screen looks blank ($colours colours)"
pass "two five-element windows at $(client_of "$first" | cut -d' ' -f1-2) and $(client_of "$second" | cut -d' ' -f1-2)" \
  "titled \"$(text_of "$first")\"; the calendar's header row under \"$(text_of "$calendar_window")\""
