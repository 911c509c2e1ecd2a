# Shared steps of the end-to-end tests: start the program, find its windows and controls through
# the window lister (e2e/winlist.exe in the program folder; its header comment gives the line
# format and the options), wait on their states, click them, take screenshots, and always stop
# the program again. A test sets bin to the program folder before sourcing this; the test then runs
# the program from a copy of that folder of its own, removed when the test ends.
# A first line is taken with `sed -n 1p`, not `head -1`: under pipefail, head leaving early fails
# the command that writes to it (SIGPIPE) when the listing is long, and the test with it.
source "$(dirname "${BASH_SOURCE[0]}")/../program-copy.sh"
# Pictures and what the program said go beside the build, so that runs of two checkouts at once keep
# apart.
shots=${E2E_SHOTS:-$(cd "$bin/.." && pwd)/e2e-shots}
bin=$(copy_program_folder "$bin") || exit 1
mkdir -p "$shots"
vantrel_pid=
layouts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../layouts" && pwd)
# How long a wait may take before the test fails: generous, as the machine may be busy.
wait_seconds=${E2E_WAIT:-60}
# Two screenshots that differ by no more pixels show the same picture: a focused field's caret (1 x 13
# in the program's font) blinks every half second.
few_pixels=20
# The program's start, Wine's included, is slowest when many suites run at once: its wait is longer.
start_seconds=${E2E_START_WAIT:-180}

fail() {
  echo "FAIL: $*" >&2
  program_state >&2
  exit 1
}
# Whether the program still runs, and the end of what it said: a window that never came may be a
# program that ended.
program_state() {
  [ -n "$vantrel_pid" ] || return 0
  if kill -0 "$vantrel_pid" 2>/dev/null; then echo "The program is still running."; else
    echo "The program is no longer running."
  fi
  [ -s "$program_output" ] && tail -n 20 "$program_output"
  return 0
}
# Each wait says on stderr what it waits for and when it began, so that a test stopped from outside
# (ctest's time limit) still shows the step it was in.
trace_wait() { echo "e2e [${SECONDS}s] waiting: $*" >&2; }
pass() { echo "PASS: $*"; echo "1 passed, 0 failed"; }

# Lists the program's windows, one line each; the options are winlist's. The output goes through a
# file: Wine's helper processes would hold a pipe open. Fails as winlist does, and leaves what it
# said on stderr in winlist.err for the failure message.
winlist() {
  local out status=0
  out=$(mktemp)
  wine "$bin/e2e/winlist.exe" --process Vantrel.exe "$@" >"$out" 2>"$shots/winlist.err" </dev/null || status=$?
  [ "$status" -le 1 ] && [ -s "$out" ] || echo "exit status $status" >>"$shots/winlist.err"
  cat "$out"
  rm -f "$out"
  return "$status"
}
# Fails with a message and what the last listing said.
fail_listing() { fail "$1 ($(tr '\n' ' ' <"$shots/winlist.err"))"; }

# Waits until a window of the program matches the options and prints the first that does.
wait_for() {
  local lines
  trace_wait "a window $*"
  lines=$(winlist --wait "$wait_seconds" "$@") || fail_listing "no window $*"
  echo "${lines%%$'\n'*}"
}

# Waits until no window of the program matches the options.
wait_gone() {
  trace_wait "no window $*"
  winlist --gone --wait "$wait_seconds" "$@" >/dev/null || fail_listing "still a window $*"
}

# The fields of a window line: the whole rectangle and the client rectangle as "x y w h", the
# handle, the class and the text.
field() { cut -f"$2" <<<"$1"; }
rect_of() { field "$1" 6-9 | tr '\t' ' '; }
client_of() { field "$1" 10-13 | tr '\t' ' '; }
handle_of() { field "$1" 1; }
class_of() { field "$1" 14; }
text_of() { field "$1" 15; }

# The line of a window as it is now, by its handle (windows move and resize).
refresh() { wait_for --handle "$(handle_of "$1")"; }

# Repeats a command until it succeeds, for states the window list has no option for; fails with
# the message given first.
wait_until() {
  local message=$1 deadline=$((SECONDS + wait_seconds))
  shift
  trace_wait "$* (else: $message)"
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$message"
    sleep 0.2
  done
}

# A window's title and frame above its client area, as "x y w h".
caption_of() {
  local x y w cy
  read -r x y w _ <<<"$(rect_of "$1")"
  read -r _ cy _ _ <<<"$(client_of "$1")"
  echo "$x $y $w $((cy - y))"
}

# The line of the tool-bar button whose hint is the given text. The buttons have no text of their
# own: the main window's layout gives them their order on the bar and their hints.
tool_button() {
  local index
  index=$(grep -o 'TToolButton {.*' "$layouts/MainForm.layout" | grep -n -F "Hint = \"$1\"" | cut -d: -f1)
  [ -n "$index" ] || fail "no tool button with the hint $1 in the layout"
  winlist --buttons | grep -P "^\\S+#$((index - 1))\t" || fail "no tool button $index on the bar"
}

# Points at the middle of a rectangle "x y w h", waits for the hint to show, and clicks. The pointer
# moves on by a pixel while no hint shows, as a hand's would: now and then, right after start or right
# after a modal window closed, the hint never came for a single motion.
click_hinted() {
  local x y w h step
  read -r x y w h <<<"$1"
  trace_wait "the hint $2"
  for step in 0 1 2 3 4 5; do
    xdotool mousemove $((x + w / 2 + step % 2)) $((y + h / 2))
    if winlist --wait 10 --class tooltips_class32 --visible --text "^$2\$" >/dev/null; then
      xdotool click 1
      return
    fi
  done
  fail_listing "no hint \"$2\" over its button"
}
# Points at a tool-bar button, waits for its hint to show, and clicks it.
click_tool_button() { click_hinted "$(rect_of "$(tool_button "$1")")" "$1"; }

# Each tool button's hint and the title of the window it opens, as "hint|title".
tool_windows=(
  "Геомантическая линейка|Геомантическая линейка"
  "Геомантическая таблица|Геомантическая таблица"
  "Число Гуа|Число Гуа"
  "Столпы Судьбы и Столпы Удачи|Четыре Столпа Судьбы и Столпы Удачи"
  "Расчет направлений|Направления"
  "Книга Перемен|Книга Перемен"
)

stop_vantrel() {
  [ -n "$vantrel_pid" ] && kill "$vantrel_pid" 2>/dev/null || true
  wine taskkill /f /im Vantrel.exe >/dev/null 2>&1 || true
  vantrel_pid=
}

# At the end, whichever way it comes: the program stopped and the test's copy of its folder gone.
end_test() {
  stop_vantrel
  rm -rf "$bin"
}
trap end_test EXIT

# Starts the program from its folder, once no window of an earlier run is left; what Wine says goes
# to the file given, else to vantrel.out among the pictures. Not to be run in a subshell, which would stop the program as it ends.
start_vantrel() {
  wait_gone
  program_output=${1:-$shots/vantrel.out}
  (cd "$bin" && exec wine Vantrel.exe) >"$program_output" 2>&1 &
  vantrel_pid=$!
}

# The processor time of the program in this Wine prefix (others may run on the machine), in clock
# ticks.
cpu_ticks() {
  local total=0 found=0 pid
  for pid in $(pgrep -x Vantrel.exe); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" || continue
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
    found=1
  done
  [ "$found" = 1 ] || fail "no process of the program found in this Wine prefix"
  echo "$total"
}

# Checks that the program stays idle for a few seconds, no timer of a fade or an animation keeping
# it busy: under a twentieth of one processor, against the time that really passed (a loaded machine
# stretches the span). Prints "used of elapsed" clock ticks.
expect_idle() {
  local per_second before start after elapsed used
  per_second=$(getconf CLK_TCK)
  before=$(cpu_ticks)
  start=$(date +%s%N)
  sleep 3
  after=$(cpu_ticks)
  elapsed=$((($(date +%s%N) - start) * per_second / 1000000000))
  used=$((after - before))
  [ $((used * 20)) -le "$elapsed" ] || fail "the idle program used $used of $elapsed clock ticks of processor time"
  echo "$used of $elapsed"
}

# The line of the program's main window, once it is shown.
main_window() { wait_seconds=$start_seconds wait_for --class VantrelMDIFrame --text '^Vantrel$' --visible; }

# The controls inside a window whose class ends in the given word (any case, a version number may
# follow), from top to bottom and left to right.
controls_in() {
  winlist --within "$(handle_of "$1")" --visible | awk -F'\t' -v word="$2" 'toupper($14) ~ toupper(word) "[0-9]*$"' |
    sort -t$'\t' -k7,7n -k6,6n
}

# Moves the pointer to the centre of a rectangle "x y w h" and clicks there.
click_rect() {
  local x y w h
  read -r x y w h <<<"$1"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}

# Clicks the centre of the window or control of a line.
click_window() { click_rect "$(rect_of "$1")"; }

# Moves the pointer out of the way, so that no hover highlight or tool tip shows in a screenshot.
park_pointer() { xdotool mousemove 0 "$(xdotool getdisplaygeometry | cut -d' ' -f2)"; }

# Saves a screenshot of a screen rectangle "x y w h" (taken from the root window, as Wine's own
# frames are not captured otherwise) and prints its path.
screenshot() {
  local x y w h file=$shots/$2.png
  read -r x y w h <<<"$1"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$file"
  echo "$file"
}

# The number of pixels that differ between two screenshots of one rectangle.
differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Waits until a screenshot of the rectangle "x y w h" differs from the one given by more than a few
# pixels, and prints the new one (named by the third argument); fails with the fourth, if given.
changed_from() {
  local shot deadline=$((SECONDS + wait_seconds))
  trace_wait "a change of $1 from $2"
  while [ "$SECONDS" -lt "$deadline" ]; do
    shot=$(screenshot "$1" "$3")
    [ "$(differ "$2" "$shot")" -gt "$few_pixels" ] && echo "$shot" && return
    sleep 0.25
  done
  fail "${4:-the picture did not change from $2} in $wait_seconds s"
}

# Waits until two screenshots of a rectangle a moment apart agree, and prints the last one: for
# what the window list cannot show, such as painting that is still going on. The wait is bounded by
# time, not by a count of shots, which a busy machine would stretch past the test's own time limit.
settled_screenshot() {
  local previous=$shots/$2-previous.png current deadline=$((SECONDS + wait_seconds))
  trace_wait "a settled picture of $1"
  cp "$(screenshot "$1" "$2")" "$previous"
  while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.25
    current=$(screenshot "$1" "$2")
    # A caret blinks about as often as a screenshot is taken: two shots in a row may never be alike to
    # the byte.
    if cmp -s "$current" "$previous" || [ "$(differ "$current" "$previous")" -le "$few_pixels" ]; then
      rm -f "$previous"
      echo "$current"
      return
    fi
    cp "$current" "$previous"
  done
  fail "the picture of $1 did not settle in $wait_seconds s (last one: $current)"
}

# The size "w h" of one glyph of a mask of the internal skin (section, name), read from the main
# window's layout: the mask's rectangle holds its images side by side and its states one above the
# other.
skin_glyph() {
  local item left top right bottom count kind
  item=$(grep -o "item { SectionName = \"$1\" PropertyName = \"$2\" [^}]*" "$layouts/MainForm.layout" | sed -n 1p)
  [ -n "$item" ] || fail "no mask $2 of the section $1 in the main window's layout"
  read -r left top right bottom count kind < <(grep -oP '\b(Left|Top|Right|Bottom|ImageCount|MaskType) = \K-?\d+' <<<"$item" | tr '\n' ' ')
  echo "$(((right - left) / count)) $(((bottom - top) / (kind + 1)))"
}

# The system's caption height and menu-row height in pixels, as "caption menu".
system_metrics() { wine "$bin/e2e/winlist.exe" --metrics </dev/null; }

# The middle "x y" of a window's title button n counted from the right (1 close, 2 maximise or
# restore, 3 minimise). The window's close glyph is the global mask named last: BICONCLOSE for the
# main window, SICONCLOSE for the children's dialog frames. The skinned frame sets the buttons a glyph
# wide and a pixel apart from the frame's inner edge, centred on the title (the frame as thick at the
# top as at the sides), glyphs lower than 16 pixels two pixels lower still.
title_button() {
  local x y w cw bw bh caption frame top
  read -r x y w _ <<<"$(rect_of "$1")"
  read -r _ _ cw _ <<<"$(client_of "$1")"
  read -r bw bh <<<"$(skin_glyph GLOBALINFO "$3")"
  read -r caption _ <<<"$(system_metrics)"
  frame=$(((w - cw) / 2))
  top=$(((caption - bh + frame) / 2))
  [ "$bh" -ge 16 ] || top=$((top + 2))
  echo "$((x + w - frame - (bw + 1) * $2 + bw / 2)) $((y + top + bh / 2))"
}

# The screen rectangle "x y w h" of a control that has no window of its own (a picture, a speed
# button), from its place in the layout named first, inside the client area of the window line
# given last.
layout_rect() {
  local left top width height cx cy
  read -r left top width height < <(/usr/bin/python3 - "$layouts/$1.layout" "$2" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
start = re.search(r"\b%s: \w+ \{" % re.escape(sys.argv[2]), text)
if not start:
    sys.exit(1)
depth, own = 1, []
for c in text[start.end():]:
    depth += (c == "{") - (c == "}")
    if depth == 0:
        break
    if depth == 1:
        own.append(c)
values = dict(re.findall(r"(?<![.\w])(Left|Top|Width|Height) = (-?\d+)", "".join(own)))
print(*(values.get(k, 0) for k in ("Left", "Top", "Width", "Height")))
PY
  ) || fail "no $2 in the layout $1"
  read -r cx cy _ <<<"$(client_of "$3")"
  echo "$((cx + left)) $((cy + top)) $width $height"
}

# The visible child windows of a title (a regular expression's text), one line each.
child_windows_titled() { winlist --class VantrelMDIChild --text "^$1\$" --visible || true; }

# Waits for one more child window of the title than the lines given show, and prints its line.
new_child_window() {
  local before=$2
  more() { [ "$(child_windows_titled "$1" | grep -c .)" -gt "$(grep -c . <<<"$before")" ]; }
  wait_until "no new window \"$1\"" more "$1"
  child_windows_titled "$1" | grep -v -F -f <(echo "${before:-none}") | sed -n 1p
}

# Chooses item i (from 1) of menu m (from 1) by keyboard and prints the line of the new child window
# of the title given third: F10 enters the menu line, Right steps to the menu, Down opens it on its
# first item.
open_menu_item() {
  local before
  before=$(child_windows_titled "$3" | cut -f1)
  xdotool key F10
  for ((i = 1; i < $1; i++)); do xdotool key Right; done
  xdotool key Down
  wait_for --class '#32768' --visible >/dev/null
  for ((i = 1; i < $2; i++)); do xdotool key Down; done
  xdotool key Return
  wait_gone --class '#32768' --visible
  new_child_window "$3" "$before"
}

# The skin the main window's layout names, built into the program.
internal_skin() { grep -oP 'SkinName = "\K[^"]+' "$layouts/MainForm.layout"; }

# The skins the skinned system menu lists: the internal skin and the skin folder's sub-folders that
# hold an Options.dat, without regard to case.
skin_list() {
  {
    internal_skin
    for options in "$bin"/Skins/*/Options.dat; do basename "$(dirname "$options")"; done
  } | LC_ALL=C sort -f
}

# The upper half of a window's title, between its text at the left and its buttons at the right.
caption_strip() {
  local x y w h
  read -r x y w h <<<"$(caption_of "$1")"
  echo "$((x + w / 3)) $y $((w / 3)) $((h / 2))"
}

menus_shown() { [ "$(winlist --class '#32768' --visible | wc -l)" -ge "$1" ]; }

# Right click on the window's caption, then down to the skins submenu, into it, down to the skin and
# Enter.
choose_skin() {
  local index x y w h
  index=$(skin_list | grep -nxF "$2" | cut -d: -f1)
  [ -n "$index" ] || fail "no skin $2 to choose"
  read -r x y w h <<<"$(caption_strip "$(refresh "$1")")"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
  wait_for --class '#32768' --visible >/dev/null
  xdotool key Down Right
  wait_until "the skins submenu does not open" menus_shown 2
  for ((i = 1; i < index; i++)); do xdotool key Down; done
  xdotool key Return
  wait_gone --class '#32768' --visible
  park_pointer
}
