#!/usr/bin/env bash
# Builds and runs one area's test executable (ui, engine, skin, app) in a
# private build folder, for working on one area while others change the tree.
# Usage: scripts/dev-test.sh AREA [gtest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
area=$1; shift
build=${VANTREL_BUILD:-/tmp/vantrel-dev-$area}
source scripts/wine-env.sh
export WINEPREFIX=/tmp/vantrel-dev-wineprefix
bash scripts/wine-prefix.sh "$WINEPREFIX"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${area}_tests" program_data
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:77
  pgrep -f "Xvfb :77" >/dev/null || { Xvfb :77 -screen 0 1280x1024x24 >/dev/null 2>&1 & sleep 1; }
fi
cd "$build/bin" && wine "./${area}_tests.exe" "$@"
