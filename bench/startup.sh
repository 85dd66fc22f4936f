#!/usr/bin/env bash
# Start-up of Belmira against an empty Qt window of the same size, on a virtual X display:
# time from start to a visible window (hyperfine) and peak memory (GNU time's maximum resident
# set size, sampled once the window is visible). Usage: bench/startup.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
belmira=$build/src/app/belmira
empty=$build/bench/empty_window

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24 -noreset" "$0" "$build"
fi

hyperfine --warmup 5 --runs 60 ${HYPERFINE_OPTIONS:-} --export-markdown "$build/startup.md" \
  -n belmira "$here/show_and_close.sh $belmira Belmira" \
  -n "empty window" "$here/show_and_close.sh $empty Empty"

peak() {
  local log
  log=$(mktemp)
  # The largest resident set among what the script waited for: the program itself.
  /usr/bin/time -f %M -o "$log" "$here/show_and_close.sh" "$1" "$2"
  cat "$log"
  rm -f "$log"
}
echo
for run in 1 2 3; do
  echo "peak resident memory, run $run: belmira $(peak "$belmira" Belmira) KiB," \
       "empty window $(peak "$empty" Empty) KiB"
done
