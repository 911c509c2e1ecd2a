#!/usr/bin/env bash
# Builds Vantrel with its benchmark and runs the benchmark under Wine: it prints one table of
# medians, each beside its bare baseline built and run alongside.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d build ] || bash scripts/setup.sh
cmake --build build --target vantrel_bench -j4 >/dev/null
source scripts/wine-env.sh
source scripts/xvfb.sh
# A warm wineserver, started here unless one already runs, keeps its start out of the figures.
wineserver -p 2>/dev/null || true
cd build/bin && wine vantrel_bench.exe "$@" 2>/dev/null
