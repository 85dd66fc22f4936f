#!/usr/bin/env bash
# Start-up of Belmira against three yardsticks of its size on one virtual X display under openbox,
# as on a desktop: the same window built from the same .ui with stock Qt widgets (what Belmira's
# window costs with nothing of its own), a window with one label (the floor for any window with
# text) and an empty window. Each round starts the four in turn; map_wait times each from its
# start to the X server's map of the window manager's frame that holds its window, and reads its
# peak memory after the first paint. Prints the medians and Belmira's ratios to each yardstick,
# with the ratios' spread over the rounds, and the load average before and after the rounds.
# Usage: bench/startup.sh [build folder] [rounds]; BELMIRA=<program> measures another build of
# Belmira (an older one, say) against the same yardsticks; BEFORE=<program> also starts another
# build of Belmira in every round (the two in turn first), and prints its figures and ratios too,
# so that a change is measured before and after under the same load. WINDOWS=<folder of a
# Windows build> (build-windows/cross, with --tests) measures its Belmira.exe (or BELMIRA's)
# against its own yardsticks, built the same way, under Wine in a fresh prefix; map_wait is
# still the Linux build's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
rounds=${2:-21}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$build" "$rounds"
fi

wait=$build/bench/map_wait
belmira=${BELMIRA:-$build/src/app/belmira}
yardsticks=$build/bench
launcher=()
results=$(mktemp)
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
if [ -n "${WINDOWS:-}" ]; then
  belmira=${BELMIRA:-$WINDOWS/bin/Belmira.exe}
  yardsticks=$WINDOWS/bin
  launcher=("$(command -v /usr/lib/wine/wine64 || command -v wine)")
  export WINEPREFIX=$XDG_RUNTIME_DIR/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
  "$here/../tests/windows/wine_prefix.sh" "$WINEPREFIX" >/dev/null
  # One server for all the rounds, as on a desktop where Windows is already running.
  wineserver -p
fi
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null; wait "$manager" 2>/dev/null; [ -z "${WINDOWS:-}" ] || wineserver -k; rm -rf "$results" "$XDG_RUNTIME_DIR"' EXIT
timeout 10 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do sleep 0.1; done'
sleep 1 # it announces itself before it manages windows
run() { # name title program
  "$wait" "$2" "${launcher[@]}" "$3" | sed "s/^/$1 /" >>"$results"
}
exe=${WINDOWS:+.exe}
# One untimed round warms the caches for all four.
run warmup Belmira "$belmira" >/dev/null
run warmup Stock "$yardsticks/stock_window$exe" >/dev/null
[ -z "${BEFORE:-}" ] || run warmup Belmira "$BEFORE" >/dev/null
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
: >"$results"
for round in $(seq "$rounds"); do
  if [ -n "${BEFORE:-}" ] && [ $((round % 2)) = 0 ]; then
    run before Belmira "$BEFORE"
    run belmira Belmira "$belmira"
  else
    run belmira Belmira "$belmira"
    [ -z "${BEFORE:-}" ] || run before Belmira "$BEFORE"
  fi
  run stock Stock "$yardsticks/stock_window$exe"
  run label Label "$yardsticks/label_window$exe"
  run empty Empty "$yardsticks/empty_window$exe"
done

echo "load average before: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v rounds="$rounds" '
  { split($2, t, "="); split($3, m, "="); n[$1]++; time[$1, n[$1]] = t[2]; mem[$1, n[$1]] = m[2] }
  function median(a, name, count,   i, j, v, tmp) {
    for (i = 1; i <= count; i++) v[i] = a[name, i]
    for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (v[j] < v[i]) { tmp = v[i]; v[i] = v[j]; v[j] = tmp }
    return count % 2 ? v[(count + 1) / 2] : (v[count / 2] + v[count / 2 + 1]) / 2
  }
  # The ratio in each round, then its median and the middle half of the rounds (quartiles).
  function ratios(a, base, who,   i, r, tmp, j, count) {
    if (who == "") who = "belmira"
    count = n[who]
    for (i = 1; i <= count; i++) r[i] = a[who, i] / a[base, i]
    for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (r[j] < r[i]) { tmp = r[i]; r[i] = r[j]; r[j] = tmp }
    return sprintf("%.3fx (quartiles %.3f to %.3f)", count % 2 ? r[(count + 1) / 2] : (r[count / 2] + r[count / 2 + 1]) / 2, r[int((count + 3) / 4)], r[int((3 * count + 3) / 4)])
  }
  END {
    printf "%d rounds; medians: time to map, peak memory after the first paint\n", rounds
    for (p = 0; p < 5; p++) {
      name = p == 0 ? "belmira" : p == 1 ? "before" : p == 2 ? "stock" : p == 3 ? "label" : "empty"
      if (n[name]) printf "  %-8s %7.2f ms %9.1f MiB\n", name, median(time, name, n[name]), median(mem, name, n[name]) / 1024
    }
    printf "belmira / stock-Qt window:  time %s, memory %s\n", ratios(time, "stock"), ratios(mem, "stock")
    printf "belmira / one-label window: time %s, memory %s\n", ratios(time, "label"), ratios(mem, "label")
    printf "belmira / empty window:     time %s, memory %s\n", ratios(time, "empty"), ratios(mem, "empty")
    if (n["before"]) {
      printf "before / stock-Qt window:   time %s, memory %s\n", ratios(time, "stock", "before"), ratios(mem, "stock", "before")
      printf "belmira / before:           time %s, memory %s\n", ratios(time, "before"), ratios(mem, "before")
    }
  }' "$results"
