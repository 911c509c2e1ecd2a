#!/usr/bin/env bash
# Runs a test executable under Wine with its output going to a file, then shows it. Wine's
# helper processes (services, the desktop) outlive the test and would hold an inherited pipe
# open, so CTest would wait on them until its timeout.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
wine "$@" >"$out" 2>&1 </dev/null
status=$?
cat "$out"
exit $status
