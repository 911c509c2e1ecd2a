#!/usr/bin/env bash
# Creates the Wine prefix that Vantrel runs in, once: undecorated windows (the
# program paints its own frames), 96 DPI, Russian locale.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
export WINEPREFIX=${1:-$WINEPREFIX}
[ -f "$WINEPREFIX/.vantrel-ready-3" ] && exit 0
mkdir -p "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
# Wine's own Tahoma and Marlett (fonts-wine) are not on this Wine's font path: put them in the
# prefix's font folder, or text falls back to another face and the caption buttons to letters.
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
# There is no window manager on the display: unmanaged windows spare every hide and close
# Wine's two-second wait for a window manager's answer.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
# A crash ends the process instead of waiting in the debugger, so a test fails instead of hanging.
wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f >/dev/null 2>&1 || true
wineserver -w
touch "$WINEPREFIX/.vantrel-ready-3"
