#!/usr/bin/env bash
# Runs a test executable under Wine from a private copy of its program folder, with its output
# going to a file, then shows it. Wine's helper processes (services, the desktop) outlive the test
# and would hold an inherited pipe open, so CTest would wait on them until its timeout.
# Usage: wine-run.sh SECONDS EXE [arguments...]. A test still running after SECONDS is stopped and
# its output shown: CTest, at its own limit, kills it with nothing shown, the hung test's name
# included.
source "$(dirname "$0")/program-copy.sh"
limit=$1
exe=$2
shift 2
folder=$(copy_program_folder "$(dirname "$exe")") || exit 1
out=$(mktemp)
trap 'rm -rf "$out" "$folder"' EXIT
cp "$exe" "$folder/"
(cd "$folder" && timeout -k 10 "$limit" wine "./$(basename "$exe")" "$@") >"$out" 2>&1 </dev/null
status=$?
cat "$out"
if [ $status = 124 ] || [ $status = 137 ]; then
  echo "$(basename "$exe") was still running after $limit s and was stopped."
fi
exit $status
