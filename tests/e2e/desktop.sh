# The desktop the end-to-end scripts drive the program on, sourced by each: a scratch folder and
# the program's log, cleaned up on the way out with everything started (listed in pids); a
# stand-in for the desktop's opener that notes in $work/opened what it is asked to open; and
# start_window_manager, which starts openbox and waits until it manages windows.

pids=()
log=$(mktemp)
work=$(mktemp -d)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$log" "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  sed 's/^/  program: /' "$log" >&2
  exit 1
}

mkdir "$work/bin"
printf '#!/bin/sh\necho "$*" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" BROWSER="$work/bin/xdg-open"

start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  timeout 10 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do sleep 0.1; done' \
    || fail "the window manager did not start"
  sleep 1 # it announces itself before it manages windows
}
