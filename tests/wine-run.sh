#!/usr/bin/env bash
# Runs a test executable under Wine from a private copy of its program folder, with its output
# going to a file, then shows it. Wine's helper processes (services, the desktop) outlive the test
# and would hold an inherited pipe open, so CTest would wait on them until its timeout.
source "$(dirname "$0")/program-copy.sh"
exe=$1
shift
folder=$(copy_program_folder "$(dirname "$exe")") || exit 1
out=$(mktemp)
trap 'rm -rf "$out" "$folder"' EXIT
cp "$exe" "$folder/"
(cd "$folder" && wine "./$(basename "$exe")" "$@") >"$out" 2>&1 </dev/null
status=$?
cat "$out"
exit $status
