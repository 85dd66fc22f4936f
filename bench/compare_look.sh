#!/usr/bin/env bash
# Compares the look of two builds of Belmira pixel for pixel, on the real X platform under openbox:
# the window at rest, with the Generate button hovered, pressed (the press is let go outside the
# button, so nothing is generated) and focused, with the focus moved back by Shift+Tab to the Font
# Style button, and with the pointer over the up button of the entries' spin box, at scale
# factors 1 and 2. Prints the number of differing pixels per shot and keeps the shots and a
# difference image of each in the output folder.
# Usage: bench/compare_look.sh BEFORE AFTER [output folder]; needs imagemagick. WINDOWS=1 compares
# two Belmira.exe under Wine instead, in a fresh prefix of their own.
set -euo pipefail
before=$1
after=$2
out=${3:-$(mktemp -d)}
mkdir -p "$out"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 2560x2048x24 -noreset" "$0" "$before" "$after" "$out"
fi

# shellcheck source=bench/window_manager.sh
. "$(dirname "$0")/window_manager.sh"
launcher=()
if [ -n "${WINDOWS:-}" ]; then
  launcher=("$(command -v /usr/lib/wine/wine64 || command -v wine)")
  export WINEPREFIX=$runtime/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
  "$(dirname "$0")/../tests/windows/wine_prefix.sh" "$WINEPREFIX" >/dev/null
  cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    timeout 20 wineserver -k 2>/dev/null || true
    rm -rf "$runtime"
  }
fi
start_window_manager
sleep 1

shoot() { # program scale prefix
  local program=$1 scale=$2 prefix=$3 window pid
  XDG_RUNTIME_DIR=$runtime QT_SCALE_FACTOR=$scale "${launcher[@]}" "$program" >/dev/null 2>&1 &
  pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Belmira$' | head -1)
  sleep 1
  # The Generate button's centre, in the window's pixels: (49 + 448 / 2, 187 + 33 / 2) as laid out.
  local x=$((273 * scale)) y=$((203 * scale))
  xdotool mousemove 0 0
  sleep 0.5
  import -window "$window" "$prefix-rest.png"
  xdotool mousemove --window "$window" "$x" "$y"
  sleep 0.5
  import -window "$window" "$prefix-hovered.png"
  xdotool mousedown 1
  sleep 0.5
  import -window "$window" "$prefix-pressed.png"
  xdotool mousemove 0 0
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
  import -window "$window" "$prefix-focused.png"
  xdotool key shift+Tab
  sleep 0.5
  import -window "$window" "$prefix-tabbed.png"
  xdotool mousemove --window "$window" $((360 * scale)) $((363 * scale))
  sleep 0.5
  import -window "$window" "$prefix-spin-hovered.png"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  # Wine's server takes the window down after the process: the next shot must not find it.
  timeout 10 bash -c 'while xdotool search --onlyvisible --name "^Belmira\$" >/dev/null 2>&1; do sleep 0.1; done' || true
}

status=0
for scale in 1 2; do
  shoot "$before" "$scale" "$out/before-$scale"
  shoot "$after" "$scale" "$out/after-$scale"
  for shot in rest hovered pressed focused tabbed spin-hovered; do
    name=$scale-$shot
    differing=$(compare -metric AE "$out/before-$name.png" "$out/after-$name.png" \
      "$out/diff-$name.png" 2>&1 || true)
    printf 'scale %s %-12s %s differing pixels\n' "$scale" "$shot" "$differing"
    [ "$differing" = 0 ] || status=1
  done
done
echo "shots in $out"
exit $status
