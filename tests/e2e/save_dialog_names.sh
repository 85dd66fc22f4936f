#!/usr/bin/env bash
# The save dialog of the real program takes a name as typed, on an X display under a window
# manager: a file whose name is not UTF-8 is chosen from the list and replaced under its own
# bytes; names with quotes, a backslash and <>|*? in a folder under ~ are saved there as typed;
# a pasted line break and a name too long for the file system are refused with a warning while
# the dialog stays open; a folder made in the dialog is opened and saved into; ".." after a
# symbolic link is the folder the dialog came from; Back, Forward, Ctrl+H, the places,
# completion and a folder typed in "Look in" take a person where they say, and a file made while
# the dialog is open is listed. After each step exactly the expected file has changed
# under the home folder, and no other. Run it under xvfb-run; every wait is bounded and
# everything it starts is stopped on the way out.
set -euo pipefail
program=$1

# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"
# shellcheck source=file_changes.sh
. "$(dirname "$0")/file_changes.sh"

start_window_manager

home=$work/home
mkdir -p "$home/current" "$home/lists/other" "$home/lists/out"
echo old >"$home/current/hi.txt"
echo other >"$home/lists/other/hi.txt"
latin1=$(printf 'caf\351.txt') # "café.txt" in Latin-1: not UTF-8
echo old >"$home/current/$latin1"
# a/link leads to b/c; a, b and b/c each hold an x.txt. hid holds a hidden file alone.
mkdir -p "$home/a" "$home/b/c" "$home/hid"
ln -s ../b/c "$home/a/link"
for f in a/x.txt b/x.txt b/c/x.txt hid/.hidden.txt; do echo "$f" >"$home/$f"; done

# Every file under the home folder with a digest of its bytes, one a line.
files() {
  (cd "$home" && LC_ALL=C find . -type f -print0 | LC_ALL=C sort -z |
    while IFS= read -r -d '' f; do printf '%s %s\n' "$(md5sum <"$f" | cut -c1-32)" "$f"; done)
}

# The dialog first opens in the current folder.
(cd "$home/current" && HOME=$home XDG_CONFIG_HOME=$home/.config exec "$program") >"$log" 2>&1 &
app=$!
pids+=($app)
window=$(visible '^Belmira$') || fail "no window titled Belmira appeared"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 0.5
files >"$work/before"

click() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; sleep 0.2; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.2; }
open_dialog() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  # Off the button first: a synchronous move to where the pointer already is waits in vain.
  xdotool mousemove --window "$window" 10 10
  click 273 406 # Save list as text file
  save=$(visible '^Save As$') || fail "Save list as text file opened no dialog"
  sleep 0.3
}
# Types a name over the one shown and presses Enter.
type_name() {
  key ctrl+a
  xdotool type --delay 20 -- "$1"
  sleep 0.2
  key Return
}
# The dialog raised a warning (its words are the widget tests' concern), which Enter closes; the
# dialog stays open.
refused() {
  local box
  box=$(another '^Save As$' "$save") || fail "$1 was not refused"
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
  key Return
  unmapped "$box" || fail "Enter left the refusal of $1 open"
  [[ $(xwininfo -id "$save" 2>/dev/null) == *IsViewable* ]] || fail "the refusal of $1 closed the dialog"
}

# The Latin-1 name is listed: from the name field, Shift+Tab reaches the list, Home takes its
# first row (the name sorts before hi.txt), Enter saves under it and Alt+Y agrees to replace it.
open_dialog
key shift+Tab Home
sleep 0.3
key Return
question=$(another '^Save As$' "$save") || fail "choosing the Latin-1 name asked nothing"
key alt+y
unmapped "$question" || fail "Alt+Y left the replace question open"
gone '^Save As' || fail "the dialog stayed open after the replace"
only_changed "current/$latin1" "the name chosen from the list"
echo "a name that is not UTF-8: listed, chosen and replaced under its own bytes"

open_dialog
# shellcheck disable=SC2088 # the ~ is typed, for the dialog to expand
type_name '~/lists/other/say "hi".txt'
gone '^Save As' || fail "the dialog stayed open for a name with quotes"
only_changed 'lists/other/say "hi".txt' "a name with quotes"
echo 'saved ~/lists/other/say "hi".txt'

open_dialog
# shellcheck disable=SC2088
type_name "~/lists/out/q\"u\\o'te<>|*?.txt"
gone '^Save As' || fail "the dialog stayed open for a name with every sign"
only_changed "lists/out/q\"u\\o'te<>|*?.txt" "a name with every sign"
echo "saved ~/lists/out/q\"u\\o'te<>|*?.txt"

# A line break pasted into the name field.
open_dialog
printf 'new\nline' >"$work/broken"
xclip -quiet -selection clipboard -i "$work/broken" >/dev/null 2>&1 &
pids+=($!)
sleep 0.3
key ctrl+a ctrl+v
sleep 0.3
key Return
refused "a line break"
key Escape
gone '^Save As' || fail "Escape left the dialog open"
only_changed "" "a refused line break"
echo "a pasted line break: refused"

# 252 characters and ".txt" make 256 bytes, one more than the file system takes.
open_dialog
type_name "$(printf 'n%.0s' $(seq 252))"
refused "a name of 256 bytes"
key Escape
gone '^Save As' || fail "Escape left the dialog open"
only_changed "" "a refused long name"
echo "a name of 256 bytes: refused"

# A new folder, made with Ctrl+Shift+N under a name with quotes, is opened, and the list goes
# into it. The dialog opens where the last list went, ~/lists/out.
open_dialog
key ctrl+shift+n
ask=$(visible '^Create New Folder$') || fail "Ctrl+Shift+N asked for no folder name"
xdotool windowactivate --sync "$ask" >/dev/null 2>&1 || true
sleep 0.3
key ctrl+a
xdotool type --delay 20 -- 'made "here"'
key Return
unmapped "$ask" || fail "Enter left the folder name's box open"
[ -d "$home/lists/out/made \"here\"" ] || fail "no folder 'made \"here\"' was made"
type_name inside
gone '^Save As' || fail "the dialog stayed open after the new folder"
only_changed 'lists/out/made "here"/inside.txt' "a list in a new folder"
echo 'a new folder: made, opened and saved into'

# ".." after a symbolic link is a step back along the way the dialog came: ~/a/link opened, then
# ../x.txt replaces a/x.txt, not b/x.txt; the next dialog shows a, where "next" goes.
open_dialog
# shellcheck disable=SC2088 # the ~ is typed, for the dialog to expand
type_name "~/a/link"
sleep 0.3
type_name "../x.txt"
question=$(another '^Save As$' "$save") || fail "../x.txt after the link asked nothing"
key alt+y
gone '^Save As' || fail "the dialog stayed open after ../x.txt"
only_changed "a/x.txt" "../x.txt after a link"
open_dialog
type_name next
gone '^Save As' || fail "the dialog stayed open for 'next'"
only_changed "a/next.txt" "the folder shown after ../x.txt"
echo "../x.txt after a link: a/x.txt replaced, and the next dialog in a"

# Back and Forward: Alt+Left returns to a from hid, where "back" goes.
open_dialog
# shellcheck disable=SC2088
type_name "~/hid"
sleep 0.3
key alt+Left
type_name back
gone '^Save As' || fail "the dialog stayed open for 'back'"
only_changed "a/back.txt" "a name after Alt+Left"
# Alt+Left then Alt+Right is hid again, and Ctrl+H lists its hidden file, which is chosen from the
# list (Shift+Tab from the name, its first row) and replaced.
open_dialog
# shellcheck disable=SC2088
type_name "~/hid"
sleep 0.3
key alt+Left alt+Right ctrl+h
sleep 0.3
key shift+Tab Home
sleep 0.3
key Return
question=$(another '^Save As$' "$save") || fail "choosing the hidden file asked nothing"
key alt+y
gone '^Save As' || fail "the dialog stayed open after the hidden file"
only_changed "hid/.hidden.txt" "a hidden file after Ctrl+H"
echo "Alt+Left, Alt+Right and Ctrl+H: back in a, forward in hid, its hidden file listed and chosen"

# The places: two Shift+Tabs from the name reach them, Home and Enter open the home folder, and
# Alt+N goes back to the name.
open_dialog
key shift+Tab shift+Tab Home Return alt+n
type_name placed
gone '^Save As' || fail "the dialog stayed open for 'placed'"
only_changed "placed.txt" "a name in the home folder, opened from the places"
# Completion: "plac" offers placed.txt, which Down and Enter take; Enter saves it.
open_dialog
key ctrl+a
xdotool type --delay 40 plac
sleep 0.5
key Down Return
sleep 0.2
key Return
question=$(another '^Save As$' "$save") || fail "the completed placed.txt asked nothing"
key alt+y
gone '^Save As' || fail "the dialog stayed open after the completed name"
only_changed "placed.txt" "a completed name"
echo "the places: Home opened; completion: plac to placed.txt"

# "Look in" takes a typed folder: five Shift+Tabs from the name reach it (Back and Forward are off
# in a dialog just opened), Enter opens ~/lists/other, and the list goes there.
open_dialog
key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a
# shellcheck disable=SC2088
xdotool type --delay 20 -- "~/lists/other"
key Return alt+n
type_name looked
gone '^Save As' || fail "the dialog stayed open for 'looked'"
only_changed "lists/other/looked.txt" "a name after a folder typed in Look in"
# The list follows the folder: a file another program makes while the dialog shows an empty
# folder is listed, and chosen as its first row (Home goes there, Space chooses it: the list keeps
# a current row across a new listing without taking it as the name).
open_dialog
# shellcheck disable=SC2088
type_name "~/hid"
sleep 0.3
key ctrl+h # hidden files off again, as Ctrl+H left them on
echo new >"$home/hid/arrived.txt"
files >"$work/before"
for _ in $(seq 30); do
  key shift+Tab Home space
  copied=$(
    key alt+n ctrl+a ctrl+c
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
  )
  [ "$copied" = arrived.txt ] && break
  sleep 0.1
done
[ "$copied" = arrived.txt ] || fail "a file made while the dialog was open was not listed"
key Return
question=$(another '^Save As$' "$save") || fail "choosing arrived.txt asked nothing"
key alt+y
gone '^Save As' || fail "the dialog stayed open after arrived.txt"
only_changed "hid/arrived.txt" "a file made while the dialog was open"
echo "Look in: ~/lists/other typed and saved into; a file made meanwhile listed and chosen"

closed "$window" "$app" || fail "the program is still running after its window was closed"
[ "$status" -eq 0 ] || fail "the program exited with $status"
