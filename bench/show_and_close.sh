#!/usr/bin/env bash
# Starts a program, waits until its window titled $2 is visible, then ends it: what hyperfine
# times is the start-up up to a visible window (plus the same small teardown for every program).
set -euo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$1" >"$log" 2>&1 &
pid=$!
for _ in $(seq 2000); do
  if xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1; then
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    exit 0
  fi
  sleep 0.002
done
echo "no visible window '$2'; the program said:" >&2
cat "$log" >&2
kill "$pid"
exit 1
