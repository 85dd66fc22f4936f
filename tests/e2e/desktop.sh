# The desktop the end-to-end scripts drive the program on, sourced by each: a scratch folder and
# the program's log, cleaned up on the way out with everything started (listed in pids); a
# stand-in for the desktop's opener that notes in $work/opened what it is asked to open;
# start_window_manager, which starts openbox (or the window manager named) and waits until it
# manages windows; paste_into, which pastes a text into a box; waits for windows to show and go;
# closed, which closes the program's window as a person does; check_on_desktop, which checks a
# running window's class and place, and check_centred, its place alone.

pids=()
log=$(mktemp)
work=$(mktemp -d)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # What ignores SIGTERM (speech-dispatcher, at times) is ended with SIGKILL after a few seconds.
  for pid in "${pids[@]}"; do
    timeout 5 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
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

# Puts a file's text on the clipboard and pastes it into the text box at x, y of the window, with
# the script's own click and key (typing takes digits only).
paste_into() {
  xclip -quiet -selection clipboard -i "$3" >/dev/null 2>&1 &
  local owner=$!
  pids+=($owner)
  sleep 0.3
  click "$1" "$2"
  key ctrl+a ctrl+v
  # A box that holds a long text takes a while to let it go and ask for the new one.
  sleep 0.8
  kill "$owner" 2>/dev/null || true
}

# Waits for a visible window whose title matches; prints its id.
visible() {
  local found=
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}
# Waits for a visible window whose title matches, other than the window $2 (a box over it);
# prints its id.
another() {
  local found=
  for _ in $(seq 50); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "$2" | head -n 1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}
# Waits until the window with that id is no longer shown.
unmapped() {
  for _ in $(seq 50); do
    [[ $(xwininfo -id "$1" 2>/dev/null) == *IsViewable* ]] || return 0
    sleep 0.1
  done
  return 1
}
# Waits until no visible window's title matches.
gone() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Closes the window $1 with Alt+F4, which goes to the window manager, which asks the window to
# close; waits for the program $2 to end and sets status to its exit code. Fails if it does not
# end. (Not run in $(...): the program is a child of this shell, not of a subshell.)
closed() {
  # Wine under load can drop a key that comes before its window has the keyboard: Alt+F4 goes
  # again while the window is still there, up to four times in 20 seconds.
  for _ in 1 2 3 4; do
    xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$2" 2>/dev/null || break 2
      sleep 0.1
    done
  done
  kill -0 "$2" 2>/dev/null && return 1
  status=0
  wait "$2" || status=$?
}

start_window_manager() {
  local manager=${1:-openbox}
  case $manager in
    openbox) openbox --sm-disable >/dev/null 2>&1 & ;;
    # KWin without compositing runs on a bare X server; its settings go to the scratch home.
    kwin_x11) HOME=$work XDG_CONFIG_HOME=$work/.config KWIN_COMPOSE=N kwin_x11 >/dev/null 2>&1 & ;;
    *) fail "no such window manager: $manager" ;;
  esac
  pids+=($!)
  # KWin announces itself once early in its start and withdraws again; the list of what it
  # supports comes with the lasting announcement.
  timeout 20 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window &&
                            xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_FRAME_EXTENTS; do sleep 0.1; done' \
    || fail "the window manager $manager did not start"
  sleep 1 # it announces itself before it manages windows
}

# The window's X11 class is the one the desktop entry names, so that launchers and task lists
# match the running window to the entry; and the window is centred (check_centred). Takes the
# window's id and its client size.
check_on_desktop() {
  local window=$1 entry class centred
  entry=$(dirname "${BASH_SOURCE[0]}")/../../resources/org.example.Belmira.desktop
  class=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [ -n "$class" ] || fail "the desktop entry names no StartupWMClass"
  xprop -id "$window" WM_CLASS | grep -qx "WM_CLASS(STRING) = \"[^\"]*\", \"$class\"" \
    || fail "the window's class is $(xprop -id "$window" WM_CLASS), not the entry's \"$class\""
  centred=$(check_centred "$@") || exit 1
  echo "class \"$class\"; $centred"
}

# The window is centred on the screen by its outer edges, the window manager's frame included.
# Takes the window's id, its client size and how many pixels it may be off (none by default).
check_centred() {
  local window=$1 width=$2 height=$3 slack=${4:-0} frame left=0 right=0 top=0 bottom=0 x= y= want_x=-99999 want_y=-99999 screen_w screen_h
  # The frame is placed when the window manager has set it, which may be just after the map.
  for _ in $(seq 30); do
    frame=$(xprop -id "$window" _NET_FRAME_EXTENTS)
    [[ $frame == *=* ]] || { sleep 0.1; continue; } # the window manager has not framed it yet
    read -r left right top bottom < <(sed 's/.*= //; s/,//g' <<<"$frame")
    read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { print x, $4 }')
    read -r screen_w screen_h < <(xwininfo -root | awk '/^  Width:/ { w = $2 } /^  Height:/ { print w, $2 }')
    want_x=$(((screen_w - (width + left + right)) / 2 + left))
    want_y=$(((screen_h - (height + top + bottom)) / 2 + top))
    ((${x:-0} - want_x <= slack && want_x - ${x:-0} <= slack && ${y:-0} - want_y <= slack &&
      want_y - ${y:-0} <= slack)) && break
    sleep 0.1
  done
  ((${x:-0} - want_x <= slack && want_x - ${x:-0} <= slack && ${y:-0} - want_y <= slack &&
    want_y - ${y:-0} <= slack)) \
    || fail "the window is at $x,$y, not centred by its frame ($left, $right, $top, $bottom) at $want_x,$want_y"
  echo "centred by its frame ($left, $right, $top, $bottom) at $x,$y"
}
