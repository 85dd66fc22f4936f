# shellcheck shell=bash
# Sourced by the benchmarks that run programs on a virtual display: a private runtime folder, a
# window manager, and on exit the end of every process in `pids` and of the folder. A script may
# redefine cleanup() for more (Wine's server), as the trap calls it by name.
pids=()
runtime=$(mktemp -d)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$runtime"
}
trap cleanup EXIT

# Starts openbox on $DISPLAY and returns once it has announced itself.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  timeout 10 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do sleep 0.1; done'
}
