#!/usr/bin/env bash
# Starts the real program on an X display under a window manager with its accessibility bridge
# on, and has read_over_atspi.py read the window over the AT-SPI bus as a screen reader does.
# Run it under xvfb-run and dbus-run-session; every wait is bounded and everything it starts is
# stopped on the way out.
set -euo pipefail
program=$1
homepage=${2:-https://belmira.example.org/}
here=$(dirname "$0")

pids=()
log=$(mktemp)
work=$(mktemp -d)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$log" "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  sed 's/^/  program: /' "$log" >&2
  exit 1
}

# The desktop's opener, stood in for: it notes what it is asked to open.
mkdir "$work/bin"
printf '#!/bin/sh\necho "$*" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" BROWSER="$work/bin/xdg-open"

# The accessibility bus, on this session's bus; the launcher stops it when it stops.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
timeout 10 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do sleep 0.1; done' \
  || fail "the window manager did not start"
sleep 1 # it announces itself before it manages windows

QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$log" 2>&1 &
pids+=($!)

# Debian's Python, which has pyatspi, whatever python3 comes first on PATH.
timeout 20 /usr/bin/python3 "$here/read_over_atspi.py" "$homepage" "$work/opened" \
  || fail "the window does not read as it should over AT-SPI"
