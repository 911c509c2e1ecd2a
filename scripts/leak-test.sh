#!/usr/bin/env bash
# Opens, calculates in, paints and closes every window of the program ROUNDS times (200 unless
# given), plain and under the internal skin, and switches between Lagoon and the internal skin
# 8 x ROUNDS times with two windows open; fails unless the counts of GDI objects, DCs, windows,
# menus and icons come back where they started and the memory each window or switch adds stays
# flat; prints the counts and the memory each window and switch adds.
# Usage: scripts/leak-test.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d build ] || bash scripts/setup.sh
cmake --build build --target app_tests program_data -j"$(nproc)" >/dev/null
source scripts/wine-env.sh
source scripts/xvfb.sh
wineserver -p 2>/dev/null || true
cd build/bin && VANTREL_LEAK_ROUNDS=${1:-200} wine ./app_tests.exe --gtest_filter='ResourceLeaks.*'
