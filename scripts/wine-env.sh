# Sourced by the scripts and the tests: the environment Vantrel runs in under Wine.
export WINEPREFIX=${WINEPREFIX:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml='
export LANG=ru_RU.UTF-8
export LC_ALL=ru_RU.UTF-8
# Resources as a desktop session has them (see the file): no difference in what is drawn.
export XENVIRONMENT=${XENVIRONMENT:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/Xresources}
