#!/usr/bin/env bash
# Installs what is missing, builds Vantrel and starts it under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/wine-env.sh
source scripts/xvfb.sh
echo "Vantrel runs on display $DISPLAY"
cd build/bin && exec wine Vantrel.exe
