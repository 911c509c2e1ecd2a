#!/usr/bin/env bash
# Installs what is missing, builds Vantrel and its tests, and runs every test
# through Wine on an X display of its own (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/wine-env.sh
VANTREL_OWN_DISPLAY=1 source scripts/xvfb.sh
# A warm wineserver saves every test its start-up.
wineserver -p 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true; kill "${XVFB_PID:-}" 2>/dev/null || true' EXIT
cd build && ctest --output-on-failure -j"$(nproc)"
