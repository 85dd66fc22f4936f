#!/usr/bin/env bash
# Starts the real program on an X display under a window manager with its accessibility bridge
# on, and has read_over_atspi.py read the window over the AT-SPI bus as a screen reader does.
# Run it under xvfb-run and dbus-run-session; every wait is bounded and everything it starts is
# stopped on the way out.
set -euo pipefail
program=$1
homepage=${2:-https://belmira.example.org/}
here=$(dirname "$0")

# shellcheck source=desktop.sh
. "$here/desktop.sh"

# The accessibility bus, on this session's bus; the launcher stops it when it stops.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
start_window_manager

QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$log" 2>&1 &
pids+=($!)

# Debian's Python, which has pyatspi, whatever python3 comes first on PATH.
timeout 20 /usr/bin/python3 "$here/read_over_atspi.py" "$homepage" "$work/opened" \
  || fail "the window does not read as it should over AT-SPI"
