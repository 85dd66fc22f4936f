#!/usr/bin/env bash
# Has Orca itself read the real program, driven from the keyboard as a blind user drives it, and
# checks what Orca speaks at each step (hear_with_orca.py). Sets up what a desktop would: the
# accessibility bus on this session's bus, openbox, and speech-dispatcher with espeak-ng on a
# silent audio output, as there is no sound card. Run it under xvfb-run and dbus-run-session;
# every wait is bounded and everything it starts is stopped on the way out. With ORCA_DEBUG_COPY
# set, Orca's whole debug file is kept there.
set -euo pipefail
program=$(readlink -f "$1")
homepage=${2:-https://belmira.example.org/}
here=$(dirname "$0")

# shellcheck source=desktop.sh
. "$here/desktop.sh"

# Orca ignores SIGTERM, so it is ended with SIGKILL, before the rest.
orca_pid=
stop_orca() {
  [ -n "$orca_pid" ] && { kill -KILL "$orca_pid" 2>/dev/null || true; wait "$orca_pid" 2>/dev/null || true; }
  [ -n "${ORCA_DEBUG_COPY:-}" ] && cp "$work/orca.log" "$ORCA_DEBUG_COPY"
  cleanup
}
trap stop_orca EXIT

# A home of its own: Orca's and speech-dispatcher's settings, and a runtime folder for their
# sockets.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
  XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Without a sound card speech-dispatcher hangs on its audio output: libao's null driver takes the
# sound and drops it. espeak-ng is the only voice, so no other module is tried.
echo "default_driver=null" >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DisableAutoSpawn
CONF

# Orca's default settings, but with the position in a group spoken ("1 of 2"), as many users
# have it.
mkdir -p "$XDG_DATA_HOME/orca"
cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<'CONF'
{"general": {}, "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"], "enablePositionSpeaking": true}}}
CONF

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
speech-dispatcher --run-single --timeout 0 --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
  --module-dir /usr/lib/speech-dispatcher-modules >"$work/speechd.log" 2>&1 &
pids+=($!)
timeout 10 bash -c "until [ -S '$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock' ]; do sleep 0.1; done" \
  || fail "speech-dispatcher did not open its socket"
timeout 10 spd-say -w "ready" >/dev/null 2>&1 || fail "speech-dispatcher does not speak"
start_window_manager

# Orca refuses to start while another Orca runs for the same user anywhere on the machine: a
# screen reader user's own, or another run of this test. In a PID namespace of its own it sees
# only itself, and the other Orca is left alone. Without one (the system may forbid namespaces)
# the test runs only while no other Orca does, and is skipped otherwise.
skip() {
  echo "SKIP: $*" >&2
  exit 77
}
isolation=()
for way in "--pid" "--map-current-user --pid"; do
  # shellcheck disable=SC2086 # the options are words
  if timeout 10 unshare $way --fork --mount-proc --kill-child true 2>/dev/null; then
    # shellcheck disable=SC2206
    isolation=(unshare $way --fork --mount-proc --kill-child)
    break
  fi
done
if [ ${#isolation[@]} -eq 0 ] && pgrep -u "$(id -u)" -x orca >/dev/null; then
  skip "another Orca runs for this user, and this system gives the test's Orca no PID namespace of its own (unshare --pid is not allowed), so that Orca cannot start beside it"
fi

# Orca writes its debug file line by line, so each step can be checked as it is spoken. With
# --kill-child, killing unshare kills Orca, the namespace's first process, and so all in it.
"${isolation[@]}" /usr/bin/python3 "$here/orca_line_buffered.py" "$work/orca.log" \
  >"$work/orca.out" 2>&1 &
orca_pid=$!
timeout 20 bash -c "until grep -q 'SPEECH OUTPUT:' '$work/orca.log' 2>/dev/null ||
                          ! kill -0 $orca_pid 2>/dev/null; do sleep 0.1; done" \
  || { sed 's/^/  orca: /' "$work/orca.out" >&2; fail "Orca did not start speaking"; }
if ! grep -q 'SPEECH OUTPUT:' "$work/orca.log"; then
  # Another Orca that started after the look above.
  [ ${#isolation[@]} -eq 0 ] && pgrep -u "$(id -u)" -x orca >/dev/null \
    && skip "another Orca started for this user just now, and the test's Orca has no PID namespace of its own to start beside it"
  sed 's/^/  orca: /' "$work/orca.out" >&2
  fail "Orca ended before it spoke"
fi

# The save dialog starts in the program's current folder: one that holds a folder of lists.
mkdir -p "$work/save/lists"
printf '1\r\n' >"$work/save/lists/old.txt"
printf '2\r\n' >"$work/save/lists/other.txt"
(cd "$work/save" &&
  QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program") \
  >"$log" 2>&1 &
app=$!
pids+=($app)
window=$(visible '^Belmira$') || fail "no window titled Belmira appeared"

timeout 330 /usr/bin/python3 "$here/hear_with_orca.py" "$work/orca.log" "$window" "$homepage" \
  || fail "Orca does not say what it should"
