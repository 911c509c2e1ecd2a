# Shared steps of the end-to-end tests: start the program, find its windows,
# take screenshots, and always stop the program again.
shots=${E2E_SHOTS:-${TMPDIR:-/tmp}/vantrel-e2e}
mkdir -p "$shots"
vantrel_pid=

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; echo "1 passed, 0 failed"; }

stop_vantrel() {
  [ -n "$vantrel_pid" ] && kill "$vantrel_pid" 2>/dev/null || true
  wine taskkill /f /im Vantrel.exe >/dev/null 2>&1 || true
}

start_vantrel() {
  trap stop_vantrel EXIT
  (cd "$1" && exec wine Vantrel.exe) >/dev/null 2>&1 &
  vantrel_pid=$!
}

# Prints the id of the first visible window whose name matches, waiting up to 60 s.
wait_window() {
  local id
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  fail "no window named $1"
}

# Saves a screenshot of a window (taken from the root window, as Wine's own
# frames are not captured otherwise) and prints its path.
screenshot() {
  local file=$shots/$2.png
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$file"
  echo "$file"
}
