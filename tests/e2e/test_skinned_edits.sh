#!/usr/bin/env bash
# Opens the birth-data windows and the Gua window's description memo and sees the check boxes and the
# memo painted from the internal skin: each check box writes its caption in the skin's font colour and
# shows the skin's check glyph, which a click changes; the memo's native scroll bar is covered by a
# skinned substitute bar inside its frame; nowhere shows the skin's transparent key colour. A field's
# text stays in place when the field takes the focus.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

# A section's first font colour from the internal skin, as "r g b".
skin_font_color() {
  /usr/bin/python3 - "$layouts/MainForm.layout" "$1" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
item = re.search(r'item \{ SectionName = "%s" [^\n]*' % sys.argv[2], text).group(0)
color = int(re.search(r'\bFontColor = "(-?\d+)', item).group(1))
print(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF)
PY
}

# Whether every pixel of the colour "r g b" in the first screenshot has that colour in the second too.
same_text() {
  /usr/bin/python3 - "$1" "$2" "$3" <<'PY'
import sys
from PIL import Image
color = tuple(map(int, sys.argv[3].split()))
def where(path):
    image = Image.open(path).convert("RGB")
    return {(x, y) for x in range(image.width) for y in range(image.height) if image.getpixel((x, y)) == color}
before, after = where(sys.argv[1]), where(sys.argv[2])
sys.exit(0 if len(before) > 10 and before <= after else 1)
PY
}

# Pixels of exactly the colour "r g b" in a screenshot.
count_color() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import sys
from PIL import Image
color = tuple(map(int, sys.argv[2].split()))
print(sum(1 for p in Image.open(sys.argv[1]).convert("RGB").getdata() if p == color))
PY
}

text=$(skin_font_color CHECKBOX)
edit_text=$(skin_font_color EDIT)
key="255 0 255"

start_vantrel
main_window >/dev/null
park_pointer

# Every check box of the window: the caption in the skin's font colour, no key colour, and a click
# that changes its picture.
check_boxes_of() {
  local window=$1 name=$2 boxes=0 line before after
  while IFS= read -r line; do
    before=$(settled_screenshot "$(rect_of "$line")" "edits-$name-box$boxes")
    [ "$(count_color "$before" "$text")" -gt 5 ] ||
      fail "the check box \"$(text_of "$line")\" of $name has no caption in the skin's font colour"
    [ "$(count_color "$before" "$key")" -eq 0 ] || fail "the key colour shows in a check box of $name"
    cp "$before" "$shots/edits-$name-box$boxes-before.png"
    click_window "$line"
    park_pointer
    wait_until "the check box \"$(text_of "$line")\" of $name does not change when clicked" \
      bash -c "! cmp -s \"\$(source '$(dirname "$0")/e2e-lib.sh'; screenshot '$(rect_of "$line")' edits-$name-after)\" '$shots/edits-$name-box$boxes-before.png'"
    after=$(settled_screenshot "$(rect_of "$line")" "edits-$name-box$boxes-after")
    [ "$(count_color "$after" "$key")" -eq 0 ] || fail "the key colour shows in a clicked check box of $name"
    boxes=$((boxes + 1))
  done < <(controls_in "$window" BUTTON | grep -F 'время')
  [ "$boxes" -eq 2 ] || fail "$name shows $boxes summer-time and decree-time check boxes, not 2"
}

click_tool_button "Число Гуа"
gua=$(wait_for --class VantrelMDIChild --text '^Число Гуа$' --visible)
park_pointer
check_boxes_of "$gua" gua

# The description memo: a skinned bar stands over its native vertical bar, inside its frame.
memo=$(controls_in "$gua" EDIT | awk -F'\t' '$8 > 100 && $9 > 40' | sed -n 1p)
[ -n "$memo" ] || fail "no description memo in the Gua window"
read -r mx my mw mh <<<"$(rect_of "$memo")"
bar=$(controls_in "$gua" VantrelWindow |
  awk -F'\t' -v right=$((mx + mw - 2)) -v top=$((my + 2)) '$6 + $8 == right && $7 == top' | sed -n 1p)
[ -n "$bar" ] || fail "no substitute scroll bar over the memo"
shot=$(settled_screenshot "$(rect_of "$bar")" edits-gua-bar)
[ "$(count_color "$shot" "$key")" -eq 0 ] || fail "the key colour shows in the memo's scroll bar"

click_tool_button "Столпы Судьбы и Столпы Удачи"
pillars=$(wait_for --class VantrelMDIChild --text '^Четыре Столпа Судьбы и Столпы Удачи$' --visible)
park_pointer
check_boxes_of "$pillars" pillars

# The flying-star fields: a field's text, shown from its skinned face while another field has the
# focus, stands exactly where the field draws it itself once the user clicks into it.
click_tool_button "Геомантическая таблица"
table=$(wait_for --class VantrelMDIChild --text '^Геомантическая таблица$' --visible)
mapfile -t fields < <(controls_in "$table" EDIT | awk -F'\t' '$9 < 30')
[ "${#fields[@]}" -eq 2 ] || fail "the flying-star window shows ${#fields[@]} one-line fields, not 2"
click_window "${fields[0]}"
wait_for --handle "$(handle_of "${fields[0]}")" --focused >/dev/null
xdotool type --delay 50 2010
click_window "${fields[1]}"
wait_for --handle "$(handle_of "${fields[1]}")" --focused >/dev/null
park_pointer
face=$(settled_screenshot "$(rect_of "${fields[0]}")" edits-year-face)
cp "$face" "$shots/edits-year-unfocused.png"
read -r fx fy fw fh <<<"$(rect_of "${fields[0]}")"
click_rect "$((fx + fw - 4)) $((fy + 4)) 2 2"
wait_for --handle "$(handle_of "${fields[0]}")" --focused >/dev/null
park_pointer
focused=$(settled_screenshot "$(rect_of "${fields[0]}")" edits-year-focused)
same_text "$shots/edits-year-unfocused.png" "$focused" "$edit_text" ||
  fail "the year's text moves when its field takes the focus"

pass "check boxes, the memo's scroll bar and the fields' text are painted from the skin"
