#!/usr/bin/env bash
# The X requests with a reply that each program makes before it maps its window, counted by
# request, side by side: where two programs differ in round trips to the server before they show.
# Each program is started once on a virtual display under openbox, through xtrace (the X protocol
# tracer) as a proxy display, by map_wait, which ends it once its window is mapped; each trace is
# kept in the output folder.
# Usage: bench/x_requests.sh BUILD_FOLDER OUTPUT_FOLDER [NAME:]TITLE=PROGRAM..., TITLE being the
# window's title and NAME the column's (the title where none is given); for instance
#   bench/x_requests.sh build /tmp/requests before:Belmira=build-main/src/app/belmira \
#     after:Belmira=build/src/app/belmira Stock=build/bench/stock_window
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
shift 2
mkdir -p "$out"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$build" "$out" "$@"
fi

# shellcheck source=bench/window_manager.sh
. "$(dirname "$0")/window_manager.sh"
start_window_manager
# A display number that no server holds, for the proxy.
proxy=$((${DISPLAY#:} + 1))
while [ -e "/tmp/.X11-unix/X$proxy" ] || [ -e "/tmp/.X$proxy-lock" ]; do proxy=$((proxy + 1)); done

columns=()
for entry in "$@"; do
  name=${entry%%=*}
  program=${entry#*=}
  title=${name#*:}
  name=${name%%:*}
  trace=$out/$name.trace
  xtrace -k -d "$DISPLAY" -D ":$proxy" -o "$trace" >/dev/null 2>&1 &
  tracer=$!
  pids+=("$tracer")
  timeout 10 bash -c "until xdpyinfo -display :$proxy >/dev/null 2>&1; do sleep 0.1; done"
  if ! DISPLAY=:$proxy XDG_RUNTIME_DIR=$runtime timeout 30 "$build/bench/map_wait" "$title" \
    "$program" >/dev/null; then
    echo "$program: no window titled $title mapped" >&2
    exit 1
  fi
  kill "$tracer"
  wait "$tracer" 2>/dev/null || true
  # The program's connection is the one that maps a window; its replies before its first map.
  awk '/Request\([0-9]+\): MapWindow/ { split($1, id, ":"); if (!(id[1] in mapped)) mapped[id[1]] = NR }
       { lines[NR] = $0 } END {
         for (client in mapped) if (!first || mapped[client] < mapped[first]) first = client
         for (i = 1; i < mapped[first]; i++) {
           split(lines[i], f, ":")
           if (f[1] == first && lines[i] ~ /Reply to /) {
             sub(/.*Reply to /, "", lines[i]); sub(/:.*/, "", lines[i]); print lines[i]
           }
         }
       }' "$trace" | sort | uniq -c | awk '{ print $2, $1 }' >"$out/$name.replies"
  columns+=("$name")
done

# One line a request, one column a program.
{
  printf '%-28s' request
  printf ' %10s' "${columns[@]}"
  echo
  for title in "${columns[@]}"; do cut -d' ' -f1 "$out/$title.replies"; done | sort -u |
    while read -r request; do
      printf '%-28s' "$request"
      for title in "${columns[@]}"; do
        printf ' %10s' "$(awk -v r="$request" '$1 == r { print $2 }' "$out/$title.replies" | grep . || echo 0)"
      done
      echo
    done
  printf '%-28s' total
  for title in "${columns[@]}"; do printf ' %10s' "$(awk '{ s += $2 } END { print s + 0 }' "$out/$title.replies")"; done
  echo
}
