#!/usr/bin/env bash
# Opens the windows that hold panels, group boxes and labels and sees them painted from the internal
# skin: the panels in the skin's panel colour, the group-box captions in the group-box section's font
# colour, the labels drawn in the skin's font colour straight onto the skinned face behind them, and
# nowhere the skin's transparent key colour. The colours are read from the internal skin in the main
# window's layout.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

# A section's colour or first font colour from the internal skin, as "r g b".
skin_color() {
  /usr/bin/python3 - "$layouts/MainForm.layout" "$1" "$2" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
item = re.search(r'item \{ SectionName = "%s" [^\n]*' % sys.argv[2], text).group(0)
value = re.search(r'\b%s = "?(-?\d+)' % sys.argv[3], item).group(1)
color = int(value)
print(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF)
PY
}

# Answers about a screenshot; prints the answer.
look() {
  /usr/bin/python3 - "$@" <<'PY'
import sys
from collections import Counter
from PIL import Image

what, path = sys.argv[1], sys.argv[2]
pixels = list(Image.open(path).convert("RGB").getdata())
if what == "count":
    # Pixels of exactly the colour "r g b".
    color = tuple(map(int, sys.argv[3].split()))
    print(sum(1 for p in pixels if p == color))
elif what == "common":
    # The most common colour.
    print(*Counter(pixels).most_common(1)[0][0])
PY
}

panel=$(skin_color PANEL Color)
caption=$(skin_color GROUPBOX FontColor)
text=$(skin_color GLOBALINFO FontColor)
key="255 0 255"

start_vantrel
main_window >/dev/null
park_pointer

# Opens a window from the tool bar, checks it for the key colour and prints its line.
open_window() {
  click_tool_button "$1"
  local window
  window=$(wait_for --class VantrelMDIChild --text "^$2\$" --visible)
  park_pointer
  local shot
  shot=$(settled_screenshot "$(rect_of "$window")" "skinned-$3")
  [ "$(look count "$shot" "$key")" -eq 0 ] || fail "the key colour shows in the window $2"
  echo "$window"
}

# The captions of the group boxes of a window's layout, one a line.
group_box_captions() {
  /usr/bin/python3 - "$layouts/$1.layout" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
for start in re.finditer(r"\w+: TsGroupBox \{", text):
    depth, own = 1, []
    for c in text[start.end():]:
        depth += (c == "{") - (c == "}")
        if depth == 0:
            break
        if depth == 1:
            own.append(c)
    caption = re.search(r'(?<![.\w])Caption = "([^"]*)"', "".join(own))
    if caption:
        print(caption.group(1))
PY
}

# Every group box of the window's layout that is shown writes its caption in the group-box section's font colour.
check_group_boxes() {
  local window=$1 name=$2 layout=$3 boxes=0 line shot text
  local -A captions=()
  while IFS= read -r line; do captions[$line]=1; done < <(group_box_captions "$layout")
  while IFS= read -r line; do
    text=$(text_of "$line")
    [ -n "$text" ] && [ -n "${captions[$text]+found}" ] || continue
    shot=$(screenshot "$(rect_of "$line")" "skinned-$name-box$boxes")
    [ "$(look count "$shot" "$caption")" -gt 10 ] ||
      fail "the group box \"$text\" of $name has no caption in the skin's colour"
    boxes=$((boxes + 1))
  done < <(controls_in "$window" VantrelWindow)
  [ "$boxes" -gt 0 ] || fail "no group box found in $name"
}

# A label whose top-left corner on the screen is given shows its text in the skin's font colour on
# the panel colour of the skinned face behind it. A self-sizing label has no size of its own in the
# layout: the start of its first line is looked at.
check_label() {
  local shot x y label=$2
  read -r x y <<<"$1"
  shot=$(screenshot "$x $y 40 12" "skinned-$label")
  [ "$(look count "$shot" "$text")" -gt 5 ] || fail "the label $label is not in the skin's font colour"
  [ "$(look common "$shot")" = "$panel" ] || fail "the label $label is not drawn on the skinned face"
}

# The Gua window: an input panel holding two group boxes with labels.
gua=$(open_window "Число Гуа" "Число Гуа" gua)
check_group_boxes "$gua" gua GuaForm
input=$(controls_in "$gua" VantrelWindow | sed -n 1p)
[ "$(look common "$(screenshot "$(rect_of "$input")" skinned-gua-panel)")" = "$panel" ] ||
  fail "the input panel of the Gua window is not in the skin's panel colour"
# The year field's caption is its bound label, on its own line right above the field.
date_box=$(controls_in "$gua" VantrelWindow | grep -F 'Дата рождения и год')
read -r x y _ <<<"$(rect_of "$(controls_in "$date_box" combobox | sed -n 1p)")"
check_label "$x $((y - 13))" YearsComboBoxLabel

# The pillars window: group boxes within group boxes, labels in each.
pillars=$(open_window "Столпы Судьбы и Столпы Удачи" "Четыре Столпа Судьбы и Столпы Удачи" pillars)
check_group_boxes "$pillars" pillars StolpForm

# The directions window: panels and group boxes.
directions=$(open_window "Расчет направлений" "Направления" directions)
check_group_boxes "$directions" directions NavigateForm

# The ruler and the flying-star table: labels straight on the window.
open_window "Геомантическая линейка" "Геомантическая линейка" ruler >/dev/null
table=$(open_window "Геомантическая таблица" "Геомантическая таблица" table)
# Its two fields carry their captions as bound labels, each ending 4 pixels left of its field.
fields=0
while IFS= read -r line; do
  read -r x y _ <<<"$(rect_of "$line")"
  shot=$(screenshot "$((x - 44)) $((y + 3)) 40 12" "skinned-table-field$fields-label")
  [ "$(look count "$shot" "$text")" -gt 5 ] ||
    fail "the caption left of the flying-star field $fields is not in the skin's font colour"
  fields=$((fields + 1))
done < <(controls_in "$table" EDIT | awk -F'\t' '$9 < 30')
[ "$fields" -eq 2 ] || fail "the flying-star window shows $fields one-line fields, not 2"

pass "panels, group boxes, labels and the fields' bound labels are painted from the skin"
