#!/usr/bin/env bash
# Drives the real program on an X display as a person would: the window appears, Generate puts
# a number from 0 to 1000 in the box, digits mode with 9 digits gives a nine-digit number, and
# closing the window ends the program with exit code 0. Run it under xvfb-run; every wait is
# bounded and everything it starts is stopped on the way out.
set -euo pipefail
program=$1

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -f "$log"
}
trap cleanup EXIT

log=$(mktemp)
fail() {
  echo "FAIL: $*" >&2
  sed 's/^/  program: /' "$log" >&2
  exit 1
}

# A window manager, so that closing the window goes through WM_DELETE_WINDOW as on a desktop.
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
timeout 10 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do sleep 0.1; done' \
  || fail "the window manager did not start"
sleep 1 # it announces itself before it manages windows

"$program" >"$log" 2>&1 &
app=$!
pids+=($app)

window=
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name '^Belmira$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  for w in $(xdotool search --name . 2>/dev/null); do
    echo "  window $w: '$(xdotool getwindowname "$w" 2>/dev/null)' $(xwininfo -id "$w" 2>/dev/null | grep 'Map State')" >&2
  done
  fail "no window titled Belmira appeared"
fi
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 0.5

click() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; sleep 0.2; }

# Reads the number box the way a person copies it: select all, copy, paste elsewhere.
number_shown() {
  click 273 286
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.3
  timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}

click 273 203 # Generate Random Number
shown=$(number_shown)
[[ $shown =~ ^[0-9]+$ ]] && (( shown >= 0 && shown <= 1000 )) \
  || fail "after Generate the box shows '$shown', not a number from 0 to 1000"
echo "range mode: $shown"

click 300 31 # Specify number of digits:
click 452 74 # the digits spin box
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 9
click 273 203
shown=$(number_shown)
[[ $shown =~ ^[1-9][0-9]{8}$ ]] || fail "digits mode with 9 digits shows '$shown'"
echo "digits mode: $shown"

click 60 31 # Specify range:
click 273 203
shown=$(number_shown)
[[ $shown =~ ^[0-9]+$ ]] && (( shown <= 1000 )) || fail "back in range mode the box shows '$shown'"
echo "range mode again: $shown"

# Alt+F4 goes to the window manager, which asks the window to close.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 2>/dev/null || true
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "the program is still running after its window was closed"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with $status"
echo "closed, exit code 0"
