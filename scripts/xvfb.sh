# Sourced: makes sure an X display is there, starting Xvfb when none is. With VANTREL_OWN_DISPLAY=1
# an Xvfb of its own is started whatever display there is: tests read pixels back and move the focus,
# and another program's windows on their display (a desktop, another run) would take it from them.
if [ "${VANTREL_OWN_DISPLAY:-}" = 1 ] || [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  # Xvfb picks a free display itself and writes its number once it is ready, so that two runs started
  # at the same moment never share one.
  xvfb_display=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$xvfb_display" >/dev/null 2>&1 &
  export XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$xvfb_display" ] && break; sleep 0.1; done
  DISPLAY=":$(head -n 1 "$xvfb_display")"
  rm -f "$xvfb_display"
  [ "$DISPLAY" != ":" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY
fi
