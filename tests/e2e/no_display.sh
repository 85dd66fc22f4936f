#!/usr/bin/env bash
# The real program without a usable display prints one line, "belmira: cannot open the display:
# <reason>", and exits with status 1, not with Qt's abort (status 134 and a core dump): with
# DISPLAY unset, with a display that does not answer, and on Wayland without a compositor, alone
# or with X as the fallback. Where the fallback works, the program starts and Qt's words on the
# platform that failed still show. Run it under xvfb-run; every run is bounded and stopped.
set -euo pipefail
program=$1

# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"

mkdir -m 700 "$work/runtime" # no compositor's socket in it
base=(env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime")
nobody=:$((60000 + RANDOM % 5000)) # a display that no server answers
[ ! -e "/tmp/.X11-unix/X${nobody#:}" ] || fail "display $nobody exists"

cannot_open() { # what, then the environment's changes
  local what=$1 status=0 lines
  shift
  timeout -s KILL 10 "${base[@]}" env "$@" "$program" >"$log" 2>&1 || status=$?
  lines=$(wc -l <"$log")
  [ "$status" -eq 1 ] || fail "$what: exit status $status, not 1"
  [ "$lines" -eq 1 ] || fail "$what: $lines lines, not one"
  grep -qx 'belmira: cannot open the display: ..*' "$log" || fail "$what: not the display's line"
  echo "$what: status 1, $(cat "$log")"
}

cannot_open "DISPLAY unset" -u DISPLAY
cannot_open "a display that does not answer" DISPLAY="$nobody"
cannot_open "Wayland without a compositor" -u DISPLAY QT_QPA_PLATFORM=wayland
cannot_open "Wayland, then X, neither there" DISPLAY="$nobody" QT_QPA_PLATFORM='wayland;xcb'

# With X there, the fallback opens it; Qt's words on the Wayland platform are passed on, once.
"${base[@]}" QT_QPA_PLATFORM='wayland;xcb' "$program" >"$log" 2>&1 &
pids+=($!)
visible '^Belmira$' >/dev/null || fail "with X as the fallback no window appeared"
grep -qi 'wayland\|wl_display' "$log" || fail "Qt's words on the Wayland platform were held back"
[ -z "$(sort "$log" | uniq -d)" ] || fail "messages were passed on twice: $(sort "$log" | uniq -d)"
! grep -q '^: ' "$log" || fail "a message without a category was passed on with an empty one"
grep -q 'belmira: cannot open' "$log" && fail "the fallback to X was taken for no display"
echo "Wayland, then X: the window opened on X; Qt's messages: $(tr '\n' ' ' <"$log")"
echo "PASS: without a display, one line and status 1"
