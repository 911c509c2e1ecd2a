#!/usr/bin/env bash
# Opens every tool-bar button, by mouse, and every item of the main menu, by keyboard, as a user
# would, and checks the window each opens: its title, and for the reference pictures and tables
# what it shows, so that a wrong file name behind an item fails.
set -euo pipefail
bin=$1
source "$(dirname "$0")/e2e-lib.sh"

look() {
  /usr/bin/python3 - "$@" <<'PY'
import sys
from PIL import Image

what = sys.argv[1]
if what == "same":
    # Whether a screenshot shows exactly the bitmap.
    a, b = (Image.open(p).convert("RGB") for p in sys.argv[2:4])
    print("yes" if a.size == b.size and a.tobytes() == b.tobytes() else "no")
elif what == "dark":
    # The dark (text) pixels of a screenshot.
    print(sum(1 for p in Image.open(sys.argv[2]).convert("RGB").getdata() if sum(p) < 250))
PY
}

start_vantrel
main=$(main_window)

# A picture window shows its bitmap from the program folder whole and unscaled.
check_picture() {
  local shot
  shot=$(settled_screenshot "$(client_of "$1")" "picture-$2")
  [ "$(look same "$shot" "$bin/$2")" = yes ] || fail "the window \"$(text_of "$1")\" does not show $2"
}
# A table window shows the table's rows: plenty of text in its client area.
check_table() {
  local dark
  dark=$(look dark "$(settled_screenshot "$(client_of "$1")" "table-$2")")
  [ "$dark" -gt 3000 ] || fail "the window \"$(text_of "$1")\" shows no table ($dark dark pixels)"
}

for entry in "${tool_windows[@]}"; do
  hint=${entry%%|*} title=${entry#*|}
  before=$(child_windows_titled "$title" | cut -f1)
  click_tool_button "$hint"
  new_child_window "$title" "$before" >/dev/null
  echo "tool button \"$hint\": \"$title\""
done
# The hexagram window is only ever one: Ctrl+F4 closes it, for the menu to open it again.
wait_for --within "$(handle_of "$(child_windows_titled 'Книга Перемен')")" --focused >/dev/null
xdotool key ctrl+F4
wait_gone --class VantrelMDIChild --text '^Книга Перемен$'

park_pointer
# menu, item, title, and what the window must show.
items=(
  "3 1 Диаграмма У-Синь picture usin.bmp"
  "3 6 Ба-Гуа Прежнего Неба picture earlysky.bmp"
  "3 7 Ба-Гуа Позднего Неба picture lastsky.bmp"
  "3 2 Таблица солнечных месяцев table"
  "3 3 Китайский календарь table"
  "3 4 Описание триграмм"
  "3 5 Характеристика звезд"
  "1 1 Геомантическая линейка"
  "1 2 Геомантическая таблица"
  "2 1 Число Гуа"
  "2 2 Четыре Столпа Судьбы и Столпы Удачи"
  "2 3 Направления"
  "2 4 Книга Перемен"
)
for entry in "${items[@]}"; do
  read -r menu item rest <<<"$entry"
  title=${rest% picture *}
  title=${title% table}
  window=$(open_menu_item "$menu" "$item" "$title")
  case $rest in
  *" picture "*) check_picture "$window" "${rest##* }" ;;
  *" table") check_table "$window" "$title" ;;
  esac
  echo "menu $menu, item $item: \"$title\""
done

pass "${#tool_windows[@]} tool buttons and ${#items[@]} menu items opened their windows"
