#!/usr/bin/env bash
# The real program under qt6ct, whose colour scheme is switched while the program runs, airy to
# darker and back: each time the live window matches, pixel for pixel, a fresh start in that
# scheme, at scale factors 1 and 2. Run it under xvfb-run with a screen that holds the window at
# scale 2 (2560x2048); every wait is bounded and everything it starts is stopped on the way out.
set -euo pipefail
program=$1

# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"

start_window_manager
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORMTHEME=qt6ct
mkdir -p "$XDG_CONFIG_HOME/qt6ct" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# qt6ct watches its folder, so the file is replaced whole, as its own settings program does.
scheme() {
  cat >"$XDG_CONFIG_HOME/qt6ct/new.conf" <<EOF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/$1.conf
custom_palette=true
style=Fusion

[Fonts]
fixed="DejaVu Sans Mono,9,-1,5,50,0,0,0,0,0"
general="DejaVu Sans,10,-1,5,50,0,0,0,0,0"
EOF
  mv "$XDG_CONFIG_HOME/qt6ct/new.conf" "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
}

# Starts the program at scale $1; sets window and program.
start() {
  QT_SCALE_FACTOR=$1 "$program" >>"$log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  window=$(visible '^Belmira$') || fail "no window titled Belmira appeared"
  sleep 1 # qt6ct applies its settings once the event loop runs
}
shoot() {
  xdotool mousemove 0 0
  sleep 0.3
  import -window "$window" "$1"
}
stop() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
}
differing() { compare -metric AE "$1" "$2" /dev/null 2>&1 || true; }

# qt6ct reads its file again 3 seconds after it has changed; waits until the window shows the
# change, then until it is still.
shoot_after_change() {
  local before=$1 after=$2
  for _ in $(seq 30); do
    sleep 0.5
    shoot "$after"
    [ "$(differing "$before" "$after")" != 0 ] && break
  done
  sleep 1
  shoot "$after"
}

shots=$work/shots
mkdir "$shots"
for scale in 1 2; do
  for name in airy darker; do
    scheme "$name"
    start "$scale"
    shoot "$shots/fresh-$scale-$name.png"
    stop
  done
  [ "$(differing "$shots/fresh-$scale-airy.png" "$shots/fresh-$scale-darker.png")" != 0 ] \
    || fail "the two schemes look alike at scale $scale: qt6ct did not take effect"

  scheme airy
  start "$scale"
  shoot "$shots/live-$scale-start.png"
  previous=$shots/live-$scale-start.png
  for name in darker airy; do
    scheme "$name"
    shoot_after_change "$previous" "$shots/live-$scale-$name.png"
    previous=$shots/live-$scale-$name.png
    count=$(differing "$shots/live-$scale-$name.png" "$shots/fresh-$scale-$name.png")
    echo "scale $scale, switched to $name: $count pixels differ from a fresh start"
    if [ "$count" != 0 ]; then
      kept=$(mktemp -d "${TMPDIR:-/tmp}/belmira-live-theme.XXXXXX")
      cp "$shots"/*.png "$kept/"
      fail "after the switch to $name at scale $scale the window differs from a fresh start by $count pixels (shots in $kept)"
    fi
  done
  stop
done
echo "PASS: a live switch of qt6ct's scheme draws the window as a fresh start does"
