#!/usr/bin/env bash
# Creates the Wine prefix the shell tests browse in, once: the program's own prefix settings, and
# real folders in place of the links that a new prefix makes from the user's Desktop, Documents and
# the like to the Unix home folder, so that nothing a test browses, renames or watches there is the
# home folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=${1:?prefix folder}
[ -f "$prefix/.vantrel-shell-ready-1" ] && exit 0
bash "$here/wine-prefix.sh" "$prefix"
for link in "$prefix"/drive_c/users/*/*; do
  [ -L "$link" ] || continue
  rm "$link"
  mkdir "$link"
done
touch "$prefix/.vantrel-shell-ready-1"
