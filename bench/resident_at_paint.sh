#!/usr/bin/env bash
# Where a window's resident memory is after its first paint: starts PROGRAM on a virtual X display
# under openbox, waits for its window TITLE to be mapped and painted, and prints the resident KiB
# of each mapping (from /proc/PID/smaps), largest first, with VmHWM. For finding what Belmira
# adds over the stock-Qt window: run both and compare the lists.
# Usage: bench/resident_at_paint.sh PROGRAM TITLE [rounds]; with several rounds, each mapping's
# mean is printed.
set -euo pipefail
program=$1
title=$2
rounds=${3:-3}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
out=$(mktemp)
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
child=
trap '[ -z "$child" ] || kill "$child" 2>/dev/null; kill "$manager" 2>/dev/null; wait 2>/dev/null; rm -rf "$out" "$XDG_RUNTIME_DIR"' EXIT
timeout 10 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do sleep 0.1; done'
sleep 1 # it announces itself before it manages windows
for _ in $(seq "$rounds"); do
  "$program" >/dev/null 2>&1 &
  child=$!
  # xdotool's search fails outright when a window it walks goes away meanwhile: search again.
  timeout 20 bash -c 'until xdotool search --onlyvisible --name "^$0\$" >/dev/null 2>&1; do sleep 0.05; done' "$title"
  sleep 0.5 # the first paint follows the map within a few milliseconds
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anonymous]" } /^Rss:/ { rss[name] += $2 }
       END { for (n in rss) print n, rss[n] }' "/proc/$child/smaps" >>"$out"
  grep VmHWM "/proc/$child/status" | awk '{ print "VmHWM", $2 }' >>"$out"
  kill "$child"
  wait "$child" 2>/dev/null || true
  child=
done
awk -v rounds="$rounds" '{ sum[$1] += $2 } END { for (n in sum) printf "%9.1f %s\n", sum[n] / rounds, n }' "$out" |
  sort -rn
