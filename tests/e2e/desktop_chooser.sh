#!/usr/bin/env bash
# The list export through the desktop's own save dialog, on an X display under a window manager.
#   desktop_chooser.sh PROGRAM gtk3              Qt's GTK 3 theme: GTK's chooser, in the program
#   desktop_chooser.sh PROGRAM xdgdesktopportal  the desktop portal, with its GTK backend on this
#                                                session's bus: the chooser is the backend's window
# The chooser opens titled "Save As" in the folder the program started in, "Random Numbers"
# selected, and later in the last folder with the last name. Typed names are written byte for
# byte: quotes, a backslash, <>|*?, spaces inside, Hebrew (GTK drops spaces at the ends). ".txt"
# is added to a name without a dot, and a file of that name is not replaced unasked. The chooser's replace question
# answered No writes nothing, Yes replaces; Cancel writes nothing; a file that cannot be written
# gives the program's own error box over its window. The focus is back on "Save list as text
# file" after each (Space opens the chooser again). A listed name that is not UTF-8 is written
# under its own bytes where the chooser hands them over (the portal's URI), and refused where it
# does not (GTK 3's decoded text). Then, under German, the chooser's title and file type are
# German. After each step exactly the expected file has changed under the home folder.
# Run it under xvfb-run and dbus-run-session; every wait is bounded and everything it starts is
# stopped on the way out.
set -euo pipefail
program=$1
theme=$2
here=$(dirname "$0")

# shellcheck source=desktop.sh
. "$here/desktop.sh"
# shellcheck source=file_changes.sh
. "$here/file_changes.sh"

# GTK keeps its settings in memory, not in a dconf that has no bus to write through; sockets go
# to a runtime folder of this run's own.
export GSETTINGS_BACKEND=memory XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The accessibility bus, on this session's bus, to read the German chooser as a screen reader
# does.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
start_window_manager

# Which process owns a name on the session bus, empty if none.
bus_owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null |
    awk '/uint32/ { print $2 }'
}
# The portal and its GTK backend, started here (not by the bus) so that this script owns them;
# the backend first, so that the portal finds it rather than having the bus start another.
# The portal of Debian 12 chooses its backends by the desktop's name; the GTK one is GNOME's.
backend=
start_backend() { # [environment...]
  env "$@" XDG_CURRENT_DESKTOP=GNOME /usr/libexec/xdg-desktop-portal-gtk --replace \
    >>"$work/backend.log" 2>&1 &
  backend=$!
  pids+=("$backend")
  for _ in $(seq 100); do
    [ "$(bus_owner org.freedesktop.impl.portal.desktop.gtk)" = "$backend" ] && return 0
    sleep 0.1
  done
  sed 's/^/  backend: /' "$work/backend.log" >&2
  fail "the portal's GTK backend took no name on the bus"
}
if [ "$theme" = xdgdesktopportal ]; then
  start_backend
  XDG_CURRENT_DESKTOP=GNOME /usr/libexec/xdg-desktop-portal --replace >"$work/portal.log" 2>&1 &
  portal=$!
  pids+=("$portal")
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
      /org/freedesktop/portal/desktop org.freedesktop.DBus.Properties.Get \
      string:org.freedesktop.portal.FileChooser string:version 2>/dev/null | grep -q uint32 && break
    sleep 0.1
  done
  [ "$(bus_owner org.freedesktop.portal.Desktop)" = "$portal" ] \
    || { sed 's/^/  portal: /' "$work/portal.log" >&2; fail "the portal offers no file chooser"; }
fi

home=$work/home
mkdir -p "$home/current/lists" "$home/latin"
echo old >"$home/current/hi.txt"
echo old >"$home/current/locked.txt"
chmod 444 "$home/current/locked.txt" # refused for everyone, root too
latin1=$(printf 'caf\351.txt')       # "café.txt" in Latin-1: not UTF-8
echo old >"$home/latin/$latin1"

# Every file under the home folder with a digest of its bytes, one a line; not the settings, the
# recent files and the caches that GTK keeps there.
files() {
  (cd "$home" && LC_ALL=C find . \( -path ./.config -o -path ./.local -o -path ./.cache \) -prune -o -type f -print0 | LC_ALL=C sort -z |
    while IFS= read -r -d '' f; do printf '%s %s\n' "$(md5sum <"$f" | cut -c1-32)" "$f"; done)
}

# The chooser's owner: the program itself under GTK 3, the backend under the portal.
owner() { if [ "$theme" = xdgdesktopportal ]; then echo "$backend"; else echo "$app"; fi; }
# Waits for the desktop's chooser: a visible window titled $1 that GTK's file chooser made (its
# role), of the chooser's owner; prints its id. GTK starts within the program on the first use.
chooser_titled() {
  local w
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
      [[ $(xprop -id "$w" WM_WINDOW_ROLE 2>/dev/null) == *'"GtkFileChooserDialog"'* ]] || continue
      [ "$(xdotool getwindowpid "$w" 2>/dev/null)" = "$(owner)" ] || continue
      echo "$w"
      return 0
    done
    sleep 0.1
  done
  return 1
}
# Waits for a visible window of the process $2 that is transient for the window $1; prints its id.
transient_of() {
  local w parent
  parent=$(printf '%#x' "$1")
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --pid "$2" 2>/dev/null); do
      [ "$w" != "$1" ] || continue
      [[ $(xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null) == *" $parent" ]] || continue
      echo "$w"
      return 0
    done
    sleep 0.1
  done
  return 1
}

click() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; sleep 0.2; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.2; }
# The text the focused field copies with Ctrl+C ($1 "all" selects all of it first); empty if none.
copied() {
  printf '\a' >"$work/stale"
  xclip -quiet -selection clipboard -i "$work/stale" >/dev/null 2>&1 &
  local holder=$!
  pids+=("$holder")
  sleep 0.2
  [ "${1:-}" = all ] && key ctrl+a
  key ctrl+c
  local text=
  for _ in $(seq 20); do
    text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$text" != $'\a' ] && break
    sleep 0.1
  done
  kill "$holder" 2>/dev/null || true
  [ "$text" != $'\a' ] && printf '%s' "$text"
}
# Opens the chooser: with $1 "space" by the key Space, which reaches "Save list as text file" only
# if the focus went back to it; else by a click. Waits until its name field holds the name
# expected ($2, all of it) and prints nothing; fails otherwise.
open_chooser() {
  if [ "$1" = space ]; then
    key space
  else
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool mousemove --window "$window" 10 10
    click 273 406 # Save list as text file
  fi
  chooser=$(chooser_titled "${3:-^Save As$}") \
    || fail "$1 on the window opened no desktop chooser titled ${3:-Save As}"
  xdotool windowactivate --sync "$chooser" >/dev/null 2>&1 || true
  # The name field takes keys once GTK has given it the focus.
  local shown=
  for _ in $(seq 30); do
    shown=$(copied all)
    [ "$shown" = "$2" ] && return 0
    sleep 0.1
  done
  fail "the chooser's name field holds '$shown', not '$2'"
}
# Types a name over the one shown and presses Enter. xdotool types a letter that the keyboard
# map lacks by remapping a key, which a busy client may read before the new map: the field is
# read back, and typed again until it holds the name; if typing never gets it whole, the name is
# pasted, as a person with such a keyboard would.
type_name() {
  local held=
  for _ in 1 2 3; do
    key ctrl+a
    xdotool type --delay 30 -- "$1"
    sleep 0.2
    held=$(copied all)
    [ "$held" = "$1" ] && break
  done
  if [ "$held" != "$1" ]; then
    printf '%s' "$1" >"$work/name"
    xclip -quiet -selection clipboard -i "$work/name" >/dev/null 2>&1 &
    pids+=($!)
    key ctrl+a ctrl+v
    held=$(copied all)
    [ "$held" = "$1" ] || fail "the chooser's name field holds '$held', not '$1'"
  fi
  key Return
}
chooser_gone() {
  unmapped "$chooser" || fail "$1 left the chooser open"
}

# The program starts in the folder "current" of its home folder.
start_program() {
  (cd "$home/current" && HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    QT_QPA_PLATFORMTHEME="$theme" exec "$program") >"$log" 2>&1 &
  app=$!
  pids+=("$app")
  window=$(visible '^Belmira$') || fail "no window titled Belmira appeared"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 0.5
}
start_program
files >"$work/before"

# The first run: the folder the program started in, "Random Numbers" selected (Ctrl+C without
# selecting anything first copies exactly that).
xdotool mousemove --window "$window" 10 10
click 273 406
chooser=$(chooser_titled '^Save As$') || fail "Save list as text file opened no desktop chooser"
if [ "$theme" = xdgdesktopportal ]; then
  [ "$(xdotool getwindowpid "$chooser")" != "$app" ] || fail "the portal's chooser is the program's"
fi
xdotool windowactivate --sync "$chooser" >/dev/null 2>&1 || true
for _ in $(seq 30); do
  selected=$(copied)
  [ "$selected" = "Random Numbers" ] && break
  sleep 0.1
done
[ "$selected" = "Random Numbers" ] || fail "the chooser opened with '$selected' selected"
type_name 'say "hi".txt'
chooser_gone 'a name with quotes'
only_changed 'current/say "hi".txt' "a name with quotes"
echo 'the chooser: "Random Numbers" selected at first; say "hi".txt written as typed'

# From here on the focus must be back on the button: Space opens the next chooser, which starts
# with the last name. A name without a dot gets ".txt". GTK's chooser itself drops the spaces at
# either end of a typed name (the field holds them, its answer does not): what is written is the
# chooser's answer, spaces inside the name and all.
last='say "hi".txt'
typed=('back\slash <>|*?.txt' ' both  ends.txt ' 'רשימה')
wanted=('back\slash <>|*?.txt' 'both  ends.txt' 'רשימה.txt')
for i in "${!typed[@]}"; do
  open_chooser space "$last"
  type_name "${typed[i]}"
  chooser_gone "'${typed[i]}'"
  only_changed "current/${wanted[i]}" "'${typed[i]}'"
  echo "'${typed[i]}': written as '${wanted[i]}'"
  last=${wanted[i]}
done
# The chooser's own question before it replaces a file: No returns to the chooser and Escape then
# writes nothing; Yes replaces.
open_chooser space "$last"
type_name hi.txt
question=$(transient_of "$chooser" "$(owner)") || fail "an existing hi.txt was replaced unasked"
key Escape
unmapped "$question" || fail "Escape left the chooser's replace question open"
[[ $(xwininfo -id "$chooser" 2>/dev/null) == *IsViewable* ]] || fail "No to replacing closed the chooser"
key Escape
chooser_gone "Escape"
only_changed "" "the replace question answered No"
open_chooser space "$last"
type_name hi.txt
question=$(transient_of "$chooser" "$(owner)") || fail "an existing hi.txt was replaced unasked"
key alt+r # Replace
chooser_gone "Replace"
only_changed current/hi.txt "the replace question answered Yes"
last=hi.txt
echo "hi.txt: the chooser's replace question, No writes nothing, Yes replaces"

# "hi" becomes hi.txt, which exists: the chooser did not ask about it, so the program does. No
# returns to the chooser with the name as typed; Yes replaces.
echo old >"$home/current/hi.txt"
files >"$work/before"
for answer in n y; do
  open_chooser space "$last"
  type_name hi
  chooser_gone "'hi'"
  question=$(another '^Save As$' "$chooser") || fail "hi.txt was replaced unasked as 'hi'"
  [ "$(xdotool getwindowpid "$question")" = "$app" ] || fail "the question about hi.txt is not the program's"
  xdotool windowactivate --sync "$question" >/dev/null 2>&1 || true
  key "alt+$answer"
  unmapped "$question" || fail "Alt+${answer^^} left the question about hi.txt open"
  if [ "$answer" = n ]; then
    chooser=$(chooser_titled '^Save As$') || fail "No to replacing hi.txt did not return to the chooser"
    xdotool windowactivate --sync "$chooser" >/dev/null 2>&1 || true
    [ "$(copied all)" = hi ] || fail "the chooser came back without the name 'hi'"
    key Escape
    chooser_gone Escape
    only_changed "" "'hi' with No to replacing hi.txt"
  fi
done
only_changed current/hi.txt "'hi' with Yes to replacing hi.txt"
echo "'hi': hi.txt replaced only after the program's own question"

# Cancel writes nothing, and the next chooser starts as the last one did.
open_chooser space hi.txt
key Escape
chooser_gone Escape
only_changed "" "a cancelled chooser"
echo "Escape: nothing written"

# A file that refuses writing: the program's own error box, transient for its window, with the
# core's words; the file keeps its bytes, and the focus then goes back to the button.
open_chooser space hi.txt
type_name locked.txt
question=$(transient_of "$chooser" "$(owner)") || fail "an existing locked.txt was replaced unasked"
key alt+r
chooser_gone "Replace"
box=$(another '^Belmira$' "$window") || fail "a file that cannot be written showed no error box"
transient=$(xprop -id "$box" WM_TRANSIENT_FOR | awk '{ print $NF }')
((transient == window)) || fail "the error box is transient for $transient, not the window $window"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
message=$(copied | sed $'s/\u2068//g; s/\u2069//g')
[ "$message" = "Cannot create file \"$home/current/locked.txt\". Permission denied." ] \
  || fail "the error box says '$message'"
key Return
unmapped "$box" || fail "Enter left the error box open"
only_changed "" "a file that cannot be written"
open_chooser space locked.txt
key Escape
chooser_gone Escape
echo "locked.txt: the program's error box over its window"

closed "$window" "$app" || fail "the program is still running after its window was closed"
[ "$status" -eq 0 ] || fail "the program exited with $status"
# Qt's file dialog would keep its history in the QtProject settings that Qt programs share.
kept=$(find "$home" -name '*.conf' | head -n 3)
[ -z "$kept" ] || fail "the program kept settings: $kept"

# A name that is not UTF-8, which GTK lists (as café.txt) when told that names are Latin-1, and
# which is here typed as it shows: the portal's URI hands over its bytes, which are written; GTK 3
# hands over text in which the byte is lost, and the program refuses the name rather than write
# a file of another name, and returns to the chooser.
if [ "$theme" = xdgdesktopportal ]; then
  kill "$backend"
  wait "$backend" 2>/dev/null || true
  start_backend G_FILENAME_ENCODING=ISO-8859-1
  (cd "$home/latin" && HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    QT_QPA_PLATFORMTHEME="$theme" exec "$program") >"$log" 2>&1 &
else
  (cd "$home/latin" && G_FILENAME_ENCODING=ISO-8859-1 HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    QT_QPA_PLATFORMTHEME="$theme" exec "$program") >"$log" 2>&1 &
fi
app=$!
pids+=("$app")
window=$(visible '^Belmira$') || fail "no window titled Belmira appeared in the Latin-1 run"
open_chooser click "Random Numbers"
type_name café.txt
question=$(transient_of "$chooser" "$(owner)") || fail "the Latin-1 café.txt was replaced unasked"
key alt+r
chooser_gone "Replace"
if [ "$theme" = xdgdesktopportal ]; then
  only_changed "latin/$latin1" "a Latin-1 name through the portal"
  echo "a Latin-1 name through the portal: written under its own bytes"
else
  refusal=$(another '^Save As$' "$chooser") || fail "GTK 3's decoded Latin-1 name was not refused"
  [ "$(xdotool getwindowpid "$refusal")" = "$app" ] || fail "the refusal is not the program's"
  xdotool windowactivate --sync "$refusal" >/dev/null 2>&1 || true
  key Return
  unmapped "$refusal" || fail "Enter left the refusal open"
  chooser=$(chooser_titled '^Save As$') || fail "the refusal did not return to the chooser"
  xdotool windowactivate --sync "$chooser" >/dev/null 2>&1 || true
  key Escape
  chooser_gone Escape
  only_changed "" "a Latin-1 name through GTK 3"
  echo "a Latin-1 name through GTK 3: refused, nothing written"
fi
closed "$window" "$app" || fail "the program is still running after its window was closed"

# Under German the chooser's title is Qt's own "Speichern unter" and its one file type
# "Textdateien", read over the accessibility bus.
(cd "$home/current" && env -u LC_ALL LANGUAGE= LANG=de_DE.UTF-8 HOME="$home" \
  XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORMTHEME="$theme" "$program") >"$log" 2>&1 &
app=$!
pids+=("$app")
window=$(visible '^Belmira$') || fail "under de_DE no window titled Belmira appeared"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool mousemove --window "$window" 10 10
click 273 406 # Liste als Textdatei speichern
chooser=$(chooser_titled '^Speichern unter$') || fail "under de_DE the chooser is not 'Speichern unter'"
texts=$(timeout 30 /usr/bin/python3 "$here/chooser_texts.py" "Speichern unter") \
  || fail "the German chooser could not be read over the accessibility bus"
grep -qx 'Textdateien *' <<<"$texts" || fail "the German chooser's file type is not Textdateien: $texts"
xdotool windowactivate --sync "$chooser" >/dev/null 2>&1 || true
key Escape
chooser_gone Escape
closed "$window" "$app" || fail "under de_DE the program still runs after its window was closed"
echo "de_DE: 'Speichern unter', file type 'Textdateien'"
