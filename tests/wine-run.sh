#!/usr/bin/env bash
# Runs a test executable under Wine from a private copy of its program folder, with its output
# going to a file, then shows it. Wine's helper processes (services, the desktop) outlive the test
# and would hold an inherited pipe open, so CTest would wait on them until its timeout.
# Usage: wine-run.sh SECONDS EXE [arguments...]. A test still running after SECONDS is stopped:
# CTest, at its own limit, kills it with nothing shown. The stop is reported first, with the test
# then running and where each of its threads stood, since a long output is often shown cut short; for
# the same reason a suite that fails shows the lines of its failed tests first.
# Wine fills freed memory and checks the heap's blocks as the suite runs (not with
# VANTREL_HEAP_CHECK=0), so that a use of freed memory faults instead of reading whatever is there; a
# fault inside a window procedure, which Wine reports and then ignores, fails the suite.
source "$(dirname "$0")/program-copy.sh"
limit=$1
exe=$2
name=$(basename "$exe")
shift 2
folder=$(copy_program_folder "$(dirname "$exe")") || exit 1
out=$(mktemp)
trap 'rm -rf "$out" "$folder"' EXIT
cp "$exe" "$folder/"

# The last test GoogleTest started, with the lines it printed since.
running_test() {
  tr -d '\r' <"$1" | awk '/^\[ RUN/ {n = 0} {last[n++] = $0} END {for (i = 0; i < n && i < 20; i++) print last[i]}'
}

# The lines of each test that failed, from its start to its verdict; when the program ended inside a
# test instead, that test's lines.
failed_tests() {
  local failed
  failed=$(tr -d '\r' <"$1" | awk '/^\[ RUN/ {n = 0} {last[n++] = $0}
    /^\[  FAILED  \].*\(/ {for (i = 0; i < n && i < 40; i++) print last[i]; n = 0}')
  if [ -n "$failed" ]; then echo "$failed"; else running_test "$1"; fi
}

# Faults Wine caught and went on from, and heap damage it found, each after the test it came in.
caught_faults() {
  tr -d '\r' <"$1" | awk '/^\[ RUN/ {test = $0}
    /:(err|warn):(seh|heap):/ && n++ < 20 {if (test != shown) print shown = test; print}'
}

# Where each thread of the program stood, from Wine's debugger attached to the running process.
thread_stacks() {
  local pid
  pid=$(timeout 20 wine winedbg --command "info process" 2>/dev/null | tr -d '\r' | awk -v exe="'$name'" '$NF == exe {print $1}' | tr -d '=')
  [ -n "$pid" ] || return 0
  printf 'attach 0x%s\nbt all\ndetach\nquit\n' "$pid" | timeout 20 wine winedbg 2>/dev/null | tr -d '\r' |
    awk -v exe="$name" '/^Backtracing for thread/ {keep = index($0, exe) > 0} /^Wine-dbg>/ {keep = 0} keep' |
    cut -c1-160 | name_own_frames
}

# The test program is built without debugging information, but its symbol table still tells in
# which function each of its own frames lies: the one that starts nearest below the address.
name_own_frames() {
  local symbols
  symbols=$(mktemp)
  x86_64-w64-mingw32-nm -C -n --defined-only "$exe" >"$symbols" 2>/dev/null
  awk -v own=" in ${name%.exe} [(]" '
    function padded(hex) { hex = tolower(hex); sub(/^0x/, "", hex); while (length(hex) < 16) hex = "0" hex; return hex }
    NR == FNR { if ($2 ~ /^[tT]$/) { at[n] = padded($1); fn[n++] = substr($0, 20) } next }
    $0 ~ own {
      frame = padded($2); lo = 0; hi = n - 1
      while (lo < hi) { mid = int((lo + hi + 1) / 2); if (at[mid] <= frame) lo = mid; else hi = mid - 1 }
      if (n && at[lo] <= frame) $0 = $0 " " substr(fn[lo], 1, 120)
    }
    {print}' "$symbols" -
  rm -f "$symbols"
}

debug=-all,err+seh
[ "${VANTREL_HEAP_CHECK:-1}" = 0 ] || debug+=,warn+heap
(cd "$folder" && WINEDEBUG=$debug exec wine "./$name" "$@") >"$out" 2>&1 </dev/null &
runner=$!
timeout "$limit" tail --pid="$runner" -f /dev/null
if kill -0 "$runner" 2>/dev/null; then
  stopped="$name was still running after $limit s and was stopped."
  echo "$stopped The test then running:"
  running_test "$out"
  echo "Its threads:"
  thread_stacks
  kill -KILL "$runner" 2>/dev/null
  wait "$runner" 2>/dev/null
  echo "Its whole output:"
  cat "$out"
  echo "$stopped"
  exit 124
fi
wait "$runner"
status=$?
faults=$(caught_faults "$out")
if [ -n "$faults" ]; then
  echo "$name: Wine caught faults in a window procedure or found its heap damaged (a use of freed memory?):"
  echo "$faults"
  [ "$status" != 0 ] || status=1
fi
# A long output is often shown cut short: what failed comes first.
if [ "$status" != 0 ]; then
  echo "$name failed (exit code $status). What failed:"
  failed_tests "$out"
  echo "Its whole output:"
fi
cat "$out"
exit $status
