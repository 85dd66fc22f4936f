#!/usr/bin/env bash
# The real program's window stays reachable on the real X platform under openbox, however large
# it is against the work area, as the window manager reports its frame (_NET_FRAME_EXTENTS) and
# the work area (_NET_WORKAREA):
#   - at scale 2 on a 1024x600 screen, where the window is larger than the screen, its title bar
#     and its left edge start on the work area;
#   - with the largest font the dialog takes, the screen shrunk with xrandr to 1024x600 brings the
#     window's title bar and left edge back onto the work area;
#   - a window that fits, shrunk past by the screen, comes back onto the work area whole.
# Runs its own X server, TigerVNC's Xvnc, as Xvfb cannot change its screen's size; every wait is
# bounded and everything it starts is stopped on the way out.
set -euo pipefail
program=$1

# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"

# No VNC port, only a socket of its own, which TigerVNC 1.15 (Debian 13) needs to start at all.
Xvnc -displayfd 3 -geometry 1280x1024 -depth 24 -SecurityTypes None -rfbport -1 \
  -rfbunixpath "$work/vnc.socket" -nolisten tcp 3>"$work/display" 2>"$work/xvnc.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvnc did not start: $(cat "$work/xvnc.log")"
export DISPLAY=:$(cat "$work/display")
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The screen at one of two sizes; 1024x600 is made once as a mode of its own.
output=$(xrandr | awk '/ connected/ { print $1; exit }')
xrandr --newmode 1024x600 38.25 1024 1064 1168 1312 600 603 613 624 -hsync +vsync
xrandr --addmode "$output" 1024x600
screen_size() {
  xrandr --output "$output" --mode "$1"
  [ "$(xwininfo -root | awk '/^  Width:/ { w = $2 } /^  Height:/ { print w "x" $2 }')" = "$1" ] \
    || fail "xrandr did not set the screen to $1"
}

start_window_manager

window=
start() { # scale
  QT_SCALE_FACTOR=$1 "$program" >>"$log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  window=$(visible '^Belmira$') || fail "no window titled Belmira appeared"
}
stop() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
}

# The work area and the window's frame: sets area_x area_y area_w area_h, frame_x frame_y
# frame_w frame_h.
measure() {
  # One area for each desktop; the first is the current one's.
  read -r area_x area_y area_w area_h _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
  local left right top bottom x y w h
  read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r x y w h < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
         /^  Width:/ { w = $2 } /^  Height:/ { print x, y, w, $2 }')
  frame_x=$((x - left)) frame_y=$((y - top)) frame_w=$((w + left + right)) frame_h=$((h + top + bottom))
}
# Takes what is checked, "centred" or "on", and the pixels the place may be off: at scale 2 a
# frame of odd width is rounded to whole logical pixels.
check_reachable() {
  local ok= slack=${3:-0}
  for _ in $(seq 50); do
    measure
    local room_x=$((area_w - frame_w)) room_y=$((area_h - frame_h))
    if [ "$2" = centred ]; then
      want_x=$((area_x + (room_x > 0 ? room_x / 2 : 0)))
      want_y=$((area_y + (room_y > 0 ? room_y / 2 : 0)))
      ((frame_x >= want_x && frame_x <= want_x + slack && frame_y >= want_y &&
        frame_y <= want_y + slack)) && ok=1
    else
      # On the work area as far as it fits, its left and top edges on it in every case.
      ((frame_x >= area_x && frame_y >= area_y)) &&
        ((room_x < 0 ? frame_x <= area_x + slack : frame_x <= area_x + room_x)) &&
        ((room_y < 0 ? frame_y <= area_y + slack : frame_y <= area_y + room_y)) && ok=1
    fi
    [ -n "$ok" ] && break
    sleep 0.1
  done
  [ -n "$ok" ] || fail "$1: the frame (${frame_w}x$frame_h) is at $frame_x,$frame_y, off the work area ${area_w}x$area_h+$area_x+$area_y"
  echo "$1: frame ${frame_w}x$frame_h at $frame_x,$frame_y on the work area ${area_w}x$area_h+$area_x+$area_y"
}

# Larger than the screen from the start.
screen_size 1024x600
start 2
check_reachable "scale 2 on 1024x600" centred 1
measure
((frame_h > area_h)) || fail "at scale 2 the window (${frame_w}x$frame_h) fits 1024x600: nothing was tested"
stop

# A window that fits, then the screen shrinks past it.
screen_size 1280x1024
start 1
check_reachable "1280x1024" centred
screen_size 1024x600
check_reachable "1280x1024 shrunk to 1024x600" on
stop

# The largest size the font dialog takes, found by halving between one it takes and one it
# refuses; then the screen shrinks.
screen_size 1280x1024
start 1
click() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; sleep 0.2; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.2; }
taken() { # size; leaves the dialog closed either way
  local dialog refusal
  key Return
  dialog=$(visible '^Select Font$') || fail "Font Style opened no dialog"
  key alt+s
  xdotool type --delay 30 "$1"
  key Return
  # Either the dialog goes, or its refusal comes over it.
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Select Font' >/dev/null 2>&1 || return 0
    refusal=$(xdotool search --onlyvisible --name '^Select Font$' 2>/dev/null | grep -vx "$dialog" | head -n 1 || true)
    if [ -n "$refusal" ]; then
      key Return
      unmapped "$refusal" || fail "Enter left the refusal open"
      key Escape
      gone '^Select Font' || fail "Escape left the font dialog open"
      return 1
    fi
    sleep 0.1
  done
  fail "$1 points neither closed the font dialog nor were refused"
}
click 208 153 # Font Style, which keeps the focus from here on
key Escape
gone '^Select Font' || fail "Escape left the font dialog open"
low=48 high=2000
taken "$low" || fail "the font dialog refused $low points"
! taken "$high" || fail "the font dialog took $high points on a 1280x1024 screen"
while ((high - low > 1)); do
  middle=$(((low + high) / 2))
  if taken "$middle"; then low=$middle; else high=$middle; fi
done
taken "$low" || fail "the font dialog refused $low points, which it took before"
check_reachable "the largest font, $low points" on
measure
echo "the largest font, $low points: the window is ${frame_w}x$frame_h"
screen_size 1024x600
check_reachable "the largest font, shrunk to 1024x600" on
stop
echo "PASS: the window's title bar and left edge stay on the work area"
